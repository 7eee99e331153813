// The check of a database file for damage: the quick check reads every page,
// so it runs at close (before the copy) and at start-up only when the file
// changed since it last passed; the stamp test is what every start pays.
// The floor runs the same check through the bare library on the open
// connection.
#include "data/datamod.h"
#include "data/integrity.h"
#include "data/tglobal.h"
#include "support/barestmt.h"
#include "support/benchdb.h"
#include "support/figures.h"

namespace bench
{

namespace
{

const QString kQuickCheck = QStringLiteral("quick_check");
const QString kStamp = QStringLiteral("check_stamp");

} // namespace

void RegisterIntegrityBenchmarks(const QString &size)
{
    AddFigure(TimeFigure(kQuickCheck, QStringLiteral("check the database file for damage"), 0, 1.5,
                         QStringLiteral("FileDamage(): own read-only connection, key, PRAGMA quick_check; at close "
                                        "and at a start after a crash or an outside change")));
    AddFigure(TimeFigure(kStamp, QStringLiteral("start-up: file unchanged since its check"), 1, 0,
                         QStringLiteral("UnchangedSinceCheck(): what a normal start pays instead of the check")));

    Register(kQuickCheck, size, false, [size](benchmark::State &state) {
        UseDatabase(size);
        const QString path = DemoDM->democnn.path();
        const QByteArray key = Global->DatabaseKey();
        for (auto _ : state) {
            const QString damage = FileDamage(path, key);
            if (!damage.isEmpty())
                state.SkipWithError(damage.toUtf8().constData());
        }
    })->Unit(benchmark::kMillisecond)->Iterations(2);
    Register(kQuickCheck, size, true, [size](benchmark::State &state) {
        UseDatabase(size);
        for (auto _ : state) {
            BareStmt s(Handle(), "PRAGMA quick_check");
            benchmark::DoNotOptimize(s.readAll());
        }
    })->Unit(benchmark::kMillisecond)->Iterations(2);

    Register(kStamp, size, false, [size](benchmark::State &state) {
        UseDatabase(size);
        const QString path = DemoDM->democnn.path();
        RecordSoundFile(path);
        for (auto _ : state)
            benchmark::DoNotOptimize(UnchangedSinceCheck(path));
    })->Unit(benchmark::kMillisecond);
}

} // namespace bench
