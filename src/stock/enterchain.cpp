/*
 * An event filter owned by the source box catches Return and keypad Enter, moves the focus to the
 * target box and swallows the key.
 */
#include "stock/enterchain.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace {

class EnterMovesFocus : public QObject {
public:
    EnterMovesFocus(QWidget *from, QWidget *to) : QObject(from), m_to(to) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // The target is held by a QPointer, so once it is destroyed the key is still swallowed but
        // the focus stays where it is.
        if (m_to)
            m_to->setFocus(Qt::TabFocusReason);
        event->accept();
        return true;
    }

private:
    QPointer<QWidget> m_to;
};

} // namespace

void ChainEnter(QWidget *from, QWidget *to)
{
    from->installEventFilter(new EnterMovesFocus(from, to));
}
