#pragma once
// Small helpers for building the master-data groups and dialogs in code.
#include <QString>
#include <QWidget>
#include <initializer_list>

// Gives the widget its control name and returns it.
template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Enter in `box` moves the focus to `next` (the group's Enter chain). An
// editable list box takes the keys itself and hands them to its text box
// past any filter, so the chain is set on the list box, not its text box.
void enterMovesTo(QWidget *box, QWidget *next);

// The buttons of a group in rows of equal columns; Enter presses the button
// that has the focus.
class QGridLayout;
class QPushButton;
QGridLayout *ButtonRows(std::initializer_list<std::initializer_list<QPushButton *>> rows);

// A click on a column title of the grid orders its rows by that column
// (a second click on the same title reverses the order), without reading
// the database again; rows that compare equal keep their order and the
// current row stays on its record.
class DBGrid;
void SortRowsByTitleClicks(DBGrid *grid);
// The order of two cells of one column: empty values first, numbers by
// value, texts in Chinese order.
class QVariant;
int CompareCells(const QVariant &x, const QVariant &y);
