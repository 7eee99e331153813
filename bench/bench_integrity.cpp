// The check of a database file for damage: the quick check reads every page,
// so it runs at close (before the copy) and at start-up only when the file
// changed since it last passed; the stamp test is what every start pays.
// The floor runs the same check through the bare library on the open
// connection.
#include "app/logindialog.h"
#include "app/mainwindow.h"
#include "data/datamod.h"
#include "data/errors.h"
#include "data/integrity.h"
#include "data/tglobal.h"
#include "support/barestmt.h"
#include "support/benchdb.h"
#include "support/figures.h"
#include "services/dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace bench {

namespace {

const QString kQuickCheck = QStringLiteral("quick_check");
const QString kStamp = QStringLiteral("check_stamp");
const QString kClose = QStringLiteral("close_window");

// The main window of the program, logged in as the administrator on the
// working copy (the start-up of the real program, outside the timing).
std::unique_ptr<TFormmain> startedWindow()
{
    auto window = std::make_unique<TFormmain>();
    TFormdl login(window->session(), window.get());
    SetRunModalHook([](QDialog *dialog) {
        auto *dl = qobject_cast<TFormdl *>(dialog);
        if (!dl)
            return 0;
        dl->ComboBox1->setEditText(QStringLiteral("001"));
        dl->Edit1->setText(QStringLiteral("1"));
        dl->BitBtn1->click();
        return dl->result();
    });
    const bool started = window->FormShow(&login);
    SetRunModalHook({});
    if (!started)
        throw AppError(QStringLiteral("the main window did not start"));
    window->show();
    return window;
}

} // namespace

void RegisterIntegrityBenchmarks(const QString &size)
{
    AddFigure(TimeFigure(kQuickCheck, QStringLiteral("check the database file for damage"), 0, 1.5,
                         QStringLiteral("FileDamage(): own read-only connection, key, PRAGMA quick_check; at close "
                                        "and at a start after a crash or an outside change")));
    AddFigure(TimeFigure(kClose, QStringLiteral("close the main window (check and copy)"), 3000, 0,
                         QStringLiteral("the main window's close on the started program: damage check and the "
                                        "hour's copy side by side, the copy renamed, the window freed; floor = "
                                        "the bare check"),
                         kQuickCheck));
    AddFigure(TimeFigure(kStamp, QStringLiteral("start-up: file unchanged since its check"), 1, 0,
                         QStringLiteral("UnchangedSinceCheck(): what a normal start pays instead of the check")));

    Register(
        kQuickCheck, size, false,
        [size](benchmark::State &state) {
        UseDatabase(size);
        const QString path = DemoDM->democnn.path();
        const QByteArray key = Global->DatabaseKey();
        for (auto _ : state) {
            const QString damage = FileDamage(path, key);
            if (!damage.isEmpty())
                state.SkipWithError(damage.toUtf8().constData());
        }
        })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    Register(
        kQuickCheck, size, true,
        [size](benchmark::State &state) {
        UseDatabase(size);
        for (auto _ : state) {
            BareStmt s(Handle(), "PRAGMA quick_check");
            benchmark::DoNotOptimize(s.readAll());
        }
        })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);

    // Closing the main window: from the close to the window gone, with the
    // check and the hour's copy made (the process then only writes its
    // settings and ends).
    Register(
        kClose, size, false,
        [size](benchmark::State &state) {
        UseDatabase(size);
        const QString folder = QFileInfo(DemoDM->democnn.path()).absolutePath() + QStringLiteral("/closecopies");
        for (auto _ : state) {
            state.PauseTiming();
            std::unique_ptr<TFormmain> window = startedWindow();
            Global->strautopath = folder;
            state.ResumeTiming();
            window->close();
            window.reset();
            state.PauseTiming();
            if (QDir(folder).entryList(QDir::Files).size() != 1)
                state.SkipWithError("no close-time copy was made");
            QDir(folder).removeRecursively();
            DemoDM->Reconnect();
            state.ResumeTiming();
        }
        })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);

    Register(kStamp, size, false, [size](benchmark::State &state) {
        UseDatabase(size);
        const QString path = DemoDM->democnn.path();
        RecordSoundFile(path);
        for (auto _ : state)
            benchmark::DoNotOptimize(UnchangedSinceCheck(path));
    })->Unit(benchmark::kMillisecond);
}

namespace {
const bool registered = AddBenchmarkGroup(80, RegisterIntegrityBenchmarks);
} // namespace

} // namespace bench
