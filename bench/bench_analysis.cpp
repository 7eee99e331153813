// The analysis pages over one month, one year and the whole books (up to
// the books' last day), and over 30 days that end in the middle of a month:
// the sales analysis (each run takes the next of its three groupings), the
// sales profit and the salesperson commission, each with its list and
// totals. The analysis and the profit read the sales summaries and the lines
// of the days outside whole months; their floors run exactly the statements
// the program ran, bare. The statements that read every line of the span
// (what these pages ran before the summaries) are measured bare beside them,
// as a reference.
#include "analysis/commission.h"
#include "analysis/profit.h"
#include "analysis/salesanalysis.h"
#include "data/query.h"
#include "data/textforms.h"
#include "support/barestmt.h"
#include "support/benchdb.h"
#include "support/figures.h"

#include <functional>
#include <memory>
#include <vector>

namespace bench {

namespace {

// One measured date span: how many days it covers, how far before the books' last day it ends, and
// the goal in milliseconds that each of the three pages' figures is given.
struct Span {
    const char *key, *title;
    int days;
    int endsBefore; // days before the books' last day
    double analysisGoalMs, profitGoalMs, commissionGoalMs;
};
// The order matters: figures and benchmarks are added span by span in this order, and only the
// first entry's lines figure carries the explanatory note.
const Span kSpans[] = {
    {"month", "one month", 30, 0, 10, 20, 30},
    {"year", "one year", 365, 0, 60, 150, 200},
    {"books", "ten years", 3653, 0, 300, 300, 1000},
    {"midmonth", "30 days to mid-month", 30, 15, 10, 20, 30},
};

// Builds the shared key of a page's figure and benchmarks, e.g. ("profit", the month span) gives
// "profit_month".
QString keyOf(const char *what, const Span &span)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(what), QLatin1String(span.key));
}

// The key of the every-line reference benchmark, e.g. "analysis_books_lines".
QString linesKey(const char *what, const Span &span)
{
    return keyOf(what, span) + QStringLiteral("_lines");
}

QDate lastDay(const Span &span)
{
    return BooksToday().addDays(-span.endsBefore);
}

// Counts back days-1 from the last day so both ends are included, matching the inclusive >= and <=
// tests: 30 days ending on D start at D-29.
QDate firstDay(const Span &span)
{
    return lastDay(span).addDays(1 - span.days);
}

// The same date text the program types, as UTF-8 for binding to a bare statement.
QByteArray dateBytes(const QDate &d)
{
    return DateToText(d).toUtf8();
}

// What the analyses and the profit read before the summaries: every line of
// the span (a long span of the analyses in the order of its groups, "+drq").
QByteArray analysisLinesSql(const char *field, bool longSpan)
{
    const QByteArray f(field);
    const QByteArray d = longSpan ? "+drq" : "drq";
    // The inner select sums quantity and amount per group value; the outer one rounds the amount
    // and sorts by the group field; ?1 and ?2 are the dates and ?3 the document kind.
    return "select " + f + ",expr1001,round(amount, 2) as expr1002,amount from (\nselect " + f
           + ", sum(sl) as expr1001,sum(je) as amount from x_djmxb where " + d + ">= ?1 and " + d
           + "<= ?2 and djlx= ?3 \ngroup by " + f + " ) order by " + f + " collate GBK ";
}
QByteArray profitLinesSql()
{
    // The margin is sum((dj-jhdj)*sl), and llje is that margin less the commission, both rounded
    // to two places; ?1/?2 are the name patterns, ?3/?4 the dates and ?5 the document kind.
    return "select spmc,xhgg,dw,sl2,round(amount, 2) as je2 ,round(margin-commission, 2) as llje,round(commission, 2) "
           "as expr1008,amount,margin,commission from (\nselect spmc,xhgg,dw,sum(sl) as sl2,sum(je) as amount,"
           "sum((dj-jhdj)*sl) as margin,sum(tcje) as commission from x_djmxb  where (spmc like ?1 or spzjh like ?2 ) "
           "and drq>= ?3 and drq<= ?4 and djlx= ?5 group by spmc,xhgg,dw ) order by spmc collate GBK, xhgg collate GBK, "
           "dw collate GBK ";
}

// The commission floor steps these two statements directly, not recorded ones; they read the
// document headers in x_djhzb, with ?1 the salesperson pattern, ?2/?3 the dates and ?4 the kind.
const char *const kCommissionListSql =
    "select ywy,round(sum(zje), 2) as expr1001,round(sum(tcje), 2) as expr1002 from x_djhzb where ywy like ?1 and "
    "drq>= ?2 and drq<= ?3 and djlx= ?4 group by ywy order by ywy collate GBK ";
const char *const kCommissionSumSql = "select round(sum(zje), 2) as expr1001,round(sum(tcje), 2) as expr1002 from "
                                      "x_djhzb where ywy like ?1 and drq>= ?2 and drq<= ?3 and djlx= ?4 ";

// Runs pick kGroupings[n % 3], so successive iterations cycle party, goods, salesperson, and the
// floors are recorded in the same order so floors[n % 3] matches.
const AnalysisGrouping kGroupings[] = {AnalysisGrouping::ByParty, AnalysisGrouping::ByGoods,
                                       AnalysisGrouping::BySalesperson};

// The statements a run of the program made, recorded once with their
// values and then stepped bare.
class RecordedFloor {
public:
    explicit RecordedFloor(const std::function<void()> &run)
    {
        // Runs the program once while recording, then prepares each recorded statement on the
        // current database, so UseDatabase must already have been called.
        for (const QByteArray &sql : RecordStatements(run))
            m_statements.push_back(std::make_unique<BareStmt>(Handle(), sql.constData()));
    }
    void readAll()
    {
        // Steps every recorded statement to its end, in the order the program ran them.
        for (auto &s : m_statements)
            benchmark::DoNotOptimize(s->readAll());
    }

private:
    std::vector<std::unique_ptr<BareStmt>> m_statements;
};

void analysis(const Span &span, const QString &size)
{
    const QString key = keyOf("analysis", span);
    // The third argument false registers the program's run; true, below, registers the floor under
    // the same key.
    Register(key, size, false, [size, span](benchmark::State &state) {
        UseDatabase(size);
        const QDate from = firstDay(span), to = lastDay(span);
        Query qfx;
        qint64 n = 0, rows = 0;
        for (auto _ : state) {
            benchmark::DoNotOptimize(OpenSalesAnalysis(qfx, kGroupings[n++ % 3], from, to));
            rows += qfx.recordCount();
        }
        // The counter is the mean groups per run; max(1, n) keeps a run with no iterations from
        // dividing by zero.
        state.counters["rows"] = static_cast<double>(rows) / std::max<qint64>(1, n);
    })->Unit(benchmark::kMillisecond);
    Register(key, size, true, [size, span](benchmark::State &state) {
        UseDatabase(size);
        const QDate from = firstDay(span), to = lastDay(span);
        std::vector<std::unique_ptr<RecordedFloor>> floors;
        Query qfx;
        for (AnalysisGrouping g : kGroupings)
            floors.push_back(std::make_unique<RecordedFloor>([&] { OpenSalesAnalysis(qfx, g, from, to); }));
        // Closes the program's last opened list so it does not stay open while the floors are
        // timed.
        qfx.close();
        qint64 n = 0;
        for (auto _ : state)
            floors[n++ % 3]->readAll();
    })->Unit(benchmark::kMillisecond);
    Register(linesKey("analysis", span), size, false, [size, span](benchmark::State &state) {
        UseDatabase(size);
        const QByteArray from = dateBytes(firstDay(span)), to = dateBytes(lastDay(span));
        // Only the "books" span (3653 days) is over 730; the month, year and mid-month spans test
        // drq without the plus.
        const bool longSpan = span.days > 730;
        // Prepared once per benchmark, one per grouping field; each run binds its values again
        // before reading.
        BareStmt lists[3] = {{Handle(), analysisLinesSql("khmc", longSpan).constData()},
                             {Handle(), analysisLinesSql("spmc", longSpan).constData()},
                             {Handle(), analysisLinesSql("ywy", longSpan).constData()}};
        qint64 n = 0;
        for (auto _ : state) {
            BareStmt &s = lists[n++ % 3];
            s.text(1, from).text(2, to).text(3, "出库单");
            benchmark::DoNotOptimize(s.readAll());
        }
    })->Unit(benchmark::kMillisecond);
}

// The program's run of a page whose list (and the sums beside it, where it
// has them) is opened by `open` with the span's first and last day as typed.
using OpenSpan = std::function<void(Query &list, Query &sums, const QString &from, const QString &to)>;

void registerProgram(const QString &key, const QString &size, const Span &span, OpenSpan open)
{
    // The dates are turned into text once, outside the timing; the rows counter is the list's size
    // after the last run, not a mean.
    Register(key, size, false, [size, span, open](benchmark::State &state) {
        UseDatabase(size);
        const QString from = DateToText(firstDay(span)), to = DateToText(lastDay(span));
        Query list, sums;
        for (auto _ : state)
            open(list, sums, from, to);
        state.counters["rows"] = list.recordCount();
    })->Unit(benchmark::kMillisecond);
}

void profit(const Span &span, const QString &size)
{
    const QString key = keyOf("profit", span);
    auto open = [](Query &list, Query &, const QString &from, const QString &to) {
        // Only the two dates are filled; the other filter strings are empty.
        benchmark::DoNotOptimize(OpenProfit(list, {QString(), QString(), from, to, QString()}));
    };
    registerProgram(key, size, span, open);
    Register(key, size, true, [size, span, open](benchmark::State &state) {
        UseDatabase(size);
        Query list, sums;
        // The floor is recorded from one call of the same open, with the same dates, before the
        // timing loop.
        RecordedFloor floor([&] { open(list, sums, DateToText(firstDay(span)), DateToText(lastDay(span))); });
        list.close();
        for (auto _ : state)
            floor.readAll();
    })->Unit(benchmark::kMillisecond);
    Register(linesKey("profit", span), size, false, [size, span](benchmark::State &state) {
        UseDatabase(size);
        const QByteArray from = dateBytes(firstDay(span)), to = dateBytes(lastDay(span));
        BareStmt list(Handle(), profitLinesSql().constData());
        for (auto _ : state) {
            // "%" in both name patterns matches every goods name, as the empty boxes do on the
            // program side.
            list.text(1, "%").text(2, "%").text(3, from).text(4, to).text(5, "出库单");
            benchmark::DoNotOptimize(list.readAll());
        }
    })->Unit(benchmark::kMillisecond);
}

void commission(const Span &span, const QString &size)
{
    const QString key = keyOf("commission", span);
    registerProgram(key, size, span, [](Query &list, Query &sums, const QString &from, const QString &to) {
        benchmark::DoNotOptimize(OpenCommission(list, sums, {QString(), from, to}));
    });
    Register(key, size, true, [size, span](benchmark::State &state) {
        UseDatabase(size);
        const QByteArray from = dateBytes(firstDay(span)), to = dateBytes(lastDay(span));
        BareStmt list(Handle(), kCommissionListSql);
        BareStmt sum(Handle(), kCommissionSumSql);
        for (auto _ : state) {
            // Each run reads the list and then the totals, the two queries the commission page
            // opens.
            for (BareStmt *s : {&list, &sum}) {
                s->text(1, "%").text(2, from).text(3, to).text(4, "出库单");
                benchmark::DoNotOptimize(s->readAll());
            }
        }
    })->Unit(benchmark::kMillisecond);
}

} // namespace

void RegisterAnalysisBenchmarks(const QString &size)
{
    for (const Span &span : kSpans) {
        // All figures are added before any benchmark is registered: for each span, the analysis
        // and its lines reference, then profit and its reference, then commission.
        AddFigure(TimeFigure(keyOf("analysis", span),
                             QStringLiteral("sales analysis, %1").arg(QLatin1String(span.title)), span.analysisGoalMs,
                             2,
                             QStringLiteral("OpenSalesAnalysis, the three groupings in turn; rows = mean groups; "
                                            "floor = the statements it ran, bare")));
        AddFigure(TimeFigure(linesKey("analysis", span), QStringLiteral("  every line of the span, bare (before)"), 0,
                             0,
                             &span == kSpans ? QStringLiteral("the statements that sum every line of the span, "
                                                              "bare: what the page read before it had summaries")
                                             : QString()));
    }
    for (const Span &span : kSpans) {
        AddFigure(TimeFigure(keyOf("profit", span), QStringLiteral("sales profit, %1").arg(QLatin1String(span.title)),
                             span.profitGoalMs, 2,
                             QStringLiteral("OpenProfit with empty goods, party and salesperson boxes; floor = the "
                                            "statements it ran, bare")));
        AddFigure(TimeFigure(linesKey("profit", span), QStringLiteral("  every line of the span, bare (before)"), 0, 0,
                             QString()));
    }
    for (const Span &span : kSpans)
        AddFigure(TimeFigure(keyOf("commission", span),
                             QStringLiteral("salesperson commission, %1").arg(QLatin1String(span.title)),
                             span.commissionGoalMs, 2, QStringLiteral("OpenCommission with an empty salesperson box")));
    // Each span registers its analysis, profit and commission benchmarks in turn.
    for (const Span &span : kSpans) {
        analysis(span, size);
        profit(span, size);
        commission(span, size);
    }
}

namespace {
// The initializer runs during static initialization, adding this group with 110 before any
// benchmark runs.
const bool registered = AddBenchmarkGroup(110, RegisterAnalysisBenchmarks);
} // namespace

} // namespace bench
