#include "analysis/profit.h"

#include "analysis/salesperiods.h"
#include "data/money.h"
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
    // Figures are summed in millionths, exactly; money to the fen once per
    // group, the profit exact (the grid rounds it to a whole number).
    list.add(QStringLiteral("select spmc,xhgg,dw,sum(sl)/1000000.0 as sl2,round(sum(je)/1000000.0, 2) as je2,"
                            "(sum(ml)-sum(tcje))/1000000.0 as llje,round(sum(tcje)/1000000.0, 2) as expr1008,"
                            "sum(je) as amount6,sum(ml) as margin6,sum(tcje) as commission6 from ("));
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
    AddSummaryRows(list,
                   {true,
                    goods,
                    {QStringLiteral("sl"), QStringLiteral("je"), QStringLiteral("ml"), QStringLiteral("tcje")},
                    condition},
                   plan);
    list.add(QStringLiteral(") ") + GroupedInChineseOrder(goods));
    list.open();

    // By position, without moving the list's current row.
    const int amountColumn = list.fieldIndex(QStringLiteral("amount6"));
    const int marginColumn = list.fieldIndex(QStringLiteral("margin6"));
    const int commissionColumn = list.fieldIndex(QStringLiteral("commission6"));
    qint64 amount = 0, margin = 0, commission = 0;
    for (int row = 0, rows = list.recordCount(); row < rows; ++row) {
        amount += list.valueAt(row, amountColumn).toLongLong();
        margin += list.valueAt(row, marginColumn).toLongLong();
        commission += list.valueAt(row, commissionColumn).toLongLong();
    }
    ProfitTotals totals;
    totals.amount = RoundMoney(static_cast<double>(amount) / 1e6);
    totals.commission = RoundMoney(static_cast<double>(commission) / 1e6);
    totals.profit = RoundMoney(static_cast<double>(margin - commission) / 1e6);
    return totals;
}
