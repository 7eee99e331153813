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
        const QDate end = d.to.isValid() ? d.to : today();
        d.wide = start.daysTo(end) > kWideRangeDays;
    }
    return d;
}

// The conditions after the first line, in their order, with their values.
void addConditions(Query &q, const DetailQueryFilter &f, const FilterDates &d)
{
    q.setParam(QStringLiteral("khmc"), f.party + QLatin1Char('%'));
    q.setParam(QStringLiteral("khzjh"), f.party + QLatin1Char('%'));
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
    if (f.kind != DetailQueryFilter::Kind::All) {
        q.add(QStringLiteral(" and djlx= :djlx "));
        q.setParam(QStringLiteral("djlx"), f.kind == DetailQueryFilter::Kind::Outbound ? QStringLiteral("出库单")
                                                                                       : QStringLiteral("入库单"));
    }
    // The second salesperson box has a parameter of its own: with both
    // boxes filled, each condition takes its own box's text.
    if (!f.salesperson2.isEmpty()) {
        q.add(QStringLiteral(" and ywy= :ywy2 "));
        q.setParam(QStringLiteral("ywy2"), f.salesperson2);
    }
}

} // namespace

void OpenDetailList(Query &list, const DetailQueryFilter &filter)
{
    list.close();
    list.clear();
    const FilterDates dates = convertDates(filter);
    list.add(QStringLiteral("select * from x_djmxb where (khmc like :khmc or khzjh like :khzjh ) "));
    addConditions(list, filter, dates);
    list.add(filter.orderByParty ? QStringLiteral(" order by khmc collate GBK ") : QStringLiteral(" order by djh, iid "));
    list.open();
}

DetailTotals ReadDetailTotals(Query &totals, const DetailQueryFilter &filter)
{
    totals.close();
    totals.clear();
    const FilterDates dates = convertDates(filter);
    totals.add(QStringLiteral(
        "select round(sum(sl), 6) as expr1001,sum(je) as expr1002 from x_djmxb where (khmc like :khmc or khzjh like :khzjh ) "));
    addConditions(totals, filter, dates);
    totals.open();
    DetailTotals t;
    t.weight = totals.number(QStringLiteral("expr1001"));
    t.amount = RoundMoney(totals.number(QStringLiteral("expr1002")));
    totals.close();
    return t;
}
