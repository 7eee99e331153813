#pragma once
// Ordering a grid's listed rows by a click on a column title.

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
