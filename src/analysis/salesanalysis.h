#pragma once
// Sales analysis: the saved outbound lines of a date range summed by party,
// by goods name or by salesperson (total weight expr1001, total amount
// expr1002), with the totals over all groups. Lines of returned documents
// and negative lines count like any other; inbound lines never do.
#include <QDate>
#include <QString>

class Query;

enum class AnalysisGrouping { ByParty, ByGoods, BySalesperson };

// The grouping column: khmc, spmc or ywy.
QString GroupingField(AnalysisGrouping grouping);

struct AnalysisTotals {
    double weight = 0; // not money: the exact sum of its decimals, as near as a double holds it
    double amount = 0; // rounded to the fen once, over all lines
};

// The range typed in the two date boxes. Returns the message that stops the
// query ("日期不能为空！", "日期格式不对！"), or an empty text with both dates set.
QString CheckAnalysisRange(const QString &fromText, const QString &toText, QDate *from, QDate *to);

// Lists the groups on `list` (the grouping column, expr1001, expr1002, and
// sums, the group's exact sums: analysis/salessums.h) in Chinese order and
// returns the totals over them, taken from the same rows.
// Both days are included. Whole months come from the sales summaries, the
// other days from the lines (analysis/salesperiods.h).
AnalysisTotals OpenSalesAnalysis(Query &list, AnalysisGrouping grouping, const QDate &from, const QDate &to);
