/*
 * Installs event filters that catch Enter or Return in a box and run one step there: move the
 * focus, press a button, or go on along a chain of boxes. Each EnterStep is a child of its box, so
 * it goes when the box goes. Targets are held as QPointer, so a target destroyed since setup is
 * skipped.
 */
#include "services/enterchain.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace {

bool isEnter(const QEvent *event)
{
    // Modifiers are not checked, so Shift+Enter counts as Enter too.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Runs `step` on Enter in the box it watches and stops the key there.
class EnterStep : public QObject {
public:
    EnterStep(QWidget *box, std::function<void()> step) : QObject(box), m_step(std::move(step))
    {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (!isEnter(event))
            return false;
        m_step();
        event->accept();
        // Returning true stops the key, so neither the box nor a default button sees it.
        return true;
    }

private:
    std::function<void()> m_step;
};

void press(QAbstractButton *button)
{
    if (!button || !button->isVisible() || !button->isEnabled())
        return;
    // The focus moves before the click, so the button keeps it when the window stays open.
    button->setFocus(Qt::TabFocusReason);
    button->click();
}

// A box the chain stops in: one the clerk can type into now.
bool takesTyping(const QWidget *box)
{
    if (!box || !box->isVisible() || !box->isEnabled() || box->focusPolicy() == Qt::NoFocus)
        return false;
    if (const auto *edit = qobject_cast<const QLineEdit *>(box))
        return !edit->isReadOnly();
    return true;
}

} // namespace

void EnterMovesTo(QWidget *box, QWidget *next)
{
    QPointer<QWidget> target(next);
    new EnterStep(box, [target] {
        if (target)
            target->setFocus(Qt::TabFocusReason);
    });
}

void EnterPresses(QWidget *box, QAbstractButton *button)
{
    QPointer<QAbstractButton> target(button);
    new EnterStep(box, [target] { press(target); });
}

void EnterChainPresses(const QList<QWidget *> &boxes, QAbstractButton *button)
{
    QList<QPointer<QWidget>> chain(boxes.cbegin(), boxes.cend());
    QPointer<QAbstractButton> target(button);
    for (int i = 0; i < chain.size(); ++i) {
        // The box's position is captured, and the boxes ahead of it are checked when Enter comes,
        // not at setup. With boxes A, B and C, and B disabled, Enter in A focuses C, and Enter in
        // C presses the button.
        new EnterStep(chain[i], [chain, target, i] {
            for (int j = i + 1; j < chain.size(); ++j) {
                if (takesTyping(chain[j])) {
                    chain[j]->setFocus(Qt::TabFocusReason);
                    return;
                }
            }
            press(target);
        });
    }
}
