#include "analysis/salesanalysis.h"

#include "analysis/salesperiods.h"
#include "data/errors.h"
#include "data/money.h"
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
        break;
    }
    return QStringLiteral("ywy");
}

QString CheckAnalysisRange(const QString &fromText, const QString &toText, QDate *from, QDate *to)
{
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
    const PeriodPlan plan = PlanPeriods(from, to, first, last, goods ? GoodsSummaryCosts() : PartySummaryCosts());
    // Weights and amounts are summed in millionths, exactly; the group's
    // amount is rounded to the fen once.
    list.add(QStringLiteral("select %1, sum(sl)/1000000.0 as expr1001, round(sum(je)/1000000.0, 2) as expr1002, "
                            "sum(sl) as weight6, sum(je) as amount6 from (")
                 .arg(field));
    AddSummaryRows(list, {goods, {field}, {QStringLiteral("sl"), QStringLiteral("je")}, QString()}, plan);
    list.add(QStringLiteral(") ") + GroupedInChineseOrder({field}));
    list.open();

    // The totals over the groups are the totals over the lines; the amount
    // is rounded once, at the end.
    // By position, without moving the list's current row.
    const int weightColumn = list.fieldIndex(QStringLiteral("weight6"));
    const int amountColumn = list.fieldIndex(QStringLiteral("amount6"));
    qint64 weight = 0, amount = 0;
    for (int row = 0, rows = list.recordCount(); row < rows; ++row) {
        weight += list.valueAt(row, weightColumn).toLongLong();
        amount += list.valueAt(row, amountColumn).toLongLong();
    }
    AnalysisTotals totals;
    totals.weight = static_cast<double>(weight) / 1e6;
    totals.amount = RoundMoney(static_cast<double>(amount) / 1e6);
    return totals;
}
