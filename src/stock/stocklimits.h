#pragma once
// The upper and lower stock limits of the limits dialog: its list and the
// writing of the limits of one row or of every listed row, each with the
// row's status recomputed against the new limits.
#include <QString>

class Query;

// Lists the stock rows whose goods name or colour begins with the text,
// ordered by goods name and colour.
void OpenLimitsList(Query &qtj, const QString &text);

struct StockLimits {
    double upper = 0;
    double lower = 0;
};
// The prompt's two boxes converted as typed (an empty box does not
// convert): throws ConvertError.
StockLimits ConvertLimits(const QString &upper, const QString &lower);

// Writes the limits and the status of the current row of the list, then
// opens the list again (it returns to its first row).
void SetLimitsOfCurrentRow(Query &qtj, const StockLimits &limits);
// Writes the limits to every listed row, each with its own status, in one
// transaction, then opens the list again.
void SetLimitsOfListedRows(Query &qtj, const StockLimits &limits);
