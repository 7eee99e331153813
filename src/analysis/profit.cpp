#include "analysis/profit.h"

#include "data/money.h"
#include "data/query.h"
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
    // The lines are summed once per group; each group's money is then
    // rounded to the fen, and the unrounded sums beside it give the totals.
    list.add(QStringLiteral("select spmc,xhgg,dw,sl2,round(amount, 2) as je2 ,round(margin-commission, 2) as llje,"
                            "round(commission, 2) as expr1008,amount,margin,commission from ("));
    list.add(QStringLiteral("select spmc,xhgg,dw,round(sum(sl), 6) as sl2,sum(je) as amount,sum((dj-jhdj)*sl) as margin,"
                            "sum(tcje) as commission "
                            "from x_djmxb  where (spmc like :spmc or spzjh like :spzjh ) "));
    list.setParam(QStringLiteral("spmc"), filter.goods + QLatin1Char('%'));
    list.setParam(QStringLiteral("spzjh"), filter.goods + QLatin1Char('%'));
    if (!filter.party.isEmpty()) {
        list.add(QStringLiteral(" and khmc= :khmc "));
        list.setParam(QStringLiteral("khmc"), filter.party);
    }
    AddDateBounds(list, QStringLiteral("drq"), dates);
    if (!filter.salesperson.isEmpty()) {
        list.add(QStringLiteral(" and ywy= :ywy "));
        list.setParam(QStringLiteral("ywy"), filter.salesperson);
    }
    list.add(QStringLiteral(" and djlx= :djlx "));
    list.setParam(QStringLiteral("djlx"), QStringLiteral("出库单"));
    list.add(QStringLiteral(" group by spmc,xhgg,dw )"));
    list.add(QStringLiteral(" order by spmc collate GBK, xhgg collate GBK, dw collate GBK "));
    list.open();

    double amount = 0, margin = 0, commission = 0;
    for (list.first(); !list.eof(); list.next()) {
        amount += list.number(QStringLiteral("amount"));
        margin += list.number(QStringLiteral("margin"));
        commission += list.number(QStringLiteral("commission"));
    }
    list.first();
    ProfitTotals totals;
    totals.amount = RoundMoney(amount);
    totals.commission = RoundMoney(commission);
    totals.profit = RoundMoney(margin - commission);
    return totals;
}
