#include "documents/detailquery.h"

#include "data/money.h"
#include "data/query.h"
#include "data/textforms.h"
#include "services/clock.h"

namespace {

// The dates of the filter, converted before any statement runs.
struct FilterDates {
    QDate from, to;
    // The range covers more than a year (or has no start): most lines
    // match, and reading them in the list's order and skipping the few
    // outside beats collecting them by date and sorting them all.
    bool wide = false;
};

constexpr int kWideRangeDays = 400;

FilterDates convertDates(const DetailQueryFilter &f)
{
    FilterDates d;
    if (!f.from.isEmpty())
        d.from = StrToDate(f.from);
    if (!f.to.isEmpty())
        d.to = StrToDate(f.to);
    if (!f.from.isEmpty() || !f.to.isEmpty()) {
        const QDate start = d.from.isValid() ? d.from : QDate(1900, 1, 1);
        const QDate end = d.to.isValid() ? d.to : Today();
        d.wide = start.daysTo(end) > kWideRangeDays;
    }
    return d;
}

// The conditions after the first line, in their order, with their values.
void addConditions(Query &q, const DetailQueryFilter &f, const FilterDates &d)
{
    if (!f.salesperson.isEmpty()) {
        q.add(QStringLiteral(" and ywy= :ywy "));
        q.setParam(QStringLiteral("ywy"), f.salesperson);
    }
    if (!f.number.isEmpty()) {
        q.add(QStringLiteral(" and djh like :djh "));
        q.setParam(QStringLiteral("djh"), f.number + QLatin1Char('%'));
    }
    if (!f.goods.isEmpty()) {
        q.add(QStringLiteral(" and (spmc like :spmc or spzjh like :spzjh or xhgg like :xhgg ) "));
        const QString pattern = f.goods + QLatin1Char('%');
        q.setParam(QStringLiteral("spmc"), pattern);
        q.setParam(QStringLiteral("spzjh"), pattern);
        q.setParam(QStringLiteral("xhgg"), pattern);
    }
    // "+drq" is the same comparison without the date index (see FilterDates).
    if (!f.from.isEmpty()) {
        q.add(d.wide ? QStringLiteral(" and +drq>= :rq0 ") : QStringLiteral(" and drq>= :rq0 "));
        q.setParam(QStringLiteral("rq0"), d.from);
    }
    if (!f.to.isEmpty()) {
        q.add(d.wide ? QStringLiteral(" and +drq<= :rq1 ") : QStringLiteral(" and drq<= :rq1 "));
        q.setParam(QStringLiteral("rq1"), d.to);
    }
    // "+djlx": the kind is tested on the lines found by date, number or
    // party; an index that leads with the kind would be read for half the
    // books.
    if (f.kind != DetailQueryFilter::Kind::All) {
        q.add(QStringLiteral(" and +djlx= :djlx "));
        q.setParam(QStringLiteral("djlx"),
                   f.kind == DetailQueryFilter::Kind::Outbound ? QStringLiteral("出库单") : QStringLiteral("入库单"));
    }
    // The second salesperson box has a parameter of its own: with both
    // boxes filled, each condition takes its own box's text.
    if (!f.salesperson2.isEmpty()) {
        q.add(QStringLiteral(" and ywy= :ywy2 "));
        q.setParam(QStringLiteral("ywy2"), f.salesperson2);
    }
}

} // namespace

// The columns the list shows (DBGrid2), with the line's iid and the header
// fields the reload of its document takes from the chosen line.
const QString kListColumns = QStringLiteral("x_djmxb.iid,djh,khmc,khdh,khdz,spmc,xhgg,ts,dw,dj,sl,je,mx,drq,jsr,djlx,"
                                            "sgdh,ywy,ylk,sccj,jx,ph,yxrq,zl");

void OpenDetailList(Query &list, const DetailQueryFilter &filter)
{
    OpenSavedLines(list, filter, kListColumns);
}

void OpenSavedLines(Query &list, const DetailQueryFilter &filter, const QString &columns)
{
    list.close();
    list.clear();
    const FilterDates dates = convertDates(filter);
    const bool byDate = (!filter.from.isEmpty() || !filter.to.isEmpty()) && !dates.wide;
    const bool keysFirst = filter.orderByParty || byDate;
    const QString order =
        filter.orderByParty ? QStringLiteral(" order by khmc collate GBK ") : QStringLiteral(" order by djh, iid ");
    const QString first = QStringLiteral(" from x_djmxb where (khmc like :khmc or khzjh like :khzjh ) ");
    // "offset 0" keeps the keys' statement from being merged into the outer
    // one, whose rows would then be sorted whole.
    list.add(QStringLiteral("select ") + columns
             + (keysFirst ? QStringLiteral(" from (select iid as k") + first : first));
    list.setParam(QStringLiteral("khmc"), filter.party + QLatin1Char('%'));
    list.setParam(QStringLiteral("khzjh"), filter.party + QLatin1Char('%'));
    addConditions(list, filter, dates);
    list.add(keysFirst ? order + QStringLiteral(" limit -1 offset 0) as keys, x_djmxb where x_djmxb.iid = keys.k ")
                       : order);
    list.open();
}

DetailTotals ReadDetailTotals(Query &totals, const DetailQueryFilter &filter)
{
    totals.close();
    totals.clear();
    const FilterDates dates = convertDates(filter);
    totals.add(QStringLiteral(
        "select round(sum(sl), 6) as expr1001,sum(je) as expr1002 from x_djmxb where (khmc like :khmc or khzjh like :khzjh ) "));
    totals.setParam(QStringLiteral("khmc"), filter.party + QLatin1Char('%'));
    totals.setParam(QStringLiteral("khzjh"), filter.party + QLatin1Char('%'));
    addConditions(totals, filter, dates);
    totals.open();
    DetailTotals t;
    t.weight = totals.number(QStringLiteral("expr1001"));
    t.amount = RoundMoney(totals.number(QStringLiteral("expr1002")));
    totals.close();
    return t;
}
