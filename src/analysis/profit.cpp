#include "analysis/profit.h"

#include "data/query.h"
#include "data/schema.h"
#include "data/textforms.h"

#include <QDate>

QString ProfitRefusalMessage()
{
    return QStringLiteral("您不是") + QString::fromLatin1(kAdministratorNo) + QStringLiteral("操作员不能使用本功能！");
}

QString ProfitHintText()
{
    return QStringLiteral("提示:只有") + QString::fromLatin1(kAdministratorNo) + QStringLiteral("操作员能查利润！");
}

ProfitTotals OpenProfit(Query &list, Query &sum, const ProfitFilter &filter)
{
    list.close();
    QDate from, to;
    if (!filter.from.isEmpty())
        from = StrToDate(filter.from);
    if (!filter.to.isEmpty())
        to = StrToDate(filter.to);

    // The money sums are rounded to the fen once, over the whole group.
    const QString where = QStringLiteral("from x_djmxb  where (spmc like :spmc or spzjh like :spzjh ) ");
    auto build = [&](Query &q, const QString &head) {
        q.close();
        q.clear();
        q.add(head + where);
        q.setParam(QStringLiteral("spmc"), filter.goods + QLatin1Char('%'));
        q.setParam(QStringLiteral("spzjh"), filter.goods + QLatin1Char('%'));
        if (!filter.party.isEmpty()) {
            q.add(QStringLiteral(" and khmc= :khmc "));
            q.setParam(QStringLiteral("khmc"), filter.party);
        }
        if (from.isValid()) {
            q.add(QStringLiteral(" and drq>= :rq0 "));
            q.setParam(QStringLiteral("rq0"), from);
        }
        if (to.isValid()) {
            q.add(QStringLiteral(" and drq<= :rq1 "));
            q.setParam(QStringLiteral("rq1"), to);
        }
        if (!filter.salesperson.isEmpty()) {
            q.add(QStringLiteral(" and ywy= :ywy "));
            q.setParam(QStringLiteral("ywy"), filter.salesperson);
        }
        q.add(QStringLiteral(" and djlx= :djlx "));
        q.setParam(QStringLiteral("djlx"), QStringLiteral("出库单"));
    };
    build(sum, QStringLiteral("select round(sum(je), 2) as je ,round(sum((dj-jhdj)*sl)-sum(tcje), 2) as llje,"
                              "round(sum(tcje), 2) as expr1008  "));
    build(list, QStringLiteral("select spmc,xhgg,dw,sum(sl) as sl2,round(sum(je), 2) as je2 ,"
                               "round(sum((dj-jhdj)*sl)-sum(tcje), 2) as llje,round(sum(tcje), 2) as expr1008 "));
    list.add(QStringLiteral(" group by spmc,xhgg,dw "));
    list.add(QStringLiteral(" order by spmc collate GBK "));

    list.open();
    sum.open();
    ProfitTotals totals;
    if (!sum.isEmpty()) {
        totals.amount = sum.number(QStringLiteral("je"));
        totals.commission = sum.number(QStringLiteral("expr1008"));
        totals.profit = sum.number(QStringLiteral("llje"));
    }
    sum.close();
    return totals;
}
