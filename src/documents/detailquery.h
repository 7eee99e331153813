#pragma once
// The detail query of saved document lines (x_djmxb): the list and its
// totals, built side by side from the same filter pieces, each typed value
// bound. The detail-query page reads its boxes into a DetailQueryFilter and
// shows what these functions leave in the queries.
#include <QDate>
#include <QString>
#include <functional>

class Query;

struct DetailQueryFilter {
    enum class Kind { Outbound, Inbound, All };
    QString party;        // name or mnemonic code, prefix
    QString number;       // document number, prefix
    QString goods;        // goods name, goods code or colour, prefix
    QString from;         // from-date text ("" for none)
    QString to;           // to-date text ("" for none)
    QString salesperson;  // the first salesperson box, exact ("" for none)
    QString salesperson2; // the second salesperson box, exact ("" for none)
    Kind kind = Kind::All;
    bool orderByParty = false; // otherwise by document number
};

struct DetailTotals {
    double weight = 0; // sum of sl
    double amount = 0; // sum of je, to the fen
};

// Closes `list`, converts the date boxes (ConvertError, the list stays
// closed), then opens the list of the filter's lines in the chosen order.
void OpenDetailList(Query &list, const DetailQueryFilter &filter);

// The weight and amount sums of the same lines, read on `totals` (closed
// again afterwards). Converts the dates the same way.
DetailTotals ReadDetailTotals(Query &totals, const DetailQueryFilter &filter);

// Whether the lines of a date range are read by date and sorted: a range of
// up to about a year (an invalid date is an open end). Longer ranges, or
// none, read the lines in document-number order, as they come.
bool ReadByDate(const QDate &from, const QDate &to);

// Opens on `list` the saved lines whose party name or mnemonic code begins
// with `party` and that meet the conditions `where` adds, with the given
// columns (of x_djmxb) in the given order ("order by ..."). With
// `keysFirst` only the keys are sorted, read from an index, and each line is
// read by its iid as the list is fetched: the first rows come after the sort
// of the keys alone, the rest as the grid asks or while the program is idle.
void OpenSavedLineList(Query &list, const QString &columns, const QString &party,
                       const std::function<void(Query &)> &where, const QString &order, bool keysFirst);
