#pragma once
// The controls every query page builds the same way: named labels, boxes and
// buttons, the ">>>" date button that keeps its place while hidden, and the
// Enter chain from one box to the next.
#include "data/datasetmodel.h"
#include "services/enterchain.h"

#include <QString>

#include <initializer_list>

class DBGrid;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

QLabel *NamedLabel(QWidget *parent, const char *name, const QString &text);
QLineEdit *NamedBox(QWidget *parent, const char *name, int minWidth = 0);
// A button that Enter presses while it has the focus.
QPushButton *NamedButton(QWidget *parent, const char *name, const QString &caption);
// A date box's ">>>" button, hidden (AttachDatePicker makes it keep its
// place in the layout).
QPushButton *DateButton(QWidget *parent, const char *name);
// A read-only, whole-row grid of a query list; Tab leaves it.
DBGrid *ListGrid(QWidget *parent, const char *name);
// A column of a list grid; `format` "0" or "0.00" for money shown so.
GridColumn ListColumn(const QString &field, const QString &title, int width, const QString &format = QString());
// Lays the widgets side by side in `layout` (a null entry leaves a gap),
// then a stretch.
void AddRow(QBoxLayout *layout, std::initializer_list<QWidget *> widgets);
// A query page: its filter group at the top, its grids filling the rest
// (one shown at a time), its status bar at the bottom.
void StackQueryPage(QWidget *page, QWidget *filters, std::initializer_list<QWidget *> grids, QWidget *bar);
// The Tab order of the widgets, in the order given.
void SetTabChain(std::initializer_list<QWidget *> chain);

// The two ways a list leaves for a spreadsheet (services/gridexport.h).
enum class ExportPath { Xls, ViaExcel };
// An export button of a list: the rights word "明细汇总及导出" first (else
// "您没有此权限！" and a silent stop), then nothing when the grid's list is
// closed or empty, else the export. Runs inside the caller's runAction.
void ExportListWithRight(DBGrid *grid, ExportPath path);
