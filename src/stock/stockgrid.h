#pragma once
// The stock grids (the page's list and the limits dialog's) draw each row's
// text in the colour of its status: "过量" green, "不足" red, else black.
class DBGrid;

void ColourRowsByStatus(DBGrid *grid);
