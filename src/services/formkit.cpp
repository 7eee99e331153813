#include "services/formkit.h"

#include "data/query.h"
#include "services/dbgrid.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <vector>

QLabel *NamedLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = Named(new QLabel(text, parent), name);
    return label;
}

QLabel *CaptionLabel(QWidget *parent, const QString &text)
{
    return new QLabel(text, parent);
}

QLabel *BoxLabel(QWidget *parent, const char *name, const QString &text)
{
    QLabel *label = NamedLabel(parent, name, text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QComboBox *NamedListBox(QWidget *parent, const char *name, int minimumChars)
{
    auto *box = Named(new QComboBox(parent), name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(minimumChars);
    return box;
}

QLineEdit *NamedBox(QWidget *parent, const char *name, int minWidth)
{
    auto *box = Named(new QLineEdit(parent), name);
    if (minWidth > 0)
        box->setMinimumWidth(minWidth);
    return box;
}

QPushButton *NamedButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = Named(new QPushButton(caption, parent), name);
    button->setAutoDefault(true);
    return button;
}

QPushButton *DateButton(QWidget *parent, const char *name)
{
    QPushButton *button = NamedButton(parent, name, QStringLiteral(">>>"));
    button->setFixedWidth(34);
    button->setVisible(false);
    return button;
}

DBGrid *ListGrid(QWidget *parent, const char *name)
{
    auto *grid = Named(new DBGrid(parent), name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setTabKeyNavigation(false);
    return grid;
}

GridColumn Column(const QString &field, const QString &title, int width, const ColumnStyle &style)
{
    GridColumn c;
    c.field = field;
    c.title = title;
    c.width = width;
    c.displayFormat = style.format;
    c.visible = style.visible;
    c.editable = style.editable;
    c.check = style.check;
    c.titleBold = style.boldTitle;
    c.titleColour = style.titleColour;
    return c;
}

void AddRow(QBoxLayout *layout, std::initializer_list<QWidget *> widgets, QWidget *widest)
{
    for (QWidget *w : widgets) {
        if (w)
            layout->addWidget(w, w == widest ? 1 : 0);
        else
            layout->addSpacing(12);
    }
    if (!widest)
        layout->addStretch(1);
}

void StackQueryPage(QWidget *page, QWidget *filters, std::initializer_list<QWidget *> grids, QWidget *bar)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 2);
    layout->addWidget(filters);
    for (QWidget *grid : grids)
        layout->addWidget(grid, 1);
    layout->addWidget(bar);
}

void SetTabChain(std::initializer_list<QWidget *> chain)
{
    QWidget *previous = nullptr;
    for (QWidget *w : chain) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

QGridLayout *ButtonRows(std::initializer_list<std::initializer_list<QPushButton *>> rows)
{
    auto *grid = new QGridLayout;
    grid->setSpacing(4);
    int r = 0;
    for (const auto &row : rows) {
        int c = 0;
        for (QPushButton *b : row) {
            b->setAutoDefault(true);
            b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 18);
            b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            grid->addWidget(b, r, c++);
        }
        ++r;
    }
    return grid;
}

QList<QLineEdit *> AddLabelledBoxes(QWidget *parent, const QList<std::pair<QString, QLineEdit *>> &rows)
{
    auto *grid = new QGridLayout(parent);
    grid->setVerticalSpacing(8);
    QList<QLineEdit *> boxes;
    int row = 0;
    for (const auto &[text, box] : rows) {
        grid->addWidget(new QLabel(text, parent), row, 0);
        box->setMinimumWidth(220);
        grid->addWidget(box, row, 1);
        boxes << box;
        ++row;
    }
    return boxes;
}

QGridLayout *GridRows(std::initializer_list<std::initializer_list<QWidget *>> rows)
{
    auto *grid = new QGridLayout;
    int r = 0;
    for (const auto &row : rows) {
        int c = 0;
        for (QWidget *w : row) {
            if (w)
                grid->addWidget(w, r, c);
            ++c;
        }
        ++r;
    }
    return grid;
}

void AddDialogButtons(QDialog *dialog, QLayout *content, std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    bool first = true;
    for (QPushButton *b : buttons) {
        if (!first)
            row->addSpacing(16);
        row->addWidget(b);
        first = false;
    }
    row->addStretch();
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->addLayout(content);
    layout->addSpacing(6);
    layout->addLayout(row);
}

std::pair<QPushButton *, QPushButton *> AddOkCancelButtons(QDialog *dialog, QLayout *content, const QString &cancelText)
{
    auto *ok = Named(new QPushButton(QStringLiteral("确定"), dialog), "BitBtn1");
    auto *cancel = Named(new QPushButton(cancelText, dialog), "BitBtn2");
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    AddDialogButtons(dialog, content, {ok, cancel});
    return {ok, cancel};
}

namespace {

bool isEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A hook of the kit: an event filter on one widget that runs a form's
// handler. While a form is being destroyed its widgets still get events: a
// window that goes is hidden first, and its box that has the focus loses it
// then; a box loses the focus again in its own destructor. By then the form
// whose handler this is has run its destructor, so the hook runs nothing
// while the widget or any widget it stood in when the hook was set (its
// form among them) is being destroyed. A widget being destroyed is one that
// is no longer of the class it was seen as: each destructor leaves the
// object of its base class (every form class of the program declares
// Q_OBJECT, so its meta-object tells its class).
class KitHook : public QObject {
public:
    explicit KitHook(QWidget *watched) : QObject(watched)
    {
        for (QObject *o = watched; o; o = o->parent()) {
            m_seen.push_back({o, o->metaObject()});
            // Gone altogether (the widget had been moved out of it): its
            // handlers are not run again either.
            connect(o, &QObject::destroyed, this, [this, o] {
                for (Seen &seen : m_seen)
                    if (seen.object == o)
                        seen.type = nullptr;
            });
        }
        watched->installEventFilter(this);
    }

protected:
    // False while the widget or one of the widgets it stood in is being
    // destroyed.
    bool whole()
    {
        for (Seen &seen : m_seen) {
            if (!seen.type)
                return false;
            const QMetaObject *now = seen.object->metaObject();
            if (now == seen.type)
                continue;
            // Seen while it was still being built (by a base class's
            // constructor): it is of its whole class now.
            if (!now->inherits(seen.type))
                return false;
            seen.type = now;
        }
        return true;
    }

private:
    struct Seen {
        QObject *object;
        const QMetaObject *type; // null once the object is gone
    };
    std::vector<Seen> m_seen;
};

// Runs `step` on Enter in the box it watches and stops the key there. A box
// has one such step: a later Enter helper on the box replaces the earlier
// one, whose filter would otherwise sit behind the new one, never reached.
class EnterStep : public KitHook {
public:
    EnterStep(QWidget *box, std::function<void()> step) : KitHook(box), m_step(std::move(step))
    {
        for (QObject *child : box->children()) {
            auto *earlier = dynamic_cast<EnterStep *>(child);
            if (!earlier || earlier == this)
                continue;
            // Taken off at once; freed later, as it may be running now (a
            // step that sets the box's chain anew).
            box->removeEventFilter(earlier);
            earlier->deleteLater();
        }
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (!isEnter(event) || !whole())
            return false;
        m_step();
        event->accept();
        return true;
    }

private:
    std::function<void()> m_step;
};

// Runs `handler` on every event of the type in the object it watches; the
// event goes on as before.
class EventHook : public KitHook {
public:
    EventHook(QWidget *watched, QEvent::Type type, std::function<void()> handler)
        : KitHook(watched), m_type(type), m_handler(std::move(handler))
    {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type && whole())
            m_handler();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_handler;
};

void press(QAbstractButton *button)
{
    if (!button || !button->isVisible() || !button->isEnabled())
        return;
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

void OnFocusIn(QWidget *box, std::function<void()> handler)
{
    new EventHook(box, QEvent::FocusIn, std::move(handler));
}

void OnFocusOut(QWidget *box, std::function<void()> handler)
{
    new EventHook(box, QEvent::FocusOut, std::move(handler));
}

void OnClick(QWidget *widget, std::function<void()> handler)
{
    new EventHook(widget, QEvent::MouseButtonRelease, std::move(handler));
}

void EnterRuns(QWidget *box, std::function<void()> step)
{
    new EnterStep(box, std::move(step));
}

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

void EnterChain(const QList<QWidget *> &boxes, QAbstractButton *button)
{
    QList<QPointer<QWidget>> chain(boxes.cbegin(), boxes.cend());
    QPointer<QAbstractButton> target(button);
    for (int i = 0; i < chain.size(); ++i) {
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
