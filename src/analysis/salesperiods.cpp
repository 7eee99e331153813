#include "analysis/salesperiods.h"

#include "analysis/salessums.h"
#include "data/query.h"
#include "data/salessummary.h"
#include "data/textforms.h"

#include <QMap>
#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

struct Interval {
    QDate a, b; // both included, a <= b
};

struct Plan {
    double cost = 0;
    PeriodPlan pieces;
    void add(const Plan &other)
    {
        cost += other.cost;
        pieces.periods.insert(pieces.periods.end(), other.pieces.periods.begin(), other.pieces.periods.end());
        pieces.days.insert(pieces.days.end(), other.pieces.days.begin(), other.pieces.days.end());
    }
};

QDate MonthStart(const QDate &d)
{
    return QDate(d.year(), d.month(), 1);
}

QString MonthKey(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM"));
}

qint64 DayCount(const Interval &i)
{
    return i.a.daysTo(i.b) + 1;
}

// The lines of `parts` (within the month, in order) from the month [ca, cb]
// (the month's days that may hold lines): the month's row when the parts
// cover it; else the parts' days, or the month less the days outside the
// parts, whichever costs less.
Plan monthPlan(const QDate &ca, const QDate &cb, const std::vector<Interval> &parts, int sign, const PeriodCosts &costs)
{
    Plan plan;
    qint64 inside = 0;
    for (const Interval &p : parts)
        inside += DayCount(p);
    if (inside == 0)
        return plan;
    const qint64 whole = DayCount({ca, cb});
    const QString key = MonthKey(ca);
    if (inside == whole) {
        plan.cost = costs.month;
        plan.pieces.periods.push_back({key, sign});
        return plan;
    }
    const double direct = static_cast<double>(inside) * costs.day;
    const double less = costs.month + static_cast<double>(whole - inside) * costs.day;
    if (direct <= less) {
        plan.cost = direct;
        for (const Interval &p : parts)
            plan.pieces.days.push_back({p.a, p.b, sign});
        return plan;
    }
    plan.cost = less;
    plan.pieces.periods.push_back({key, sign});
    QDate next = ca;
    for (const Interval &p : parts) {
        if (next < p.a)
            plan.pieces.days.push_back({next, p.a.addDays(-1), -sign});
        next = p.b.addDays(1);
    }
    if (next <= cb)
        plan.pieces.days.push_back({next, cb, -sign});
    return plan;
}

// The lines of `ranges` (in order, within [first, last]), month by month.
Plan rangePlan(const std::vector<Interval> &ranges, int sign, const QDate &first, const QDate &last,
               const PeriodCosts &costs)
{
    Plan plan;
    if (ranges.empty())
        return plan;
    for (QDate start = MonthStart(ranges.front().a); start <= ranges.back().b; start = start.addMonths(1)) {
        const QDate end = start.addMonths(1).addDays(-1);
        std::vector<Interval> parts;
        for (const Interval &r : ranges) {
            const QDate a = std::max(r.a, start), b = std::min(r.b, end);
            if (a <= b)
                parts.push_back({a, b});
        }
        plan.add(monthPlan(std::max(start, first), std::min(end, last), parts, sign, costs));
    }
    return plan;
}

// Adjacent days of one sign become one read.
std::vector<DayPiece> Joined(std::vector<DayPiece> days)
{
    std::sort(days.begin(), days.end(), [](const DayPiece &x, const DayPiece &y) { return x.from < y.from; });
    std::vector<DayPiece> out;
    for (const DayPiece &d : days) {
        if (!out.empty() && out.back().sign == d.sign && out.back().to.addDays(1) == d.from)
            out.back().to = d.to;
        else
            out.push_back(d);
    }
    return out;
}

// All time of the goods summary: the closed rows ("") and the months after
// the last closed one (every month when none is closed).
QStringList AllTimePeriods(Connection *connection)
{
    Query q(connection);
    q.add(QStringLiteral("select %1 as closed, (select min(qj) from x_sphzb where qj>'') as oldest, "
                         "(select max(qj) from x_sphzb) as newest")
              .arg(ClosedMonthSql()));
    q.open();
    const QString closed = q.text(QStringLiteral("closed"));
    const QString newest = q.text(QStringLiteral("newest"));
    QDate month = closed.isEmpty()
                      ? QDate::fromString(q.text(QStringLiteral("oldest")) + QStringLiteral("-01"), Qt::ISODate)
                      : QDate::fromString(closed + QStringLiteral("-01"), Qt::ISODate).addMonths(1);
    QStringList periods = {QString()};
    for (; month.isValid() && MonthKey(month) <= newest; month = month.addMonths(1))
        periods << MonthKey(month);
    return periods;
}

} // namespace

PeriodCosts GoodsSummaryCosts()
{
    // About 300 outbound lines a day, read through a wide index; some 6,000
    // goods rows a month; all time is 60,000 closed rows and two open
    // months.
    return {1000, 6000, 72000};
}

PeriodCosts PartySummaryCosts()
{
    // Some 900 party rows a month; no all-time rows.
    return {1000, 900, 0};
}

PeriodPlan PlanPeriods(const QDate &from, const QDate &to, const QDate &first, const QDate &last,
                       const PeriodCosts &costs)
{
    PeriodPlan none;
    if (!from.isValid() && !to.isValid() && costs.allTime > 0) {
        none.periods.push_back({QString(), 1});
        return none;
    }
    if (!first.isValid() || !last.isValid()) {
        none.days.push_back({from, to, 1});
        return none;
    }
    const QDate f = from.isValid() ? std::max(from, first) : first;
    const QDate t = to.isValid() ? std::min(to, last) : last;
    if (f > t)
        return none;
    Plan best = rangePlan({{f, t}}, 1, first, last, costs);
    if (costs.allTime > 0) {
        std::vector<Interval> outside;
        if (first < f)
            outside.push_back({first, f.addDays(-1)});
        if (t < last)
            outside.push_back({t.addDays(1), last});
        Plan less;
        less.cost = costs.allTime;
        less.pieces.periods.push_back({QString(), 1});
        less.add(rangePlan(outside, -1, first, last, costs));
        if (less.cost < best.cost)
            best = less;
    }
    best.pieces.days = Joined(best.pieces.days);
    return best.pieces;
}

void SavedLineDays(const QString &kind, QDate *first, QDate *last)
{
    Query q;
    q.add(QStringLiteral("select (select min(drq) from x_djmxb where djlx= :djlx) as first, "
                         "(select max(drq) from x_djmxb where djlx= :djlx) as last"));
    q.setParam(QStringLiteral("djlx"), kind);
    q.open();
    *first = DateFromStored(q.text(QStringLiteral("first")));
    *last = DateFromStored(q.text(QStringLiteral("last")));
}

void AddSummaryRows(Query &q, const SummaryRead &read, const PeriodPlan &plan)
{
    RegisterSalesSums(*q.connection());
    const QString groups = read.groupColumns.join(QLatin1Char(','));
    const QString condition = read.condition.isEmpty() ? QString() : QStringLiteral(" and (%1)").arg(read.condition);
    const bool margins = read.goods && read.margins;
    // A summary row: its figures as the summaries hold them.
    auto summaryColumns = [&](int sign) {
        return QStringLiteral("%1 as k,sl,je,%2 as tcje,%3 as a,%4 as b,%5hs as hs")
            .arg(sign)
            .arg(margins ? QStringLiteral("tcje") : QStringLiteral("0"),
                 margins ? QStringLiteral("ml") : QStringLiteral("0"),
                 margins ? QStringLiteral("mlr") : QStringLiteral("0"), sign < 0 ? QStringLiteral("-") : QString());
    };
    // A line offers the grouping columns as the summaries hold them (NULL as
    // the empty text, compared without letter case) and its numbers as
    // stored, which salessums takes exactly; the condition reads its own
    // columns, so that their indexes serve.
    auto lineColumns = [&](int sign) {
        QStringList columns;
        for (const QString &g : read.groupColumns)
            columns << QStringLiteral("ifnull(%1,'') collate nocase as %1").arg(g);
        columns << QStringLiteral("%1 as k,sl,je").arg(2 * sign);
        columns << (margins ? QStringLiteral("tcje,dj as a,jhdj as b")
                            : QStringLiteral("0 as tcje,null as a,null as b"));
        columns << QStringLiteral("%1 as hs").arg(sign);
        return columns.join(QLatin1Char(','));
    };
    const QString table = read.goods ? QStringLiteral("x_sphzb") : QStringLiteral("x_khhzb");
    QStringList arms;
    // The periods, each counted once with its net sign; all time is the
    // closed rows and the months after the last closed one. The lines the
    // summaries leave out (x_hzmxb) are read by their months, or all of them
    // for all time.
    QMap<QString, int> net, listed;
    int listedAll = 0;
    for (const PeriodPiece &p : plan.periods) {
        if (!p.period.isEmpty()) {
            net[p.period] += p.sign;
            listed[p.period] += p.sign;
            continue;
        }
        for (const QString &period : AllTimePeriods(q.connection()))
            net[period] += p.sign;
        listedAll += p.sign;
    }
    int n = 0;
    // The periods of one sign are one read: their rows sorted once, with the
    // rest, by the grouping. A period counted twice in one direction is read
    // twice (a list of periods holds each once).
    auto periodArms = [&](const QMap<QString, int> &periods, const QString &prefix,
                          const std::function<QString(int sign, const QString &periods)> &arm) {
        for (int sign : {1, -1}) {
            QStringList names;
            for (auto it = periods.cbegin(); it != periods.cend(); ++it) {
                for (int k = 0; k < it.value() * sign; ++k) {
                    const QString name = QStringLiteral("%1%2").arg(prefix).arg(n++);
                    if (k == 0)
                        names << QLatin1Char(':') + name;
                    else
                        arms << arm(sign, QLatin1Char(':') + name);
                    q.setParam(name, it.key());
                }
            }
            if (!names.isEmpty())
                arms << arm(sign, names.join(QLatin1Char(',')));
        }
    };
    periodArms(net, QStringLiteral("qj"), [&](int sign, const QString &periods) {
        return QStringLiteral("select %1,%2 from %3 where qj in (%4)%5")
            .arg(groups, summaryColumns(sign), table, periods, condition);
    });
    const QString listedLines =
        QStringLiteral("select %1 from x_hzmxb cross join x_djmxb where x_djmxb.iid=x_hzmxb.iid");
    periodArms(listed, QStringLiteral("mx"), [&](int sign, const QString &periods) {
        return listedLines.arg(lineColumns(sign)) + QStringLiteral(" and x_hzmxb.qj in (%1)%2").arg(periods, condition);
    });
    for (int k = 0; k < std::abs(listedAll); ++k)
        arms << listedLines.arg(lineColumns(listedAll > 0 ? 1 : -1)) + condition;
    if (!plan.days.empty()) {
        q.setParam(QStringLiteral("djlx"), QString::fromUtf8(kSummarisedKind));
        n = 0;
        for (const DayPiece &d : plan.days) {
            QString dates;
            if (d.from.isValid()) {
                const QString name = QStringLiteral("rqa%1").arg(n);
                dates += QStringLiteral(" and drq>= :%1").arg(name);
                q.setParam(name, d.from);
            }
            if (d.to.isValid()) {
                const QString name = QStringLiteral("rqb%1").arg(n);
                dates += QStringLiteral(" and drq<= :%1").arg(name);
                q.setParam(name, d.to);
            }
            ++n;
            arms << QStringLiteral("select %1 from x_djmxb where djlx= :djlx%2%3")
                        .arg(lineColumns(d.sign), dates, condition);
        }
    }
    if (arms.isEmpty()) // nothing to read: no rows, with the columns
        arms << QStringLiteral("select %1,%2 from %3 where 0").arg(groups, summaryColumns(1), table);
    q.add(arms.join(QStringLiteral("\nunion all ")));
}

QString GroupedInChineseOrder(const QStringList &groupColumns)
{
    QStringList groups, order;
    for (const QString &c : groupColumns) {
        groups << QStringLiteral("%1 collate nocase").arg(c);
        order << QStringLiteral("gbkkey(%1)").arg(c) << QStringLiteral("%1 collate nocase").arg(c);
    }
    // The sort key is computed for the groups only, once each.
    return QStringLiteral("group by %1 having sum(hs)>0 order by %2")
        .arg(groups.join(QLatin1Char(',')), order.join(QLatin1Char(',')));
}
