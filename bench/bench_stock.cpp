// The stock page: "查询" with the status of every stock row recomputed and
// stored (one commit), the list filtered by status or name, and the batch
// limits of the limits dialog over every stock row (one commit).
#include "data/datamod.h"
#include "stock/stock.h"
#include "stock/stocklimits.h"
#include "support/barestmt.h"
#include "support/benchdb.h"
#include "support/figures.h"

namespace bench {

namespace {

// Times the stock page against bare SQLite floors: the status rewrite with the unfiltered list,
// the list by status or name, the list by name, and batch limits over every row. All keys but
// kQueryAll are registered twice, with false for the page's own functions and true for a floor
// that prepares the same statements once on the raw handle and rebinds them each iteration. Setup
// such as prepareStock runs before each timing loop, and some steps that only restore state, like
// clearing statuses or reopening the limits list, sit between PauseTiming and ResumeTiming.
const QString kQuery = QStringLiteral("stock_query");
const QString kQueryAll = QStringLiteral("stock_query_all");
const QString kFilter = QStringLiteral("stock_filter");
const QString kByName = QStringLiteral("stock_by_name");
const QString kLimits = QStringLiteral("stock_limits");

// The list as the page runs it: without and with the status condition.
#define STOCK_LIST_SQL                                                                                                 \
    "select x_spmcb.spmc,x_spmcb.xhgg,x_spmcb.dw,x_jxcb.sl,round(x_spmcb.jhdj*x_jxcb.sl, 2) as kcje2,sx,xx,zt,"        \
    "x_jxcb.iid,x_jxcb.zd1,x_jxcb.zd2,x_jxcb.zd3,x_jxcb.zd4,x_jxcb.zd5,x_jxcb.zd6,x_jxcb.zd7,x_jxcb.zd8 from "         \
    "x_jxcb,x_spmcb where x_jxcb.spmc=x_spmcb.spmc and x_jxcb.xhgg=x_spmcb.xhgg and x_spmcb.spmc like ?1 "
// All three lists join x_jxcb to x_spmcb on both spmc and xhgg and filter the name with LIKE ?1;
// binding ?1 to "%" lists every row, and each variant sorts by name under the GBK collation.
const char *const kListSql = STOCK_LIST_SQL "order by x_spmcb.spmc collate GBK ";
// Adds the stored status as ?2, the way the status filter narrows the list.
const char *const kListByStatusSql = STOCK_LIST_SQL "and zt= ?2 order by x_spmcb.spmc collate GBK ";
// Keeps the LIKE and adds the half-open range ?2 <= spmc < ?3; the floors bind the typed prefix as
// the low bound and the prefix followed by U+10FFFF as the high one, so the range brackets the
// names that start with that prefix.
const char *const kListByNameSql =
    STOCK_LIST_SQL "and x_spmcb.spmc >= ?2 and x_spmcb.spmc < ?3 order by x_spmcb.spmc collate GBK ";
#undef STOCK_LIST_SQL
// Stored statuses forgotten, so that the query rewrites them (the page
// skips rows whose stored status still fits): every row, or one in a hundred
// (a day's postings between two queries).
void forgetStatuses(bool all)
{
    // iid % 100 = 7 picks ids such as 7, 107 and 207, so about one row in a hundred of a densely
    // numbered table; the callers run this while timing is paused.
    BareExec(Handle(), all ? "update x_jxcb set zt=null" : "update x_jxcb set zt=null where iid % 100 = 7");
}

// The statuses as the generated stock gives them, with limits on a third
// of the rows so that all three statuses occur.
void prepareStock()
{
    // For every third row the limits are set ten above and ten below the quantity, e.g. sl 50
    // gives sx 60 and xx 40, which bareStatus files under 正常; the other rows keep the limits the
    // generated stock gave them.
    BareExec(Handle(), "update x_jxcb set sx=sl+10, xx=sl-10 where iid % 3 = 0");
    // Stores the statuses once, so the timed queries start from a table where only the rows
    // cleared by forgetStatuses are stale.
    RewriteStockStatuses();
}

// Total stock rows, reported as the rows counter of the query and limits benchmarks.
int stockRows()
{
    Query q(&DemoDM->democnn);
    q.add(QStringLiteral("select count(*) as n from x_jxcb"));
    q.open();
    return static_cast<int>(q.integer(QStringLiteral("n")));
}

// Status by rule, bare: the floor of the rewrite.
const char *bareStatus(double sl, double sx, double xx)
{
    // Over the upper limit is tested first, then at or under the lower one, else the middle
    // status; e.g. sl 120 with sx 100 gives 过量, sl 5 with xx 5 gives 不足, sl 50 between them gives
    // 正常. The results are string literals, so the pointers stay valid after the call.
    return sl > sx ? "过量" : (sl <= xx ? "不足" : "正常");
}

} // namespace

void RegisterStockBenchmarks(const QString &size)
{
    AddFigure(TimeFigure(kQuery, QStringLiteral("stock page query (1% of statuses changed)"), 150, 0,
                         QStringLiteral("RewriteStockStatuses (one commit) + OpenStockList + SumStockList, no "
                                        "filter, the stored status of one row in a hundred cleared before (rows = "
                                        "stock rows)")));
    AddFigure(TimeFigure(kQueryAll, QStringLiteral("stock page query, every status rewritten"), 0, 0,
                         QStringLiteral("the same with every stored status cleared before (the first query after "
                                        "limits were set on every row outside the program)"),
                         kQuery));
    AddFigure(TimeFigure(kFilter, QStringLiteral("stock list by status or name"), 30, 0,
                         QStringLiteral("OpenStockList + SumStockList, alternately status 不足 and a two-character "
                                        "name prefix (rows = mean rows listed)")));
    AddFigure(TimeFigure(kByName, QStringLiteral("stock list by name"), 10, 0,
                         QStringLiteral("OpenStockList + SumStockList with a two-character name prefix (rows = rows "
                                        "listed)")));
    AddFigure(TimeFigure(kLimits, QStringLiteral("batch limits over every stock row"), 200, 0,
                         QStringLiteral("SetLimitsOfListedRows on the limits list of all rows (one commit) and the "
                                        "list opened again (rows = stock rows)")));

    // Registers the page query twice with one body, differing only in whether forgetStatuses
    // clears every stored status or one in a hundred before each iteration.
    for (const bool all : {false, true}) {
        const QString key = all ? kQueryAll : kQuery;
        Register(
            key, size, false,
            [size, all](benchmark::State &state) {
            UseDatabase(size);
            Query qtj; // the stock page's list
            // Runs once before the loop; qtj is reused by every iteration and closed only after
            // them.
            prepareStock();
            for (auto _ : state) {
                state.PauseTiming();
                forgetStatuses(all);
                state.ResumeTiming();
                // The timed work: the rewrite commits, then the unfiltered list is opened and
                // summed.
                RewriteStockStatuses();
                OpenStockList(qtj, StockFilter());
                benchmark::DoNotOptimize(SumStockList(qtj));
            }
            // Counted after the loop, so the count query stays out of the measured time.
            state.counters["rows"] = stockRows();
            qtj.close();
            })
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly(true);
    }
    Register(
        kQuery, size, true,
        [size](benchmark::State &state) {
        UseDatabase(size);
        prepareStock();
        sqlite3 *db = Handle();
        // Ordered by iid so the floor walks the rows in one fixed order; the update writes a
        // single status by iid.
        BareStmt rows(db, "select iid, sl, sx, xx, zt from x_jxcb order by iid");
        BareStmt update(db, "update x_jxcb set zt= ?1 where iid= ?2");
        BareStmt list(db, kListSql);
        for (auto _ : state) {
            state.PauseTiming();
            forgetStatuses(false);
            state.ResumeTiming();
            BareExec(db, "BEGIN IMMEDIATE");
            // Changed statuses are gathered first and written only after the read has finished and
            // the select is reset, so no update runs while the select is still stepping over
            // x_jxcb.
            std::vector<std::pair<qint64, const char *>> statuses;
            for (bool more = rows.first(); more; more = rows.nextRow()) {
                const char *status = bareStatus(rows.columnNumber(1), rows.columnNumber(2), rows.columnNumber(3));
                // Rows whose stored status already equals the computed one are left alone, so only
                // the rows cleared beforehand get written.
                if (rows.columnText(4) != status)
                    statuses.emplace_back(rows.columnInteger(0), status);
            }
            rows.reset();
            for (const auto &[iid, status] : statuses)
                update.text(1, status).integer(2, iid).run();
            BareExec(db, "COMMIT");
            // Binding "%" to the name pattern lists every row, as the unfiltered page does.
            list.text(1, "%");
            benchmark::DoNotOptimize(list.readAll());
        }
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);

    Register(kFilter, size, false, [size](benchmark::State &state) {
        UseDatabase(size);
        Query qtj; // the stock page's list
        prepareStock();
        // The name filter is the first two characters of the first sample goods in stock;
        // goodsInStock must not be empty for front() to be valid.
        const QString prefix = CurrentSamples().goodsInStock.front().spmc.left(2);
        qint64 rows = 0, n = 0;
        for (auto _ : state) {
            StockFilter filter;
            // Even iterations filter by status 不足 and odd ones by the name prefix, so the first
            // iteration is a status filter and the two alternate evenly.
            if (n++ % 2 == 0)
                filter.status = StatusFilter::Short;
            else
                filter.name = prefix;
            OpenStockList(qtj, filter);
            rows += qtj.recordCount();
            benchmark::DoNotOptimize(SumStockList(qtj));
        }
        // Mean rows listed per iteration; max(1, n) keeps the division defined when the loop ran
        // zero times.
        state.counters["rows"] = benchmark::Counter(static_cast<double>(rows) / std::max<qint64>(1, n));
        qtj.close();
    })->Unit(benchmark::kMillisecond);
    Register(kFilter, size, true, [size](benchmark::State &state) {
        UseDatabase(size);
        prepareStock();
        const QString typed = CurrentSamples().goodsInStock.front().spmc.left(2);
        const QByteArray prefix = typed.toUtf8() + '%', low = typed.toUtf8(),
                         high = (typed + QString::fromUcs4(U"\U0010FFFF")).toUtf8();
        BareStmt byName(Handle(), kListByNameSql), byStatus(Handle(), kListByStatusSql);
        qint64 n = 0;
        for (auto _ : state) {
            // Same alternation as the page run: even iterations list by status with "%" for every
            // name, odd ones by name.
            if (n++ % 2 == 0) {
                byStatus.text(1, "%").text(2, "不足");
                benchmark::DoNotOptimize(byStatus.readAll());
            } else {
                byName.text(1, prefix).text(2, low).text(3, high);
                benchmark::DoNotOptimize(byName.readAll());
            }
        }
    })->Unit(benchmark::kMillisecond);

    Register(kByName, size, false, [size](benchmark::State &state) {
        UseDatabase(size);
        Query qtj; // the stock page's list
        prepareStock();
        StockFilter filter;
        filter.name = CurrentSamples().goodsInStock.front().spmc.left(2);
        for (auto _ : state) {
            OpenStockList(qtj, filter);
            benchmark::DoNotOptimize(SumStockList(qtj));
        }
        // The count of the list as last opened, the same in every iteration since the filter never
        // changes.
        state.counters["rows"] = qtj.recordCount();
        qtj.close();
    })->Unit(benchmark::kMillisecond);
    Register(kByName, size, true, [size](benchmark::State &state) {
        UseDatabase(size);
        prepareStock();
        const QString typed = CurrentSamples().goodsInStock.front().spmc.left(2);
        const QByteArray prefix = typed.toUtf8() + '%', low = typed.toUtf8(),
                         high = (typed + QString::fromUcs4(U"\U0010FFFF")).toUtf8();
        BareStmt byName(Handle(), kListByNameSql);
        for (auto _ : state) {
            byName.text(1, prefix).text(2, low).text(3, high);
            benchmark::DoNotOptimize(byName.readAll());
        }
    })->Unit(benchmark::kMillisecond);

    Register(
        kLimits, size, false,
        [size](benchmark::State &state) {
        UseDatabase(size);
        Query qtj; // the stock page's list
        // The upper limit rises by one each iteration, e.g. 100, 101, 102, so every iteration
        // writes values that differ from those already stored.
        double upper = 100;
        for (auto _ : state) {
            state.PauseTiming();
            // Reopening the limits list with an empty text is setup and stays out of the timing;
            // only the batch write is measured.
            OpenLimitsList(qtj, QString());
            state.ResumeTiming();
            SetLimitsOfListedRows(qtj, {upper, 5});
            upper += 1;
        }
        state.counters["rows"] = stockRows();
        qtj.close();
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
    Register(
        kLimits, size, true,
        [size](benchmark::State &state) {
        UseDatabase(size);
        sqlite3 *db = Handle();
        // Ids and quantities are read once before the loop; the updates change only sx, xx and zt,
        // so the quantities read here stay current.
        BareStmt rows(db, "select iid, sl from x_jxcb");
        BareStmt update(db, "update x_jxcb set sx= ?1,xx= ?2 ,zt= ?3 where iid= ?4 ");
        BareStmt list(db, "select * from x_jxcb where spmc like '%' or xhgg like '%' order by spmc collate GBK ,xhgg "
                          "collate GBK ");
        std::vector<std::pair<qint64, double>> listed;
        for (bool more = rows.first(); more; more = rows.nextRow())
            listed.emplace_back(rows.columnInteger(0), rows.columnNumber(1));
        rows.reset();
        double upper = 100;
        for (auto _ : state) {
            BareExec(db, "BEGIN IMMEDIATE");
            for (const auto &[iid, sl] : listed)
                update.number(1, upper).number(2, 5).text(3, bareStatus(sl, upper, 5)).integer(4, iid).run();
            BareExec(db, "COMMIT");
            // The list is read again after the commit; LIKE '%' on both spmc and xhgg keeps every
            // row.
            benchmark::DoNotOptimize(list.readAll());
            upper += 1;
        }
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
}

namespace {
// The static initialiser calls AddBenchmarkGroup when the program loads, handing it
// RegisterStockBenchmarks.
const bool registered = AddBenchmarkGroup(120, RegisterStockBenchmarks);
} // namespace

} // namespace bench
