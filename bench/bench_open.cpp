// Opening the database with its key, as every login does: the key
// derivation is paid at each open. The floor opens the file with the bare
// library calls and reads the schema once.
#include "data/datamod.h"
#include "data/tglobal.h"
#include "support/barestmt.h"
#include "support/benchdb.h"
#include "support/figures.h"

namespace bench {

namespace {

const QString kOpen = QStringLiteral("open_database");

} // namespace

void RegisterOpenBenchmarks(const QString &size)
{
    AddFigure(TimeFigure(kOpen, QStringLiteral("open the database with its key"), 0, 0,
                         QStringLiteral("DemoDM->Reconnect(): key derivation, table check, PRAGMAs")));

    Register(kOpen, size, false, [size](benchmark::State &state) {
        UseDatabase(size);
        for (auto _ : state)
            DemoDM->Reconnect();
    })->Unit(benchmark::kMillisecond);
    Register(kOpen, size, true, [size](benchmark::State &state) {
        UseDatabase(size);
        const QByteArray path = DemoDM->democnn.path().toUtf8();
        const QByteArray key = Global->DatabaseKey();
        for (auto _ : state) {
            sqlite3 *db = nullptr;
            if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
                throw DbError(QStringLiteral("cannot open"));
            sqlite3_key(db, key.constData(), key.size());
            sqlite3_exec(db, "PRAGMA cipher_page_size = 4096", nullptr, nullptr, nullptr);
            {
                BareStmt s(db, "select count(*) from sqlite_master");
                benchmark::DoNotOptimize(s.readAll());
            }
            sqlite3_close(db);
        }
    })->Unit(benchmark::kMillisecond);
}

namespace {
const bool registered = AddBenchmarkGroup(70, RegisterOpenBenchmarks);
} // namespace

} // namespace bench
