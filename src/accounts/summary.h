#pragma once
// The document summary list: saved document headers (x_djhzb) with their
// balances, filtered by party, number, date range, salesperson, kind and
// balance state, with the totals of what is listed; and what the sub-pages
// below it show for one document (its lines, its settlements).
//
// The page reads its boxes into a SummaryFilter and calls these functions;
// they never touch a widget.
#include <QString>

class Connection;
class Query;

struct SummaryFilter {
    QString party; // prefix of the party name or of its mnemonic code
    QString number; // prefix of the document number
    QString dateFrom; // "yyyy-MM-dd", required
    QString dateTo; // "yyyy-MM-dd", required
    QString salesperson; // exact; empty for every salesperson
    bool inbound = false; // "入库单" listed, else "出库单"
    enum class Balance { All, Settled, Owing, Returned };
    Balance balance = Balance::All;
};

struct SummaryTotals {
    double weight = 0;
    double amount = 0;
};

// The message for an empty date box ("日期不能为空！"), or empty when both are given.
QString SummaryDateCheck(const SummaryFilter &filter);

// The list query: converts both dates (a date that does not convert throws
// ConvertError before anything is written), clears the tick of every
// document dated within the range, then opens `list` on the filtered
// headers in number order, standing on the row whose iid is `backToIid`
// (the row last clicked; the first row when none is listed), and returns
// the totals of the same rows.
SummaryTotals RunSummaryQuery(Query &list, const SummaryFilter &filter, qint64 backToIid = 0);
// The totals of the rows RunSummaryQuery lists for the filter now, without
// touching the ticks or the list.
SummaryTotals RunSummaryTotals(Connection &connection, const SummaryFilter &filter);

// Opens `lines` on the saved lines of one document.
void LoadDocumentLines(Query &lines, const QString &djh);

// Opens `settlements` on the settlements of one document: of one kind
// ("应收款" or "应付款") in number order, or of every kind in date order
// when `bz` is empty.
void LoadSettlements(Query &settlements, const QString &djh, const QString &bz);
// The payments' refresh after a delete: one kind, in date order.
void LoadSettlementsByDate(Query &settlements, const QString &djh, const QString &bz);

// Closes and opens the query again with its statement and parameters.
void Reopen(Query &query);

// Ticks or unticks every listed document (each row written by its iid).
void SetAllTicks(Query &list, bool ticked);
