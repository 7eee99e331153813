#pragma once
// Small helpers for building the master-data groups and dialogs in code.
#include "services/named.h"

#include <QString>
#include <QWidget>
#include <initializer_list>

// Enter in `box` moves the focus to `next` (the group's Enter chain).
class QLineEdit;
void enterMovesTo(QLineEdit *box, QWidget *next);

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
