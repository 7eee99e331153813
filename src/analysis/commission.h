#pragma once
// Salesperson commission: per salesperson, the totals (expr1001) and the
// commissions (expr1002) of the saved outbound document headers of a date
// range, as the save of each document wrote them. Returned documents count.
#include <QString>

class Query;

// The filters as typed: the start of the salesperson's name, and inclusive
// dates (an empty box sets no limit).
struct CommissionFilter {
    QString salesperson, from, to;
};

struct CommissionTotals {
    double amount = 0, commission = 0; // rounded to the fen
};

// Closes `list`, converts the dates (ConvertError leaves the list closed),
// then lists one row per salesperson on `list` in Chinese order and returns
// the totals, read on `sum` and closed again.
CommissionTotals OpenCommission(Query &list, Query &sum, const CommissionFilter &filter);
