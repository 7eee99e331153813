// Saved documents: the detail query (one day, one month, one party over ten
// years, and the whole ten-year list with the program's memory), stepping
// to the previous or next document, and deleting and returning a 50-line
// document. The floors read the same rows (or write the same rows) with
// bare statements.
#include "data/query.h"
#include "data/session.h"
#include "data/textforms.h"
#include "documents/detailquery.h"
#include "documents/detailquerypage.h"
#include "documents/lineentry.h"
#include "documents/savedlines.h"
#include "documents/savedocument.h"
#include "services/dbgrid.h"
#include "services/clock.h"
#include "services/numbers.h"
#include "support/barestmt.h"
#include "support/benchdb.h"
#include "support/figures.h"
#include "support/workdoc.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <chrono>

namespace bench {

namespace {

// Each key names one figure and both of its benchmarks, the program's run and its floor.
const QString kDay = QStringLiteral("detail_day");
const QString kMonth = QStringLiteral("detail_month");
const QString kParty = QStringLiteral("detail_party");
const QString kAllFirst = QStringLiteral("detail_all_first");
const QString kAllRanged = QStringLiteral("detail_all_ranged");
const QString kAllTotals = QStringLiteral("detail_all_totals");
const QString kAllRows = QStringLiteral("detail_all_rows");
const QString kAllPage = QStringLiteral("detail_all_page");
const QString kStep = QStringLiteral("browse_step");
const QString kDelete = QStringLiteral("delete_document");
const QString kReturn = QStringLiteral("return_document");

using Clock = std::chrono::steady_clock;
// Seconds elapsed since from, as SetIterationTime expects under manual timing.
double seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// A figure of /proc/self/status in MB (VmRSS now, VmHWM the peak).
double statusMegabytes(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    // Gives 0 if the file cannot be opened, for instance where /proc does not exist, or if the key
    // is not found.
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(static_cast<int>(qstrlen(key)) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The detail query's indexes, on a working copy generated before the
// schema had them (some seconds, once per copy, outside the timing).
void useDatabase(const QString &size)
{
    UseDatabase(size);
    // "if not exists" makes repeat calls cheap, so every benchmark can call this before its timing
    // starts.
    BareExec(Handle(), "create index if not exists ix_djmxb_khzjh on x_djmxb(khzjh)");
    BareExec(Handle(), "create index if not exists ix_djmxb_sums on x_djmxb(drq, djlx, ywy, khmc, khzjh, djh, sl, je)");
}

// The list and its totals, as the page's query button runs them.
void runQuery(Query &list, Query &sums, const DetailQueryFilter &f)
{
    // The list is opened and moved to its first row before the totals are read, as the query
    // button does.
    OpenDetailList(list, f);
    list.first();
    benchmark::DoNotOptimize(ReadDetailTotals(sums, f));
}

// The day before the books' last day and the days before it: the write
// benchmarks of the same run add documents on the last day.
QDate lastQuietDay()
{
    QDate day = BooksToday().addDays(-1);
    // Steps back past a Sunday: if the day before the books' last day is a Sunday, the Saturday
    // before it is used.
    while (day.dayOfWeek() == Qt::Sunday)
        day = day.addDays(-1);
    return day;
}

DetailQueryFilter dayFilter(int days)
{
    DetailQueryFilter f;
    // dayFilter(0) covers the quiet day alone; dayFilter(30) runs from 30 days before it to it, 31
    // dates inclusive; the other boxes keep their defaults.
    f.from = DateToText(lastQuietDay().addDays(-days));
    f.to = DateToText(lastQuietDay());
    return f;
}

// The same list and totals with bare statements (every row of the list read).
void runFloor(sqlite3 *db, const char *where, const std::vector<QByteArray> &values)
{
    // ?1 and ?2 are the party patterns, and where adds any further conditions, such as ?3/?4 for
    // the dates.
    const QByteArray list =
        QByteArray("select * from x_djmxb where (khmc like ?1 or khzjh like ?2 ) ") + where + " order by djh ";
    const QByteArray sums = QByteArray("select sum(sl) as expr1001,sum(je) as expr1002 from x_djmxb where "
                                       "(khmc like ?1 or khzjh like ?2 ) ")
                            + where;
    // Both statements are prepared inside the call, so preparing counts in the floor's time;
    // values bind in order to ?1, ?2 and on.
    for (const QByteArray &sql : {list, sums}) {
        BareStmt s(db, sql.constData());
        for (std::size_t i = 0; i < values.size(); ++i)
            s.text(static_cast<int>(i) + 1, values[i]);
        benchmark::DoNotOptimize(s.readAll());
    }
}

void registerQuery(const QString &key, const QString &size, std::function<DetailQueryFilter()> filter,
                   const char *floorWhere, std::function<std::vector<QByteArray>()> floorValues)
{
    // The timed part is runQuery; fetching the rest of the list is timed apart with the benchmark
    // paused and reported as rest_ms.
    Register(key, size, false, [size, filter](benchmark::State &state) {
        useDatabase(size);
        const DetailQueryFilter f = filter();
        Query qdjcx, qsum;
        qint64 rows = 0;
        double rest = 0;
        for (auto _ : state) {
            runQuery(qdjcx, qsum, f);
            // The rest of the list, as the idle steps fetch it.
            state.PauseTiming();
            QElapsedTimer t;
            t.start();
            // recordCount here fetches the rest of the list; rows and rest_ms keep the last
            // iteration's values.
            rows = qdjcx.recordCount();
            rest = t.nsecsElapsed() / 1e6;
            state.ResumeTiming();
        }
        state.counters["rows"] = static_cast<double>(rows);
        state.counters["rest_ms"] = rest;
    })->Unit(benchmark::kMillisecond);
    // floorWhere is always a string literal here, so keeping the bare pointer in the lambda
    // outlives the call.
    Register(key, size, true, [size, floorWhere, floorValues](benchmark::State &state) {
        useDatabase(size);
        const std::vector<QByteArray> values = floorValues();
        for (auto _ : state)
            runFloor(Handle(), floorWhere, values);
    })->Unit(benchmark::kMillisecond);
}

// A saved 50-line outbound document of the books' last day, made for the
// delete and return runs (outside the measured time).
QString saveCaseDocument(qint64 n)
{
    // Builds case n, takes the next outbound number, fills the work table, saves, and empties the
    // work table again, so each delete or return starts from a fresh saved document.
    const DocumentCase d = MakeDocumentCase(n);
    const QString number = NextOutboundDocumentNo();
    FillWorkTable(d, number);
    SaveDocument(SaveInputFor(d, number));
    EmptyWorkTable();
    return number;
}

// The writes of deleting (or returning) a saved document, with bare
// statements in one transaction: the settlements, the stock of each line at
// its goods' purchase price, the lines and header (or the returned flags),
// the work table.
void deleteOrReturnFloor(sqlite3 *db, const QByteArray &number, bool remove)
{
    // Each line's goods, weight and eight zd fields, read before any stock change.
    BareStmt lines(db, "select spmc,xhgg,sl,zd1,zd2,zd3,zd4,zd5,zd6,zd7,zd8 from x_djmxb where djh= ?1 ");
    BareStmt price(db, "select jhdj from x_spmcb where spmc= ?1 and xhgg= ?2 ");
    // Delete adds back the eight zd fields, weight and value; return adds back only weight and
    // value. Both keep the numbers ?9 to ?12, so the same bind calls serve both.
    BareStmt stock(db, remove ? "update x_jxcb set zd1=zd1+ ?1,zd2=zd2+ ?2,zd3=zd3+ ?3,zd4=zd4+ ?4,zd5=zd5+ ?5,"
                                "zd6=zd6+ ?6,zd7=zd7+ ?7,zd8=zd8+ ?8, sl=sl+ ?9,je=je+ ?10  where spmc= ?11 and "
                                "xhgg= ?12 "
                              : "update x_jxcb set sl=sl+ ?9,je=je+ ?10  where spmc= ?11 and xhgg= ?12 ");
    // IMMEDIATE takes the write lock at the start, so every write below lands in one commit.
    BareExec(db, "BEGIN IMMEDIATE");
    if (remove)
        BareStmt(db, "delete from x_hkb where qkdh= ?1 ").text(1, number).run();
    lines.text(1, number);
    struct Line {
        QByteArray spmc, xhgg;
        double sl, zd[8];
    };
    std::vector<Line> rows;
    // All lines are gathered first and the read reset before the updates, so no read is still
    // stepping over x_djmxb while it is written.
    for (bool more = lines.first(); more; more = lines.nextRow()) {
        Line l{lines.columnText(0), lines.columnText(1), lines.columnNumber(2), {}};
        for (int i = 0; i < 8; ++i)
            l.zd[i] = lines.columnNumber(3 + i);
        rows.push_back(l);
    }
    lines.reset();
    for (const Line &l : rows) {
        price.text(1, l.spmc).text(2, l.xhgg);
        // A goods row with no purchase price row gets 0, so its value change is 0; otherwise 10
        // units at 3.5 add 35 to je.
        const double jhdj = price.first() ? price.columnNumber(0) : 0;
        price.reset();
        // In a return ?1 to ?8 are not in the statement, so they are bound only for a delete.
        if (remove)
            for (int i = 0; i < 8; ++i)
                stock.number(i + 1, l.zd[i]);
        stock.number(9, l.sl).number(10, l.sl * jhdj).text(11, l.spmc).text(12, l.xhgg).run();
    }
    if (remove) {
        BareStmt(db, "delete from x_djmxb where djh= ?1 ").text(1, number).run();
        BareStmt(db, "delete from x_djhzb where djh= ?1 ").text(1, number).run();
    } else {
        BareStmt(db, "update x_djhzb set sfth='是' where djh= ?1 ").text(1, number).run();
        BareStmt(db, "update x_djmxb set sfth='是' where djh= ?1 ").text(1, number).run();
    }
    // The work table is emptied inside the same transaction.
    BareStmt(db, "delete from x_djmxlsb ").run();
    BareExec(db, "COMMIT");
}

} // namespace

void RegisterDetailQueryBenchmarks(const QString &size)
{
    // Figures are added first, then the benchmarks; the goals are 20 ms per day or month query,
    // 100 for one party, 2000 for the ten-year list.
    AddFigure(TimeFigure(kDay, QStringLiteral("detail query: one day"), 20.0, 0,
                         QStringLiteral("OpenDetailList (its first 2,000 rows) + ReadDetailTotals, the day before "
                                        "the books' last day; rest_ms = the rest of the list, fetched afterwards "
                                        "while the program is idle; floor = the whole list and the sums read bare")));
    AddFigure(TimeFigure(kMonth, QStringLiteral("detail query: one month"), 20.0, 0,
                         QStringLiteral("the 30 days before it; rows = lines listed")));
    AddFigure(TimeFigure(kParty, QStringLiteral("detail query: one party, all years"), 100.0, 0,
                         QStringLiteral("a sampled customer's name, no dates")));
    AddFigure(TimeFigure(kAllFirst, QStringLiteral("ten-year list: first rows (no dates)"), 2000.0, 0,
                         QStringLiteral("OpenDetailList with every box empty: the first 2,000 rows in number order; "
                                        "floor = the same rows stepped bare")));
    AddFigure(TimeFigure(kAllRanged, QStringLiteral("ten-year list: first rows (dates over 10 y)"), 2000.0, 0,
                         QStringLiteral("the dates span the books: read in number order, dates tested on each line")));
    AddFigure(TimeFigure(kAllTotals, QStringLiteral("ten-year list: totals"), 2000.0, 0,
                         QStringLiteral("ReadDetailTotals with every box empty; floor = the bare sum")));
    AddFigure(TimeFigure(kAllRows, QStringLiteral("ten-year list: every row fetched"), 0, 0,
                         QStringLiteral("open + fetchAll; MB = rows kept, RSS/peak MB = the program's memory after "
                                        "it (VmRSS, VmHWM); floor = select * read bare")));
    AddFigure(TimeFigure(kAllPage, QStringLiteral("ten-year list on the page, painted"), 2000.0, 0,
                         QStringLiteral("DetailQueryPage at 1223x692, every box empty: the query button (list and "
                                        "totals) and the page drawn; step_ms = the longest idle step fetching the "
                                        "rest")));
    AddFigure(TimeFigure(kStep, QStringLiteral("previous/next document"), 5.0, 0,
                         QStringLiteral("kind, lines into the work table (one commit), first line, header, deposit, "
                                        "totals")));
    AddFigure(
        TimeFigure(kDelete, QStringLiteral("delete a 50-line document"), 25.0, 0,
                   QStringLiteral("DeleteWholeDocument: settlements, stock reversal, lines, header; one commit")));
    AddFigure(TimeFigure(kReturn, QStringLiteral("return a 50-line document"), 25.0, 0,
                         QStringLiteral("ReturnWholeDocument: weight and value back, flags; one commit")));

    // The floor values must bind the same dates the filter sets: the quiet day twice, and below,
    // 30 days before it and the quiet day.
    registerQuery(
        kDay, size, [] { return dayFilter(0); }, " and drq>= ?3  and drq<= ?4 ",
        [] {
        return std::vector<QByteArray>{"%", "%", DateToText(lastQuietDay()).toUtf8(),
                                       DateToText(lastQuietDay()).toUtf8()};
        });
    registerQuery(
        kMonth, size, [] { return dayFilter(30); }, " and drq>= ?3  and drq<= ?4 ",
        [] {
        return std::vector<QByteArray>{"%", "%", DateToText(lastQuietDay().addDays(-30)).toUtf8(),
                                       DateToText(lastQuietDay()).toUtf8()};
        });
    registerQuery(
        kParty, size,
        [] {
        DetailQueryFilter f;
        // The fourth sampled customer (index 3), with no dates; the floor binds the name followed
        // by '%' to both party patterns and adds no further condition.
        f.party = CurrentSamples().customers.at(3).khmc;
        return f;
        },
        "",
        [] {
        const QByteArray party = CurrentSamples().customers.at(3).khmc.toUtf8() + '%';
        return std::vector<QByteArray>{party, party};
    });

    Register(
        kAllFirst, size, false,
        [size](benchmark::State &state) {
        useDatabase(size);
        Query qdjcx;
        for (auto _ : state) {
            // Every box empty; the rows counter is how many rows the query holds after first(),
            // and the close makes each of the three runs open the list again.
            OpenDetailList(qdjcx, DetailQueryFilter());
            qdjcx.first();
            benchmark::DoNotOptimize(qdjcx.text(QStringLiteral("djh")));
            state.counters["rows"] = qdjcx.fetchedCount();
            qdjcx.close();
        }
        })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    Register(
        kAllFirst, size, true,
        [size](benchmark::State &state) {
        useDatabase(size);
        // The '%' patterns are written into the text, so nothing is bound; each run steps up to
        // 2,000 rows and resets so the next starts over.
        BareStmt s(Handle(), "select * from x_djmxb where (khmc like '%' or khzjh like '%' ) order by djh ");
        for (auto _ : state) {
            for (int i = 0; i < 2000 && s.nextRow(); ++i)
                benchmark::DoNotOptimize(s.columnText(1));
            s.reset();
        }
        })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);

    Register(
        kAllRanged, size, false,
        [size](benchmark::State &state) {
        useDatabase(size);
        DetailQueryFilter f;
        // Eleven years back from the books' last day so the range takes in every date of the
        // books.
        f.from = DateToText(BooksToday().addYears(-11));
        f.to = DateToText(BooksToday());
        Query qdjcx;
        for (auto _ : state) {
            OpenDetailList(qdjcx, f);
            qdjcx.first();
            state.counters["rows"] = qdjcx.fetchedCount();
            qdjcx.close();
        }
        })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);

    Register(
        kAllTotals, size, false,
        [size](benchmark::State &state) {
        useDatabase(size);
        Query qsum;
        for (auto _ : state)
            benchmark::DoNotOptimize(ReadDetailTotals(qsum, DetailQueryFilter()));
        })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    Register(
        kAllTotals, size, true,
        [size](benchmark::State &state) {
        useDatabase(size);
        BareStmt s(Handle(), "select sum(sl) as expr1001,sum(je) as expr1002 from x_djmxb where (khmc like '%' or "
                             "khzjh like '%' ) ");
        for (auto _ : state)
            benchmark::DoNotOptimize(s.readAll());
        })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);

    Register(
        kAllRows, size, false,
        [size](benchmark::State &state) {
        useDatabase(size);
        Query qdjcx;
        for (auto _ : state) {
            OpenDetailList(qdjcx, DetailQueryFilter());
            // Fetches every row; MB is the size of the rows kept, and memory is read before close
            // so it still includes them.
            qdjcx.fetchAll();
            state.counters["rows"] = qdjcx.fetchedCount();
            state.counters["MB"] = static_cast<double>(qdjcx.rowBytes()) / 1048576.0;
            state.counters["RSS_MB"] = statusMegabytes("VmRSS:");
            state.counters["peak_MB"] = statusMegabytes("VmHWM:");
            qdjcx.close();
        }
        })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    Register(
        kAllRows, size, true,
        [size](benchmark::State &state) {
        useDatabase(size);
        // One run that reads every row of the same list bare.
        BareStmt s(Handle(), "select * from x_djmxb where (khmc like '%' or khzjh like '%' ) order by djh ");
        for (auto _ : state)
            benchmark::DoNotOptimize(s.readAll());
        })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);

    Register(
        kAllPage, size, false,
        [size](benchmark::State &state) {
        useDatabase(size);
        Session session;
        DetailQueryPage page(session);
        // Sized as the figure states; the two edit boxes are cleared so every filter box is empty.
        page.resize(1223, 692);
        page.StartUp();
        page.Edit14->clear();
        page.Edit15->clear();
        Query &qdjcx = *page.DBGrid2->query(); // the page's list
        for (auto _ : state) {
            // The query button, then grab() paints the page so drawing counts in the time.
            page.BitBtn14Click();
            benchmark::DoNotOptimize(page.grab().size());
        }
        // The rest of the list comes while the program is idle, in steps.
        double longest = 0;
        // After timing, up to 20 steps of 5,000 rows, at most 100,000 more rows; step_ms keeps the
        // slowest step.
        for (int i = 0; i < 20 && qdjcx.canFetchMore(); ++i) {
            QElapsedTimer t;
            t.start();
            qdjcx.fetchMore(5000);
            longest = std::max(longest, t.nsecsElapsed() / 1e6);
        }
        state.counters["step_ms"] = longest;
        qdjcx.close();
        })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);

    // Stepping loads a saved document of the books' last day.
    Register(kStep, size, false, [size](benchmark::State &state) {
        useDatabase(size);
        // Numbers are "XS", the books' last day as yyMMdd, and a six-digit counter.
        const QString prefix = QStringLiteral("XS") + BooksToday().toString(QStringLiteral("yyMMdd"));
        Query work; // the entry page's work-line list
        qint64 n = 0;
        for (auto _ : state) {
            const QString number =
                SteppedDocumentNo(true, BooksToday(), prefix + QStringLiteral("000010"), static_cast<int>(n++ % 8) - 4);
            benchmark::DoNotOptimize(SavedDocumentKind(number));
            LoadSavedLinesIntoWork(number);
            // Closes, clears and reopens the work list over the fresh work table, as the entry
            // page shows it.
            work.close();
            work.clear();
            work.add(QStringLiteral("select * from x_djmxlsb order by iid "));
            work.open();
            const LineHeaderValues first = FirstWorkLineValues();
            benchmark::DoNotOptimize(ReadSavedHeader(first.djh));
            benchmark::DoNotOptimize(FirstSettlementAmount(number));
            benchmark::DoNotOptimize(ReadWorkTotals());
            PastLastWorkNumber(number, prefix);
        }
        // Leaves the work table empty once the loop ends.
        EmptyWorkTable();
    })->Unit(benchmark::kMillisecond);
    Register(kStep, size, true, [size](benchmark::State &state) {
        useDatabase(size);
        const QByteArray prefix = "XS" + BooksToday().toString(QStringLiteral("yyMMdd")).toLatin1();
        sqlite3 *db = Handle();
        BareStmt kind(db, "select * from x_djmxb where djh= ?1 ");
        BareStmt clear(db, "delete from x_djmxlsb ");
        BareStmt copy(db, " insert into x_djmxlsb select * from x_djmxb where djh= ?1 ");
        BareStmt work(db, "select * from x_djmxlsb order by iid ");
        BareStmt header(db, "select * from x_djhzb where djh= ?1 ");
        BareStmt deposit(db, "select * from x_hkb where qkdh= ?1 and firstxh= 1 order by zddh ");
        BareStmt totals(db, "select sum(sl),sum(je),sum(tcje) from x_djmxlsb ");
        qint64 n = 0;
        for (auto _ : state) {
            // rightJustified pads to six digits: n = 0 gives "000006", n = 7 gives "000013".
            const QByteArray number = prefix + QByteArray::number(6 + n++ % 8).rightJustified(6, '0');
            kind.text(1, number);
            benchmark::DoNotOptimize(kind.readAll());
            // Emptying and filling the work table share one commit, as the program's step does.
            BareExec(db, "BEGIN IMMEDIATE");
            clear.run();
            copy.text(1, number).run();
            BareExec(db, "COMMIT");
            benchmark::DoNotOptimize(work.readAll());
            header.text(1, number);
            benchmark::DoNotOptimize(header.readAll());
            deposit.text(1, number);
            benchmark::DoNotOptimize(deposit.readAll());
            benchmark::DoNotOptimize(totals.readAll());
        }
        // Leaves the work table empty after the floor.
        clear.run();
    })->Unit(benchmark::kMillisecond);

    Register(
        kDelete, size, false,
        [size](benchmark::State &state) {
        useDatabase(size);
        qint64 n = 5000;
        for (auto _ : state) {
            const QString number = saveCaseDocument(n++);
            // Manual timing counts only the delete; saving the document before it is left out.
            const auto start = Clock::now();
            DeleteWholeDocument(number);
            state.SetIterationTime(seconds(start));
        }
        // After timing, one more saved document is deleted while statements are counted, for the
        // stmts counter.
        state.counters["stmts"] = CountStatements([&] { DeleteWholeDocument(saveCaseDocument(n++)); });
        })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);

    Register(
        kDelete, size, true,
        [size](benchmark::State &state) {
        useDatabase(size);
        // Each benchmark starts its case counter at its own value: 5000, 6000, 7000 and 8000.
        qint64 n = 7000;
        for (auto _ : state) {
            const QString number = saveCaseDocument(n++);
            const auto start = Clock::now();
            deleteOrReturnFloor(Handle(), number.toUtf8(), true);
            state.SetIterationTime(seconds(start));
        }
        })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);

    Register(
        kReturn, size, false,
        [size](benchmark::State &state) {
        useDatabase(size);
        qint64 n = 6000;
        for (auto _ : state) {
            const QString number = saveCaseDocument(n++);
            const auto start = Clock::now();
            // Same pattern as delete: save untimed, then time only the return.
            ReturnWholeDocument(number);
            state.SetIterationTime(seconds(start));
        }
        })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
    Register(
        kReturn, size, true,
        [size](benchmark::State &state) {
        useDatabase(size);
        qint64 n = 8000;
        for (auto _ : state) {
            const QString number = saveCaseDocument(n++);
            const auto start = Clock::now();
            // The bare writes of a return: weight and value back and the flags set, in one commit.
            deleteOrReturnFloor(Handle(), number.toUtf8(), false);
            state.SetIterationTime(seconds(start));
        }
        })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
}

namespace {
// Adds this group with 150 during static initialization.
const bool registered = AddBenchmarkGroup(150, RegisterDetailQueryBenchmarks);
} // namespace

} // namespace bench
