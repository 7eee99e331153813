// The lookups of the entry page: parties by the start of their name or
// code, goods (with a stock row) by any part of their name, code or colour.
// Each run cycles through typed texts taken from the database, so the
// figures are the mean over short and long result lists.
#include "data/query.h"
#include "documents/lineentry.h"
#include "support/barestmt.h"
#include "support/benchdb.h"
#include "support/figures.h"

#include "data/tglobal.h"

namespace bench {

namespace {

const QString kParty = QStringLiteral("party_lookup");
const QString kGoods = QStringLiteral("goods_lookup");

// The statements of the lookups, as the entry page runs them.
const char *const kPartySql =
    "select * from x_khmcb where (khmc like ?1 or pyzjh like ?2) and bz= ?3 order by khmc collate GBK ";
// The goods lookup: three patterns on every goods row, the matches sorted
// in the Chinese (GBK) order after the scan.
const char *const kGoodsSql =
    "select x_spmcb.dgtcje,  x_spmcb.jx,x_spmcb.pyzjh,x_spmcb.spmc,x_spmcb.xhgg,x_spmcb.dw,x_spmcb.dj,x_jxcb.sl,"
    "x_spmcb.jhdj,x_jxcb.zd1,x_jxcb.zd2,x_jxcb.zd3,x_jxcb.zd4,x_jxcb.zd5,x_jxcb.zd6,x_jxcb.zd7,x_jxcb.zd8      "
    " from x_spmcb,x_jxcb where x_spmcb.spmc=x_jxcb.spmc and  x_spmcb.xhgg=x_jxcb.xhgg and  (x_spmcb.spmc like "
    "?1 or x_spmcb.pyzjh like ?2 or x_spmcb.xhgg like ?3)  order by x_spmcb.spmc collate GBK ,x_spmcb.xhgg collate GBK ";

} // namespace

void RegisterLookupBenchmarks(const QString &size)
{
    AddFigure(TimeFigure(kParty, QStringLiteral("party lookup (start of name or code)"), 5.0, 0,
                         QStringLiteral("FindParties on customers; rows = mean rows found per lookup")));
    AddFigure(TimeFigure(kGoods, QStringLiteral("goods lookup (any part of name/code/colour)"), 1.0, 0,
                         QStringLiteral("FindGoodsInStock with %text%: the goods index in memory, then each match's "
                                        "goods and stock rows by key; rows = mean rows found per lookup; floor = the "
                                        "LIKE search over the goods table")));

    Register(kParty, size, false, [size](benchmark::State &state) {
        UseDatabase(size);
        const QStringList &typed = CurrentSamples().partyTyped;
        Query qdckh;
        qint64 rows = 0, n = 0;
        for (auto _ : state) {
            FindParties(qdckh, typed[static_cast<int>(n++ % typed.size())], true);
            rows += qdckh.recordCount();
        }
        state.counters["rows"] = benchmark::Counter(static_cast<double>(rows) / std::max<qint64>(1, n));
    })->Unit(benchmark::kMillisecond);
    Register(kParty, size, true, [size](benchmark::State &state) {
        UseDatabase(size);
        const QStringList &typed = CurrentSamples().partyTyped;
        BareStmt s(Handle(), kPartySql);
        qint64 n = 0;
        for (auto _ : state) {
            const QByteArray pattern = typed[static_cast<int>(n++ % typed.size())].toUtf8() + '%';
            s.text(1, pattern).text(2, pattern).text(3, "客户");
            benchmark::DoNotOptimize(s.readAll());
        }
    })->Unit(benchmark::kMillisecond);

    Register(kGoods, size, false, [size](benchmark::State &state) {
        UseDatabase(size);
        const QStringList &typed = CurrentSamples().goodsTyped;
        Query qdcsp;
        qint64 rows = 0, n = 0;
        for (auto _ : state) {
            FindGoodsInStock(qdcsp, QLatin1Char('%') + typed[static_cast<int>(n++ % typed.size())] + '%');
            rows += qdcsp.recordCount();
        }
        state.counters["rows"] = benchmark::Counter(static_cast<double>(rows) / std::max<qint64>(1, n));
    })->Unit(benchmark::kMillisecond);
    Register(kGoods, size, true, [size](benchmark::State &state) {
        UseDatabase(size);
        const QStringList &typed = CurrentSamples().goodsTyped;
        BareStmt s(Handle(), kGoodsSql);
        qint64 n = 0;
        for (auto _ : state) {
            const QByteArray pattern = '%' + typed[static_cast<int>(n++ % typed.size())].toUtf8() + '%';
            s.text(1, pattern).text(2, pattern).text(3, pattern);
            benchmark::DoNotOptimize(s.readAll());
        }
    })->Unit(benchmark::kMillisecond);
}

namespace {
const bool registered = AddBenchmarkGroup(20, RegisterLookupBenchmarks);
} // namespace

} // namespace bench
