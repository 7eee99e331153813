/*
 * Builds the same salesperson-prefix, date-range and outbound-document filter twice: once on sum
 * for the grand totals, and once on list with ywy grouped and ordered. It opens both, reads the
 * totals from sum's row, and closes sum again.
 */
#include "analysis/commission.h"

#include "data/query.h"
#include "services/datebounds.h"

CommissionTotals OpenCommission(Query &list, Query &sum, const CommissionFilter &filter)
{
    // The list is closed before the dates are converted, so a failing conversion leaves no stale
    // list open.
    list.close();
    const DateBounds dates = ConvertDateBounds(filter.from, filter.to);

    auto build = [&](Query &q, const QString &head) {
        q.close();
        q.clear();
        q.add(head + QStringLiteral("from x_djhzb where ywy like :ywy "));
        // A prefix match: an empty salesperson box becomes "%" and matches every salesperson.
        q.setParam(QStringLiteral("ywy"), filter.salesperson + QLatin1Char('%'));
        AddDateBounds(q, QStringLiteral("drq"), dates);
        q.add(QStringLiteral(" and djlx= :djlx "));
        q.setParam(QStringLiteral("djlx"), QStringLiteral("出库单"));
    };
    const QString sums = QStringLiteral("round(sum(zje), 2) as expr1001,round(sum(tcje), 2) as expr1002 ");
    build(sum, QStringLiteral("select ") + sums);
    build(list, QStringLiteral("select ywy,") + sums);
    list.add(QStringLiteral(" group by ywy order by ywy collate GBK "));

    list.open();
    sum.open();
    CommissionTotals totals;
    // If sum returns no row, both totals stay 0.
    if (!sum.isEmpty()) {
        totals.amount = sum.number(QStringLiteral("expr1001"));
        totals.commission = sum.number(QStringLiteral("expr1002"));
    }
    sum.close();
    return totals;
}
