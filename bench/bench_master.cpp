// The master-data page: opening the party and goods lists, their searches,
// and importing 10,000 goods rows from a worksheet, as the page and the
// import dialog do them.
#include "data/query.h"
#include "master/goods.h"
#include "master/import.h"
#include "master/parties.h"
#include "services/xlswriter.h"
#include "support/barestmt.h"
#include "support/benchdb.h"
#include "support/figures.h"

#include <QCoreApplication>
#include <chrono>

namespace bench {

namespace {

const QString kPartyList = QStringLiteral("party_list");
const QString kGoodsList = QStringLiteral("goods_list");
const QString kPartySearch = QStringLiteral("party_search");
const QString kGoodsSearch = QStringLiteral("goods_search");
const QString kImport = QStringLiteral("goods_import");
// Also the count the import run must report as imported, or that iteration is marked as an error.
constexpr int kImportRows = 10000;

using Clock = std::chrono::steady_clock;
// Seconds since start as a double, for SetIterationTime under manual timing.
double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// 10,000 goods rows of their own names (so the books' goods stay as they
// are), written once with the program's worksheet writer.
QString importFile()
{
    // Rewritten on every call; the import run and its floor each call it once before their loops.
    const QString path = DataDir() + QStringLiteral("/run/goods_import.xls");
    XlsHandle h = XlsOpen(path);
    const QStringList titles = {QStringLiteral("商品名称"), QStringLiteral("颜色"),     QStringLiteral("单位"),
                                QStringLiteral("销售单价"), QStringLiteral("进货单价"), QStringLiteral("库存数量")};
    // Row 0 holds the six titles; data fill rows 1 to 10,000.
    for (int c = 0; c < titles.size(); ++c)
        XlsWriteLabel(*h, 0, static_cast<quint16>(c), titles[c]);
    for (int r = 1; r <= kImportRows; ++r) {
        // Ten consecutive rows share a name (r / 10) and differ in colour (r % 10), so every name
        // and colour pair is unique. For example r = 1234 gives name 123 with colour 4, and r =
        // 10000 gives name 1000 with colour 0.
        XlsWriteLabel(*h, static_cast<quint16>(r), 0, QStringLiteral("导入涤棉布%1").arg(r / 10));
        XlsWriteLabel(*h, static_cast<quint16>(r), 1, QStringLiteral("色%1").arg(r % 10));
        XlsWriteLabel(*h, static_cast<quint16>(r), 2, QStringLiteral("米"));
        // Sale prices run from 10.5 to 16.5 in steps of 1, the purchase price is fixed at 8.25,
        // and stock is r % 300, so 0 to 299.
        XlsWriteNumber(*h, static_cast<quint16>(r), 3, 10.5 + r % 7);
        XlsWriteNumber(*h, static_cast<quint16>(r), 4, 8.25);
        XlsWriteNumber(*h, static_cast<quint16>(r), 5, r % 300);
    }
    // Closing finishes the file; ReadFirstSheet reads it only after this.
    XlsClose(h);
    return path;
}

// Deletes every goods and stock row whose name starts with the import prefix. Any book goods with
// that prefix would go too.
void removeImported()
{
    BareExec(Handle(), "delete from x_spmcb where spmc like '导入涤棉布%'");
    BareExec(Handle(), "delete from x_jxcb where spmc like '导入涤棉布%'");
}

// A list as its group opens it, on the group's own query.
void registerList(const QString &key, const QString &size, const std::function<void(Query &)> &open,
                  const char *floorSql)
{
    Register(key, size, false, [size, open](benchmark::State &state) {
        UseDatabase(size);
        Query list;
        for (auto _ : state)
            open(list);
    })->Unit(benchmark::kMillisecond);
    Register(key, size, true, [size, floorSql](benchmark::State &state) {
        UseDatabase(size);
        BareStmt s(Handle(), floorSql);
        // The goods floor's "?1 <> ''" takes this same bound text and is always true, so one loop
        // serves both floors.
        for (auto _ : state)
            benchmark::DoNotOptimize(s.text(1, "客户").readAll());
    })->Unit(benchmark::kMillisecond);
}

} // namespace

void RegisterMasterBenchmarks(const QString &size)
{
    AddFigure(TimeFigure(kPartyList, QStringLiteral("open the party list (customers)"), 50, 0,
                         QStringLiteral("OpenPartiesOfKind: every customer in iid order")));
    AddFigure(TimeFigure(kGoodsList, QStringLiteral("open the goods list"), 50, 0,
                         QStringLiteral("OpenAllGoods: every goods row in iid order")));
    AddFigure(TimeFigure(kPartySearch, QStringLiteral("party search (name anywhere)"), 10, 0,
                         QStringLiteral("SearchParties with a part of a name, both kinds")));
    AddFigure(TimeFigure(kGoodsSearch, QStringLiteral("goods search (name anywhere)"), 10, 0,
                         QStringLiteral("SearchGoods with a part of a name")));
    AddFigure(TimeFigure(kImport, QStringLiteral("import 10,000 goods rows"), 3000, 0,
                         QStringLiteral("ReadFirstSheet + ImportGoods of a BIFF2 sheet, the progress told every row "
                                        "and events processed every 100; floor: the same statements bare, one "
                                        "transaction")));

    registerList(
        kPartyList, size, [](Query &list) { OpenPartiesOfKind(list, PartyKind(true)); },
        "select * from x_khmcb where bz= ?1  order by iid ");
    // Runs OpenAllGoods on the shared Query; its floor statement reads every goods row in iid
    // order.
    registerList(
        kGoodsList, size, [](Query &list) { OpenAllGoods(list); },
        "select * from x_spmcb where ?1 <> '' order by iid ");

    Register(kPartySearch, size, false, [size](benchmark::State &state) {
        UseDatabase(size);
        const QStringList &typed = CurrentSamples().partyTyped;
        Query list;
        // Typed texts cycle by n modulo the list size, so a run averages over short and long
        // results.
        qint64 n = 0;
        for (auto _ : state)
            SearchParties(list, typed[static_cast<int>(n++ % typed.size())], QString(), QString());
    })->Unit(benchmark::kMillisecond);
    Register(kPartySearch, size, true, [size](benchmark::State &state) {
        UseDatabase(size);
        const QStringList &typed = CurrentSamples().partyTyped;
        // Wrapped in % on both sides, the typed text may match anywhere in the name.
        BareStmt s(Handle(), "select * from x_khmcb where khmc like ?1     order by iid ");
        qint64 n = 0;
        for (auto _ : state)
            benchmark::DoNotOptimize(
                s.text(1, '%' + typed[static_cast<int>(n++ % typed.size())].toUtf8() + '%').readAll());
    })->Unit(benchmark::kMillisecond);

    Register(kGoodsSearch, size, false, [size](benchmark::State &state) {
        UseDatabase(size);
        const QStringList &typed = CurrentSamples().goodsTyped;
        Query list;
        qint64 n = 0;
        for (auto _ : state)
            SearchGoods(list, typed[static_cast<int>(n++ % typed.size())], QString());
    })->Unit(benchmark::kMillisecond);
    Register(kGoodsSearch, size, true, [size](benchmark::State &state) {
        UseDatabase(size);
        const QStringList &typed = CurrentSamples().goodsTyped;
        // The goods floor binds the same %text% pattern, applied only to spmc.
        BareStmt s(Handle(), "select * from x_spmcb where spmc like ?1   order by iid");
        qint64 n = 0;
        for (auto _ : state)
            benchmark::DoNotOptimize(
                s.text(1, '%' + typed[static_cast<int>(n++ % typed.size())].toUtf8() + '%').readAll());
    })->Unit(benchmark::kMillisecond);

    // The timed span includes ReadFirstSheet, so reading the file counts in the figure.
    Register(
        kImport, size, false,
        [size](benchmark::State &state) {
        UseDatabase(size);
        const QString path = importFile();
        qint64 moves = 0;
        for (auto _ : state) {
            const auto start = Clock::now();
            // Counts every progress call in moves and processes events when done is a multiple of
            // 100 or the last row. With 10,000 rows that is 100 calls, the last one coinciding
            // with the final hundred.
            const ImportResult r = ImportGoods(ReadFirstSheet(path), [&moves](int done, int total) {
                ++moves;
                if (done % 100 == 0 || done == total)
                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
            state.SetIterationTime(seconds(start));
            if (r.imported != kImportRows)
                state.SkipWithError("not every row was imported");
        }
        // Imported rows are removed only after the loop, so iterations after the first import
        // pairs already present.
        removeImported();
        // Reported as progress calls per iteration; max keeps a zero count from dividing by zero.
        state.counters["moves"] =
            benchmark::Counter(static_cast<double>(moves) / std::max<qint64>(1, state.iterations()));
        })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
    Register(
        kImport, size, true,
        [size](benchmark::State &state) {
        UseDatabase(size);
        // The sheet is read once outside the timing, unlike the import run, which reads it in
        // every iteration.
        const SheetRows sheet = ReadFirstSheet(importFile());
        BareStmt del(Handle(), "delete from x_spmcb where spmc= ?1 and xhgg= ?2   ");
        BareStmt delStock(Handle(), "delete from x_jxcb where spmc= ?1 and xhgg= ?2    ");
        BareStmt insert(Handle(), "insert into x_spmcb(spmc,xhgg,dw,dj,pyzjh,jx,jhdj) values(?1,?2,?3,?4,?5,'',?6)");
        BareStmt insertStock(Handle(), "insert into x_jxcb(spmc,xhgg,dw,jx,sl,je) values(?1,?2,?3,'',?4,0)");
        for (auto _ : state) {
            const auto start = Clock::now();
            BareExec(Handle(), "BEGIN IMMEDIATE");
            // Starts at 1 to skip the title row.
            for (size_t r = 1; r < sheet.rows.size(); ++r) {
                const QStringList &row = sheet.rows[r];
                const QByteArray spmc = row[0].toUtf8(), xhgg = row[1].toUtf8(), dw = row[2].toUtf8();
                // Deleting each pair before inserting it lets repeated iterations replace the rows
                // instead of adding duplicates.
                del.text(1, spmc).text(2, xhgg).run();
                delStock.text(1, spmc).text(2, xhgg).run();
                insert.text(1, spmc).text(2, xhgg).text(3, dw).number(4, row[3].toDouble()).text(5, "drmb");
                insert.number(6, row[4].toDouble()).run();
                insertStock.text(1, spmc).text(2, xhgg).text(3, dw).number(4, row[5].toDouble()).run();
            }
            // All 10,000 rows go into one transaction, against the import run's own way of
            // committing.
            BareExec(Handle(), "COMMIT");
            state.SetIterationTime(seconds(start));
        }
        removeImported();
        })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
}

namespace {
const bool registered = AddBenchmarkGroup(90, RegisterMasterBenchmarks);
} // namespace

} // namespace bench
