// Drawing the next document and settlement number: the highest number of
// today among the saved lines (settlements), plus one.
#include "services/clock.h"
#include "services/numbers.h"
#include "support/barestmt.h"
#include "support/benchdb.h"
#include "support/figures.h"

namespace bench {

namespace {

const QString kDocumentNo = QStringLiteral("next_document_no");
const QString kSettlementNo = QStringLiteral("next_settlement_no");

// Binds prefix + '%', so LIKE matches every number starting with the prefix and max returns the
// highest.
void floorOf(benchmark::State &state, const QString &size, const char *sql, const QByteArray &prefix)
{
    UseDatabase(size);
    BareStmt s(Handle(), sql);
    for (auto _ : state) {
        s.text(1, prefix + '%');
        benchmark::DoNotOptimize(s.readAll());
    }
}

} // namespace

void RegisterNumberBenchmarks(const QString &size)
{
    AddFigure(TimeFigure(kDocumentNo, QStringLiteral("next document number"), 1.0, 0, {}));
    AddFigure(TimeFigure(kSettlementNo, QStringLiteral("next settlement number"), 1.0, 0, {}));

    Register(kDocumentNo, size, false, [size](benchmark::State &state) {
        UseDatabase(size);
        for (auto _ : state)
            benchmark::DoNotOptimize(NextOutboundDocumentNo());
    })->Unit(benchmark::kMicrosecond);
    Register(kDocumentNo, size, true, [size](benchmark::State &state) {
        UseDatabase(size);
        // The prefix is XS plus the day as six yyMMdd digits, eight characters in all.
        floorOf(state, size, "select max(djh) as expr1000 from x_djmxb where djh like ?1  ",
                "XS" + Today().toString(QStringLiteral("yyMMdd")).toLatin1());
    })->Unit(benchmark::kMicrosecond);

    Register(kSettlementNo, size, false, [size](benchmark::State &state) {
        UseDatabase(size);
        for (auto _ : state)
            benchmark::DoNotOptimize(NextSettlementNo());
    })->Unit(benchmark::kMicrosecond);
    Register(kSettlementNo, size, true, [size](benchmark::State &state) {
        UseDatabase(size);
        // Here 001 follows the day, so only numbers whose digits after the day start with 001
        // match.
        floorOf(state, size, "select max(zddh) as expr1000 from x_hkb where zddh like ?1",
                "HK" + Today().toString(QStringLiteral("yyMMdd")).toLatin1() + "001");
    })->Unit(benchmark::kMicrosecond);
}

namespace {
// Runs AddBenchmarkGroup at load through the initialiser of this constant.
const bool registered = AddBenchmarkGroup(10, RegisterNumberBenchmarks);
} // namespace

} // namespace bench
