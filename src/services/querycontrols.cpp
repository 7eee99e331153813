/*
 * Small builders the query pages share. Each control gets its object name through named(). Buttons
 * are auto-default, so Enter presses the one with the focus. Grids are read-only and let Tab leave
 * them. The layout helpers lay out rows, stack a page and chain the Tab order. The export first
 * checks the rights word.
 */
#include "services/querycontrols.h"
#include "services/named.h"

#include "data/query.h"
#include "services/dbgrid.h"
#include "services/gridexport.h"
#include "services/rights.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLabel *NamedLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = named(new QLabel(text, parent), name);
    return label;
}

QLineEdit *NamedBox(QWidget *parent, const char *name, int minWidth)
{
    auto *box = named(new QLineEdit(parent), name);
    // A zero or negative minWidth leaves the box at Qt's default width.
    if (minWidth > 0)
        box->setMinimumWidth(minWidth);
    return box;
}

QPushButton *NamedButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = named(new QPushButton(caption, parent), name);
    // Auto-default: Enter presses this button while it has the focus, unlike the picker's buttons.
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
    auto *grid = named(new DBGrid(parent), name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves the focus out of the grid instead of from cell to cell.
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
        // A null entry gives a 12 px gap; the trailing stretch keeps the widgets packed to the
        // left.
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
        // Each widget is linked after the one before it: {a, b, c} sets a→b, then b→c; a chain of
        // one sets nothing.
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void ExportListWithRight(DBGrid *grid, ExportPath path)
{
    // The right is checked before the list is looked at, so an operator without it is refused even
    // when the list is empty.
    RequireRight(QStringLiteral("明细汇总及导出"));
    Query *rows = grid->query();
    if (!rows || !rows->active() || rows->isEmpty())
        return;
    if (path == ExportPath::ViaExcel)
        ExportGridViaExcel(grid);
    else
        ExportDBGridToXls(rows, grid);
}
