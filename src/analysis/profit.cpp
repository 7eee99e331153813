#include "analysis/profit.h"

#include "analysis/salesperiods.h"
#include "analysis/salessums.h"
#include "data/query.h"
#include "data/salessummary.h"
#include "data/schema.h"
#include "services/datebounds.h"

QString ProfitRefusalMessage()
{
    return QStringLiteral("您不是") + QString::fromLatin1(kAdministratorNo) + QStringLiteral("操作员不能使用本功能！");
}

QString ProfitHintText()
{
    return QStringLiteral("提示:只有") + QString::fromLatin1(kAdministratorNo) + QStringLiteral("操作员能查利润！");
}

ProfitTotals OpenProfit(Query &list, const ProfitFilter &filter)
{
    list.close();
    const DateBounds dates = ConvertDateBounds(filter.from, filter.to);

    list.clear();
    // Each group's figures are its exact sums (analysis/salessums.h): money
    // rounded to the fen once, the weight and the profit as exact as a
    // double holds them (the grid rounds the profit to a whole number).
    list.add(QStringLiteral("select spmc,xhgg,dw,%1 as sl2,%2 as je2,%3 as llje,%4 as expr1008,%5 as sums from (")
                 .arg(SalesFigureSql(SalesFigure::Weight, -1), SalesFigureSql(SalesFigure::Amount, 2),
                      SalesFigureSql(SalesFigure::Profit, -1), SalesFigureSql(SalesFigure::Commission, 2),
                      SalesSumsSql()));
    QString condition = QStringLiteral("(spmc like :spmc or spzjh like :spzjh )");
    list.setParam(QStringLiteral("spmc"), filter.goods + QLatin1Char('%'));
    list.setParam(QStringLiteral("spzjh"), filter.goods + QLatin1Char('%'));
    if (!filter.salesperson.isEmpty()) {
        condition += QStringLiteral(" and ywy= :ywy");
        list.setParam(QStringLiteral("ywy"), filter.salesperson);
    }
    PeriodPlan plan;
    if (!filter.party.isEmpty()) {
        // The summaries hold no party: one party's lines are few.
        condition += QStringLiteral(" and khmc= :khmc");
        list.setParam(QStringLiteral("khmc"), filter.party);
        plan.days.push_back({dates.from, dates.to, 1});
    } else {
        QDate first, last;
        SavedLineDays(QString::fromUtf8(kSummarisedKind), &first, &last);
        plan = PlanPeriods(dates.from, dates.to, first, last, GoodsSummaryCosts());
    }
    const QStringList goods = {QStringLiteral("spmc"), QStringLiteral("xhgg"), QStringLiteral("dw")};
    AddSummaryRows(list, {.goods = true, .margins = true, .groupColumns = goods, .condition = condition}, plan);
    list.add(QStringLiteral(") ") + GroupedInChineseOrder(goods));
    list.open();

    // The totals over the groups are the exact totals over the lines,
    // rounded once.
    const SalesSums sums = SumsOfList(list);
    ProfitTotals totals;
    totals.amount = sums.figure(SalesFigure::Amount, 2);
    totals.commission = sums.figure(SalesFigure::Commission, 2);
    totals.profit = sums.figure(SalesFigure::Profit, 2);
    return totals;
}
