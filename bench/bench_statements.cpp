// The statement page: the statement lines of one month, and a batch of
// monthly statements of about 50 customers (staging rows and the pages of
// the outbound statement template).
#include "accounts/statements.h"
#include "data/datamod.h"
#include "data/query.h"
#include "data/textforms.h"
#include "printing/reportengine.h"
#include "support/barestmt.h"
#include "support/benchdb.h"
#include "support/figures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cmath>

namespace bench {

namespace {

// Times two statement workloads over the month that monthFilter picks. The first lists a month of
// statement lines with their totals. The second stages and pages the statements of the customers
// under one name prefix, chosen by batchFilter. Program variants go through OpenStatementLines,
// ReadStatementTotals, FillStatementStaging and a ReportEngine loaded from the template file,
// while bare variants run comparable SQL through BareStmt on the shared handle. Both batch
// variants refill the staging tables tb_khb and tb_mxb on each iteration.
const QString kList = QStringLiteral("statement_list");
const QString kBatch = QStringLiteral("statement_batch");

// ?1 and ?2 are like patterns, ?3 and ?4 are the date bounds as text, and ?5 is the djlx value;
// rows are ordered by djh.
const char *const kListSql =
    "select iid,drq,djh,khmc,khdh,khdz,spmc,spzjh,xhgg,dw,zd1,zd2,zd3,zd4,zd5,zd6,zd7,zd8,sl,dj,je,jsr,ywy,djlx,bz,"
    "sfth,sgdh,zdjh from x_djmxb where (khmc like ?1 or khzjh like ?2 ) and drq>= ?3 and drq<= ?4 and djlx= ?5 "
    "order by djh ";

// The month before the books' last day, outbound, every party: the write
// benchmarks of the same run add documents on the last day.
StatementFilter monthFilter()
{
    // Starts at the day before BooksToday and steps back while that day is a Sunday, so a Sunday
    // becomes the Saturday before.
    QDate last = BooksToday().addDays(-1);
    while (last.dayOfWeek() == Qt::Sunday)
        last = last.addDays(-1);
    StatementFilter f;
    // from is 30 days before last; the statements compare with >= and <=, so both ends count.
    f.from = DateToText(last.addDays(-30));
    f.to = DateToText(last);
    return f;
}

// The month's filter narrowed to the customers whose names begin with the
// one or two characters that the number of customers of the month nearest
// to 50 begin with.
StatementFilter batchFilter(int *customers)
{
    StatementFilter f = monthFilter();
    Query q(&DemoDM->democnn);
    // Distinct customers of the month with the statement's djlx; each name is counted under both
    // its first character and its first two characters.
    q.add(QStringLiteral("select distinct khmc from x_djhzb where drq>= :rq0 and drq<= :rq1 and djlx= :djlx"));
    q.setParam(QStringLiteral("rq0"), f.from);
    q.setParam(QStringLiteral("rq1"), f.to);
    q.setParam(QStringLiteral("djlx"), StatementKind(true));
    q.open();
    QHash<QString, int> byPrefix;
    for (q.first(); !q.eof(); q.next())
        for (int length : {1, 2})
            ++byPrefix[q.text(QStringLiteral("khmc")).left(length)];
    QString best;
    // Picks the prefix whose count is nearest 50: counts of 70 and 45 give the second, since
    // |45-50| = 5 < 20. When distances are equal, the prefix met first in QHash's unordered walk
    // stays.
    for (auto it = byPrefix.cbegin(); it != byPrefix.cend(); ++it)
        if (best.isEmpty() || std::abs(it.value() - 50) < std::abs(byPrefix[best] - 50))
            best = it.key();
    // With no customers, best stays empty and the count is 0.
    f.party = best;
    *customers = byPrefix.value(best);
    return f;
}

// The template path is fixed at build time from the source-folder macro rather than taken from
// __FILE__.
QString statementTemplate()
{
    // (__FILE__ is relative to the build folder under Ninja.)
    return QStringLiteral(FABRICDESK_SOURCE_DIR "/resources/report/sdgdz.rmf");
}

} // namespace

void RegisterStatementBenchmarks(const QString &size)
{
    AddFigure(TimeFigure(kList, QStringLiteral("statement lines of one month"), 30, 0,
                         QStringLiteral("OpenStatementLines (its first 2,000 rows) + ReadStatementTotals: outbound, "
                                        "every party, the 30 days before the books' last day (rows = lines listed; "
                                        "rest_ms = the rest of the list, fetched afterwards while the program is "
                                        "idle); floor = the whole list read bare")));
    AddFigure(TimeFigure(kBatch, QStringLiteral("batch of ~50 monthly statements"), 2000, 0,
                         QStringLiteral("FillStatementStaging (one commit) + BuildPages of sdgdz.rmf for the month's "
                                        "customers of one name prefix (parties = header rows, pages = pages); the "
                                        "floor runs the same statements bare, without the pages")));

    Register(kList, size, false, [size](benchmark::State &state) {
        UseDatabase(size);
        const StatementFilter f = monthFilter();
        Query lines;
        double rest = 0;
        for (auto _ : state) {
            // Only opening the list, moving to its first row and reading the totals are timed; the
            // rest is fetched with timing paused.
            OpenStatementLines(lines, f);
            lines.first();
            benchmark::DoNotOptimize(ReadStatementTotals(f));
            // The rest of the list, as the idle steps fetch it.
            state.PauseTiming();
            QElapsedTimer t;
            t.start();
            lines.fetchAll();
            // Converts nanoseconds to milliseconds; rest keeps the value from the last iteration.
            rest = t.nsecsElapsed() / 1e6;
            state.ResumeTiming();
        }
        // Read after fetchAll, so rows counts the whole list, not just the first fetch.
        state.counters["rows"] = lines.recordCount();
        state.counters["rest_ms"] = rest;
    })->Unit(benchmark::kMillisecond);
    Register(kList, size, true, [size](benchmark::State &state) {
        UseDatabase(size);
        const StatementFilter f = monthFilter();
        BareStmt list(Handle(), kListSql);
        const QByteArray from = f.from.toUtf8(), to = f.to.toUtf8();
        for (auto _ : state) {
            // Binding "%" to both patterns matches every party.
            list.text(1, "%").text(2, "%").text(3, from).text(4, to).text(5, "出库单");
            benchmark::DoNotOptimize(list.readAll());
        }
    })->Unit(benchmark::kMillisecond);

    Register(
        kBatch, size, false,
        [size](benchmark::State &state) {
        UseDatabase(size);
        int customers = 0;
        const StatementFilter f = batchFilter(&customers);
        // The engine links pages by khmc; if the template fails to load, the benchmark ends with
        // the engine's error.
        ReportEngine engine;
        engine.SetLinkColumn(QStringLiteral("khmc"));
        if (!engine.LoadTemplate(statementTemplate())) {
            state.SkipWithError(engine.LastError().toStdString().c_str());
            return;
        }
        Query lines;
        // The lines are opened once, outside the loop, and each iteration stages from the same
        // open Query.
        OpenStatementLines(lines, f);
        int parties = 0;
        for (auto _ : state) {
            // Returns the number of parties staged; the value from the last iteration feeds the
            // counter.
            parties = FillStatementStaging(lines, f, QStringLiteral("宏达纺织"), QString(), QString());
            benchmark::DoNotOptimize(engine.BuildPages());
        }
        state.counters["parties"] = parties;
        state.counters["rows"] = lines.recordCount();
        // pages is the page count of the last BuildPages.
        state.counters["pages"] = static_cast<double>(engine.Pages().size());
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
    Register(
        kBatch, size, true,
        [size](benchmark::State &state) {
        UseDatabase(size);
        int customers = 0;
        const StatementFilter f = batchFilter(&customers);
        sqlite3 *db = Handle();
        // Appending '%' to the prefix makes it a like pattern; for example, prefix "AB" gives
        // "AB%".
        const QByteArray party = f.party.toUtf8() + '%', from = f.from.toUtf8(), to = f.to.toUtf8();
        BareStmt lines(db, "select djh,khmc,khdh,khdz,drq,jsr,spmc,spzjh,xhgg,dw,dj,sl,je,zdjh,sgdh,zd1,zd2,zd3,zd4,"
                           "zd5,zd6,zd7,zd8 from x_djmxb where (khmc like ?1 or khzjh like ?2 ) and drq>= ?3 and "
                           "drq<= ?4 and djlx= '出库单' order by djh ");
        BareStmt documents(db, "select khmc,khdh,khdz,jsr,drq,djh,sgdh from x_djhzb where (khmc like ?1 or khzjh like "
                               "?2 ) and drq>= ?3 and drq<= ?4 and djlx= '出库单' order by djh ");
        BareStmt lineSums(db, "select sum(je),sum(sl) from x_djmxb where khmc= ?1 and drq>= ?2 and drq<= ?3 and "
                              "djlx= '出库单'");
        BareStmt paidSums(db, "select sum(yfkje),sum(wfkje) from x_djhzb where khmc= ?1 and drq>= ?2 and drq<= ?3 "
                              "and djlx= '出库单'");
        BareStmt line(db, "insert into tb_mxb(djh,khmc,khzjh,khdh,khdz,drq,jsr,spmc,spzjh,xhgg,dw,dj,sl,je,jedx,zdjh,"
                          "bz,zd1,zd2,zd3,zd4,zd5,zd6,zd7,zd8) values(?1,?2,'',?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,"
                          "'',?14,?15,?16,?17,?18,?19,?20,?21,?22,?23)");
        BareStmt header(db, "insert into tb_khb(khmc,khdh,khdz,gsmc,jsr,drq,djh,gsdh,gsdz,zjedx,zdjh,zje,zsl,sgdh,ylk,"
                            "bcje,zbz) values(?1,?2,?3,'宏达纺织',?4,?5,?6,'','','','',?7,?8,?9,?10,?11,'')");
        for (auto _ : state) {
            // Each iteration empties and refills both staging tables inside one transaction.
            BareExec(db, "BEGIN IMMEDIATE");
            BareExec(db, "delete from tb_khb ");
            BareExec(db, "delete from tb_mxb ");
            lines.text(1, party).text(2, party).text(3, from).text(4, to);
            for (bool more = lines.first(); more; more = lines.nextRow()) {
                // Select column c goes to parameter c + 1, so the 23 columns fill ?1 to ?23 in
                // select order.
                for (int c = 0; c < 23; ++c)
                    line.text(c + 1, lines.columnText(c));
                line.run();
            }
            // Reset before the documents scan so that the next iteration's first() reruns the line
            // query.
            lines.reset();
            QSet<QByteArray> staged;
            documents.text(1, party).text(2, party).text(3, from).text(4, to);
            for (bool more = documents.first(); more; more = documents.nextRow()) {
                const QByteArray khmc = documents.columnText(0);
                // Documents arrive ordered by djh, so each party's header is built from its
                // lowest-numbered document and the later ones are skipped.
                if (staged.contains(khmc))
                    continue;
                staged.insert(khmc);
                lineSums.text(1, khmc).text(2, from).text(3, to);
                lineSums.first();
                // amount and weight come from x_djmxb and paid and owed from x_djhzb, each read
                // from the first row before the reset.
                const double amount = lineSums.columnNumber(0), weight = lineSums.columnNumber(1);
                lineSums.reset();
                paidSums.text(1, khmc).text(2, from).text(3, to);
                paidSums.first();
                const double paid = paidSums.columnNumber(0), owed = paidSums.columnNumber(1);
                paidSums.reset();
                header.text(1, khmc).text(2, documents.columnText(1)).text(3, documents.columnText(2));
                header.text(4, documents.columnText(3)).text(5, documents.columnText(4));
                header.text(6, documents.columnText(5)).number(7, amount).number(8, weight);
                header.text(9, documents.columnText(6)).number(10, paid).number(11, owed).run();
            }
            documents.reset();
            BareExec(db, "COMMIT");
        }
        // parties reports the customer count from batchFilter, not the number of headers staged.
        state.counters["parties"] = customers;
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
}

namespace {
const bool registered = AddBenchmarkGroup(130, RegisterStatementBenchmarks);
} // namespace

} // namespace bench
