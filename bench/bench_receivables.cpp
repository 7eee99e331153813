// The receivables and payables pages: the per-party owed sums of all
// parties (list and grand total), and one party's settlement details over
// the whole books. The floors run the same statements with bare SQLite.
#include "accounts/receivables.h"
#include "data/query.h"
#include "support/barestmt.h"
#include "support/benchdb.h"
#include "support/figures.h"

namespace bench {

namespace {

// Registers three figures, each with a program variant that calls the accounts functions through
// Query and a variant, registered with true, that runs comparable SQL through BareStmt on the
// shared handle. owedSums builds the owed-sum pair for either side and binds match-all patterns.
// The settlements pair walks the sample customers in turn, one per iteration, so each timed call
// queries a different party. The counters report row counts read after the loop or accumulated
// across it.
const QString kReceivables = QStringLiteral("receivables_all");
const QString kPayables = QStringLiteral("payables_all");
const QString kSettlements = QStringLiteral("settlements_party");

// Statement texts for the bare variants; ?1 and ?2 are like patterns, so binding "%" to both
// matches every party.
const char *const kOwedListSql =
    "select khmc ,round(sum(wfkje), 2) as wfkje  from x_djhzb where (khmc like ?1 or khzjh like ?2 ) and wfkje<> ?3 "
    "and djlx= ?4 and sfth= ?5 group by khmc order by khmc collate GBK";
const char *const kOwedSumSql = "select round(sum(wfkje), 2) as wfkje  from x_djhzb where (khmc like ?1 or khzjh "
                                "like ?2 ) and wfkje<> ?3 and djlx= ?4 and sfth= ?5 ";
const char *const kSettlementsSql = "select * from x_hkb where khmc like ?1 and bz= ?2 order by djrq ";
const char *const kSettlementSumSql =
    "select round(sum(hkje), 2) as expr1001 from x_hkb where khmc like ?1 and bz= ?2 ";

// Registers both variants of one owed-sum figure under key; side picks the documents that count,
// through OpenOwedSums in the program variant and through DocumentKindOf for the bare variant's
// ?4.
void owedSums(const QString &key, AccountSide side, const QString &size)
{
    Register(key, size, false, [size, side](benchmark::State &state) {
        UseDatabase(size);
        Query owed;
        for (auto _ : state)
            benchmark::DoNotOptimize(OpenOwedSums(owed, side, QString()));
        // Read once after the loop, so rows is the record count of the last call.
        state.counters["rows"] = owed.recordCount();
    })->Unit(benchmark::kMillisecond);
    Register(key, size, true, [size, side](benchmark::State &state) {
        UseDatabase(size);
        BareStmt list(Handle(), kOwedListSql);
        BareStmt sum(Handle(), kOwedSumSql);
        const QByteArray kind = DocumentKindOf(side).toUtf8();
        for (auto _ : state) {
            // Each iteration rebinds and reads both statements, the list first and then the total.
            for (BareStmt *s : {&list, &sum}) {
                s->text(1, "%").text(2, "%").integer(3, 0).text(4, kind).text(5, "否");
                benchmark::DoNotOptimize(s->readAll());
            }
        }
    })->Unit(benchmark::kMillisecond);
}

} // namespace

void RegisterReceivablesBenchmarks(const QString &size)
{
    AddFigure(TimeFigure(kReceivables, QStringLiteral("receivables of all customers"), 100, 2,
                         QStringLiteral("OpenOwedSums with an empty party box: list and total; rows = customers")));
    AddFigure(TimeFigure(kPayables, QStringLiteral("payables of all suppliers"), 100, 2,
                         QStringLiteral("OpenOwedSums for the suppliers; rows = suppliers")));
    AddFigure(TimeFigure(kSettlements, QStringLiteral("one customer's receipts, whole books"), 20, 2,
                         QStringLiteral("OpenSettlements by name, no dates; rows = mean receipts per customer")));

    owedSums(kReceivables, AccountSide::Receivable, size);
    owedSums(kPayables, AccountSide::Payable, size);

    Register(kSettlements, size, false, [size](benchmark::State &state) {
        UseDatabase(size);
        const auto &customers = CurrentSamples().customers;
        Query settlements;
        qint64 n = 0, rows = 0;
        for (auto _ : state) {
            SettlementFilter filter;
            // The modulo walks the customers round-robin: with 3 customers, iterations 0, 1, 2 and
            // 3 use customers 0, 1, 2 and 0.
            filter.party = customers[static_cast<std::size_t>(n++) % customers.size()].khmc;
            benchmark::DoNotOptimize(OpenSettlements(settlements, filter));
            rows += settlements.recordCount();
        }
        // Mean rows per call; the max keeps the divisor at least 1 when no iteration ran.
        state.counters["rows"] = static_cast<double>(rows) / std::max<qint64>(1, n);
    })->Unit(benchmark::kMillisecond);
    Register(kSettlements, size, true, [size](benchmark::State &state) {
        UseDatabase(size);
        const auto &customers = CurrentSamples().customers;
        BareStmt list(Handle(), kSettlementsSql);
        BareStmt sum(Handle(), kSettlementSumSql);
        qint64 n = 0;
        for (auto _ : state) {
            // Appending '%' turns the name into a prefix pattern for like ?1, so a name "AB" also
            // matches "ABC".
            const QByteArray pattern = customers[static_cast<std::size_t>(n++) % customers.size()].khmc.toUtf8() + '%';
            for (BareStmt *s : {&list, &sum}) {
                s->text(1, pattern).text(2, "应收款");
                benchmark::DoNotOptimize(s->readAll());
            }
        }
    })->Unit(benchmark::kMillisecond);
}

namespace {
const bool registered = AddBenchmarkGroup(100, RegisterReceivablesBenchmarks);
} // namespace

} // namespace bench
