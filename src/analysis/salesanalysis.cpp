/*
 * Turns a grouping and a checked date range into a grouped list on a Query, and reads the grand
 * totals back from the rows it opened. CheckAnalysisRange validates the two texts first;
 * OpenSalesAnalysis then builds one select around the summary rows planned for the range.
 */
#include "analysis/salesanalysis.h"

#include "analysis/salesperiods.h"
#include "analysis/salessums.h"
#include "data/errors.h"
#include "data/query.h"
#include "data/salessummary.h"
#include "data/textforms.h"

QString GroupingField(AnalysisGrouping grouping)
{
    switch (grouping) {
    case AnalysisGrouping::ByParty:
        return QStringLiteral("khmc");
    case AnalysisGrouping::ByGoods:
        return QStringLiteral("spmc");
    case AnalysisGrouping::BySalesperson:
        // Breaks out so the salesperson column is also returned for any value outside the three
        // enumerators.
        break;
    }
    return QStringLiteral("ywy");
}

QString CheckAnalysisRange(const QString &fromText, const QString &toText, QDate *from, QDate *to)
{
    // Empty boxes are refused before parsing; if only the second date fails to parse, *from is
    // already set.
    if (fromText.isEmpty() || toText.isEmpty())
        return QStringLiteral("日期不能为空！");
    try {
        *from = StrToDate(fromText);
        *to = StrToDate(toText);
    } catch (const ConvertError &) {
        return QStringLiteral("日期格式不对！");
    }
    return QString();
}

AnalysisTotals OpenSalesAnalysis(Query &list, AnalysisGrouping grouping, const QDate &from, const QDate &to)
{
    const QString field = GroupingField(grouping);
    const bool goods = grouping == AnalysisGrouping::ByGoods;
    list.close();
    list.clear();
    QDate first, last;
    SavedLineDays(QString::fromUtf8(kSummarisedKind), &first, &last);
    // The goods grouping plans with the goods summary costs; the party and salesperson groupings
    // use the party ones.
    const PeriodPlan plan = PlanPeriods(from, to, first, last, goods ? GoodsSummaryCosts() : PartySummaryCosts());
    // Each group's weight and amount are its exact sums
    // (analysis/salessums.h), the amount rounded to the fen once.
    list.add(QStringLiteral("select %1, %2 as expr1001, %3 as expr1002, %4 as sums from (")
                 .arg(field, SalesFigureSql(SalesFigure::Weight, -1), SalesFigureSql(SalesFigure::Amount, 2),
                      SalesSumsSql()));
    AddSummaryRows(list, {.goods = goods, .margins = false, .groupColumns = {field}, .condition = QString()}, plan);
    list.add(QStringLiteral(") ") + GroupedInChineseOrder({field}));
    list.open();

    // The totals over the groups are the exact totals over the lines,
    // rounded once.
    const SalesSums sums = SumsOfList(list);
    AnalysisTotals totals;
    // The weight, passed -1 as in the select, is the unrounded exact sum; the amount is rounded to
    // the fen.
    totals.weight = sums.figure(SalesFigure::Weight, -1);
    totals.amount = sums.figure(SalesFigure::Amount, 2);
    return totals;
}
