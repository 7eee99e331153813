#pragma once
// The detail query of saved document lines (x_djmxb): the list and its
// totals, built side by side from the same filter pieces, each typed value
// bound. The detail-query page reads its boxes into a DetailQueryFilter and
// shows what these functions leave in the queries.
#include <QString>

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
