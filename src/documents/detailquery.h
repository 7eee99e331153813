#pragma once
// The detail query of saved document lines (x_djmxb): the list and its
// totals, built side by side from the same filter pieces, each typed value
// bound. The detail-query page reads its boxes into a DetailQueryFilter and
// shows what these functions leave in the queries.
#include <QString>

class Query;

struct DetailQueryFilter {
    enum class Kind { Outbound, Inbound, All };
    QString party; // name or mnemonic code, prefix
    QString number; // document number, prefix
    QString goods; // goods name, goods code or colour, prefix
    QString from; // from-date text ("" for none)
    QString to; // to-date text ("" for none)
    QString salesperson; // the first salesperson box, exact ("" for none)
    QString salesperson2; // the second salesperson box, exact ("" for none)
    Kind kind = Kind::All;
    bool orderByParty = false; // otherwise by document number
};

struct DetailTotals {
    double weight = 0; // sum of sl
    double amount = 0; // sum of je, to the fen
};

// Closes `list`, converts the date boxes (ConvertError, the list stays
// closed), then opens the list of the filter's lines in the chosen order,
// with the columns the page's grid shows (and the line's iid and the header
// fields a reload takes).
void OpenDetailList(Query &list, const DetailQueryFilter &filter);

// The same with the given columns of x_djmxb (the statement of account
// lists its lines this way). A list read by date, or in the party order, is
// sorted before its first row comes: only the keys are sorted, read from an
// index, and each line is read by its iid as the list is fetched (the rest
// as the grid asks or while the program is idle). Without dates, or over
// years, the lines come in number order as they are read.
void OpenSavedLines(Query &list, const DetailQueryFilter &filter, const QString &columns);

// The weight and amount sums of the same lines, read on `totals` (closed
// again afterwards). Converts the dates the same way.
DetailTotals ReadDetailTotals(Query &totals, const DetailQueryFilter &filter);
