#include "services/querycontrols.h"
#include "services/named.h"

#include "data/query.h"
#include "services/dbgrid.h"
#include "services/gridexport.h"
#include "services/rights.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

QLabel *NamedLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = named(new QLabel(text, parent), name);
    return label;
}

QLineEdit *NamedBox(QWidget *parent, const char *name, int minWidth)
{
    auto *box = named(new QLineEdit(parent), name);
    if (minWidth > 0)
        box->setMinimumWidth(minWidth);
    return box;
}

QPushButton *NamedButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = named(new QPushButton(caption, parent), name);
    button->setAutoDefault(true);
    return button;
}

QPushButton *DateButton(QWidget *parent, const char *name)
{
    QPushButton *button = NamedButton(parent, name, QStringLiteral(">>>"));
    button->setFixedWidth(34);
    QSizePolicy policy = button->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    button->setSizePolicy(policy);
    button->setVisible(false);
    return button;
}

DBGrid *ListGrid(QWidget *parent, const char *name)
{
    auto *grid = named(new DBGrid(parent), name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setTabKeyNavigation(false);
    return grid;
}

GridColumn ListColumn(const QString &field, const QString &title, int width, const QString &format)
{
    GridColumn c;
    c.field = field;
    c.title = title;
    c.width = width;
    c.displayFormat = format;
    return c;
}

void AddRow(QBoxLayout *layout, std::initializer_list<QWidget *> widgets)
{
    for (QWidget *w : widgets) {
        if (w)
            layout->addWidget(w);
        else
            layout->addSpacing(12);
    }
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

namespace {

class EnterLink : public QObject {
public:
    EnterLink(QWidget *box, QWidget *next) : QObject(box), m_next(next) { box->installEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !m_next)
            return false;
        m_next->setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    QPointer<QWidget> m_next;
};

} // namespace

void EnterMovesTo(QWidget *box, QWidget *next)
{
    new EnterLink(box, next);
}

void ExportListWithRight(DBGrid *grid, ExportPath path)
{
    RequireRight(QStringLiteral("明细汇总及导出"));
    Query *rows = grid->query();
    if (!rows || !rows->active() || rows->isEmpty())
        return;
    if (path == ExportPath::ViaExcel)
        ExportGridViaExcel(grid);
    else
        ExportDBGridToXls(rows, grid);
}
