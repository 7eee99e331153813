// Adding a line on the entry page: the stock test, the work line, the
// party's phone and address, and the remembered price, in one commit; and
// the same with the re-reads the page makes after each line (totals, the
// work lines, the staff and unit lists).
#include "data/query.h"
#include "data/textforms.h"
#include "documents/lineentry.h"
#include "services/clock.h"
#include "services/numbers.h"
#include "support/barestmt.h"
#include "support/benchdb.h"
#include "support/figures.h"

#include <chrono>

namespace bench {

namespace {

const QString kAdd = QStringLiteral("add_line");
const QString kAddPage = QStringLiteral("add_line_page");
const QString kCommit = QStringLiteral("commit");

// The n-th line of the run: a customer and goods in stock from the samples.
struct LineCase {
    DocumentHeader header;
    LineTexts line;
};

// Customers cycle one per line and goods step by seven, both wrapped by their sample list sizes,
// so both lists must be non-empty. With 40 customers and 100 goods in stock, n = 15 takes customer
// 15 and goods 105 % 100 = 5.
LineCase lineCase(qint64 n, const QString &number)
{
    const Samples &s = CurrentSamples();
    const PartyRow &p = s.customers[static_cast<std::size_t>(n % static_cast<qint64>(s.customers.size()))];
    const GoodsRow &g = s.goodsInStock[static_cast<std::size_t>(n * 7 % static_cast<qint64>(s.goodsInStock.size()))];
    LineCase c;
    // Every line of a run carries the same number, so all of them land under one document number.
    c.header.drq = DateToText(Today());
    c.header.djh = number;
    c.header.khmc = p.khmc;
    c.header.khdh = p.khdh;
    c.header.khdz = p.khdz;
    c.header.jsr = QStringLiteral("张敏");
    c.header.ywy = QStringLiteral("王强");
    c.header.kind = DocumentKind::Outbound;
    c.line.spmc = g.spmc;
    c.line.xhgg = g.xhgg;
    c.line.dw = g.dw;
    c.line.dj = FormatGeneral(g.dj);
    // Each line weighs 76.5 in three pieces (25.5 + 26 + 25 = 76.5). So ts is 3, mx joins the
    // pieces with semicolons and zd[0..2] hold them one by one.
    c.line.sl = QStringLiteral("76.5");
    // The amount is the price times the same 76.5, e.g. a price of 12 gives 918.
    c.line.je = FormatGeneral(g.dj * 76.5);
    c.line.zkl = QStringLiteral("1");
    c.line.zkdj = c.line.dj;
    c.line.dgtcje = QStringLiteral("0");
    c.line.tcje = QStringLiteral("0");
    c.line.ts = QStringLiteral("3");
    c.line.mx = QStringLiteral("25.5;26;25;");
    c.line.zd[0] = QStringLiteral("25.5");
    c.line.zd[1] = QStringLiteral("26");
    c.line.zd[2] = QStringLiteral("25");
    return c;
}

using Clock = std::chrono::steady_clock;
// Seconds since from as a double, the unit SetIterationTime takes under manual timing.
double seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Times one AddWorkLine per iteration and, when withPage, the page's re-reads after it. Each
// iteration sets its own time, so building the case and emptying the table stay outside the
// figure.
void addLines(benchmark::State &state, const QString &size, bool withPage)
{
    UseDatabase(size);
    // Starts from an empty work table, so the first document holds no lines left by an earlier
    // run.
    EmptyWorkTable();
    // Drawn once for the whole run; lines after an emptying reuse the same number.
    const QString number = NextOutboundDocumentNo();
    const EntryOptions options{true, true};
    // Kept across iterations and refilled each time, as the page refreshes its list.
    Query qsplsb; // the page's work-line list
    qint64 n = 0;
    for (auto _ : state) {
        // At n = 49, 99, 149 … the table is emptied before the line is added and before start is
        // read. The first document holds 49 lines (0 to 48) and each later one holds 50 (49 to 98,
        // and so on).
        if (n % 50 == 49)
            EmptyWorkTable(); // a new document after fifty lines (not timed)
        const LineCase c = lineCase(n++, number);
        const auto start = Clock::now();
        AddWorkLine(c.header, c.line, options);
        if (withPage) {
            benchmark::DoNotOptimize(ReadWorkTotals());
            // Closed, cleared and given its statement again before opening, so the list includes
            // the line just added; last moves to the newest line.
            qsplsb.close();
            qsplsb.clear();
            qsplsb.add(QStringLiteral("select * from x_djmxlsb order by iid "));
            qsplsb.open();
            qsplsb.last();
            benchmark::DoNotOptimize(StaffNameList());
            benchmark::DoNotOptimize(GoodsUnits());
        }
        // Only the span from start is reported, which is why the registrations ask for
        // UseManualTime.
        state.SetIterationTime(seconds(start));
    }
    // One more line, number n, is added outside the timing only to count the statements
    // AddWorkLine runs. The table is then emptied so the next run starts clean.
    const LineCase c = lineCase(n, number);
    state.counters["stmts"] = CountStatements([&] { AddWorkLine(c.header, c.line, options); });
    EmptyWorkTable();
}

// The floor under the add_line figure: the same work through the bare library. It reads stock and
// goods, inserts the work line, counts and updates the party and replaces the remembered price,
// with one BEGIN IMMEDIATE … COMMIT per line.
void addLinesFloor(benchmark::State &state, const QString &size)
{
    UseDatabase(size);
    EmptyWorkTable();
    sqlite3 *db = Handle();
    const QString number = NextOutboundDocumentNo();
    // Prepared once outside the loop; each iteration only binds and runs them.
    BareStmt stock(db, "select * from x_jxcb where spmc= ?1 and xhgg= ?2  ");
    BareStmt goods(db, "select * from x_spmcb where spmc= ?1 and xhgg= ?2  ");
    // Twenty-three parameters are bound; the remaining columns take fixed literals or null.
    BareStmt insert(db,
                    "insert into x_djmxlsb(djh,khmc,khzjh,khdh,khdz,drq,jsr,spmc,spzjh,xhgg,dw,dj,sl,je,ylk,ywy,sccj,"
                    "jx,ph,zl,yxrq,djlx,bz,jhdj,zkl,zkdj,dgtcje,tcje,sgdh,zd1,zd2,zd3,zd4,zd5,zd6,zd7,zd8,zd9,zd10,"
                    "ts,mx) values(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,'',?15,'','','','',null,?16,'',?17,"
                    "1,?18,0,0,'',?19,?20,?21,0,0,0,0,0,0,0,?22,?23)");
    BareStmt count(db, "select count(*) as expr1001 from x_khmcb where khmc= ?1 and bz= ?2  ");
    BareStmt party(db, " update x_khmcb set khdh= ?1,khdz= ?2 where khmc= ?3 and bz= ?4 ");
    BareStmt forget(db, "delete from x_khdjb where khmc= ?1 and spmc= ?2 and xhgg= ?3 and bz= ?4 ");
    BareStmt remember(db, "insert into x_khdjb(khmc,spmc,xhgg,xsdj,bz) values(?1,?2,?3,?4,?5)");
    qint64 n = 0;
    for (auto _ : state) {
        if (n % 50 == 49)
            EmptyWorkTable();
        const LineCase c = lineCase(n++, number);
        const QByteArray khmc = c.header.khmc.toUtf8(), spmc = c.line.spmc.toUtf8(), xhgg = c.line.xhgg.toUtf8();
        const double dj = c.line.dj.toDouble();
        const auto start = Clock::now();
        // IMMEDIATE takes the write lock at the start, so every read and write of the line falls
        // in one commit.
        BareExec(db, "BEGIN IMMEDIATE");
        stock.text(1, spmc).text(2, xhgg);
        stock.readAll();
        goods.text(1, spmc).text(2, xhgg);
        double jhdj = 0;
        // Column 5 of the goods row becomes jhdj; with no matching row it stays 0. reset lets the
        // statement be bound again on the next line.
        if (goods.first())
            jhdj = goods.columnNumber(5);
        goods.reset();
        insert.text(1, c.header.djh.toUtf8()).text(2, khmc).text(3, "").text(4, c.header.khdh.toUtf8());
        insert.text(5, c.header.khdz.toUtf8()).text(6, c.header.drq.toUtf8()).text(7, c.header.jsr.toUtf8());
        insert.text(8, spmc).text(9, "").text(10, xhgg).text(11, c.line.dw.toUtf8()).number(12, dj);
        insert.number(13, 76.5).number(14, dj * 76.5).text(15, c.header.ywy.toUtf8()).text(16, "出库单");
        insert.number(17, jhdj).number(18, dj).number(19, 25.5).number(20, 26).number(21, 25).number(22, 3);
        insert.text(23, c.line.mx.toUtf8()).run();
        count.text(1, khmc).text(2, "客户");
        count.readAll();
        party.text(1, c.header.khdh.toUtf8()).text(2, c.header.khdz.toUtf8()).text(3, khmc).text(4, "客户").run();
        // The old price row of this party, goods and kind is deleted before the new one is
        // inserted, so the pair ends with only the newest price.
        forget.text(1, khmc).text(2, spmc).text(3, xhgg).text(4, "销售单").run();
        remember.text(1, khmc).text(2, spmc).text(3, xhgg).number(4, dj).text(5, "销售单").run();
        BareExec(db, "COMMIT");
        state.SetIterationTime(seconds(start));
    }
    // Leaves the work table empty for the runs that follow.
    EmptyWorkTable();
}

} // namespace

void RegisterLineBenchmarks(const QString &size)
{
    AddFigure(
        TimeFigure(kCommit, QStringLiteral("one commit of a one-row write (disk sync)"), 0, 0,
                   QStringLiteral("bare BEGIN IMMEDIATE, one update, COMMIT in the program's write-ahead log with "
                                  "synchronous=FULL: what every write action pays at least")));
    // A bare commit cost: the update sets a column to its own value on row 1, which changes
    // nothing but still writes and commits.
    Register(
        kCommit, size, false,
        [size](benchmark::State &state) {
        UseDatabase(size);
        sqlite3 *db = Handle();
        BareStmt touch(db, "update x_zyb set zymc=zymc where iid=1");
        for (auto _ : state) {
            BareExec(db, "BEGIN IMMEDIATE");
            touch.run();
            BareExec(db, "COMMIT");
        }
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);

    AddFigure(
        TimeFigure(kAdd, QStringLiteral("add a line (stock test, party, price)"), 5.0, 0,
                   QStringLiteral("AddWorkLine, outbound, stock check and price memory on, one commit per line")));
    AddFigure(TimeFigure(kAddPage, QStringLiteral("add a line + the page's re-reads"), 5.0, 0,
                         QStringLiteral("AddWorkLine, then totals, work lines, staff names and units (GoodsUnits)"),
                         kAdd));

    // Both the AddWorkLine run and its bare floor register under kAdd, told apart by the flag;
    // add_line_page passes kAdd as its figure's last argument.
    Register(kAdd, size, false, [size](benchmark::State &state) { addLines(state, size, false); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
    Register(kAdd, size, true, [size](benchmark::State &state) { addLinesFloor(state, size); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
    Register(kAddPage, size, false, [size](benchmark::State &state) { addLines(state, size, true); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
}

namespace {
// Initialising this namespace-scope constant runs AddBenchmarkGroup when the program loads, before
// main.
const bool registered = AddBenchmarkGroup(30, RegisterLineBenchmarks);
} // namespace

} // namespace bench
