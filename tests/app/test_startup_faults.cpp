// Start-up and close on faulty files: damaged, read-only and held databases,
// the program lock, failed starts that must change nothing, file modes and
// the hidden pages.
#include "app/login.h"
#include "data/programlock.h"
#include "app/logindialog.h"
#include "app/mainwindow.h"
#include "data/datamod.h"
#include "data/integrity.h"
#include "data/pagesize.h"
#include "data/paths.h"
#include "data/tglobal.h"
#include "services/dialogs.h"
#include "support/fixtures.h"
#include "support/mainwindow_fixture.h"
#include "support/ordinaryuser.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
// Logs in as 001 with password 1. Any other dialog returns 0 untouched.
void scriptLogin()
{
    SetRunModalHook([](QDialog *dialog) {
        auto *login = qobject_cast<TFormdl *>(dialog);
        if (!login)
            return 0;
        login->ComboBox1->setEditText(QStringLiteral("001"));
        login->Edit1->setText(QStringLiteral("1"));
        login->BitBtn1->click();
        return login->result();
    });
}

struct HookReset {
    ~HookReset() { SetRunModalHook({}); }
};

// Gives an empty array when the file cannot be opened.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Writes 21 bytes into the middle of the file, as a failing disk might.
void damage(const QString &path)
{
    // An ASSERT inside a void helper only returns from the helper. The calling test carries on
    // with an undamaged file.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The bytes go a little past the middle of the file. In a grown file that lands among the rows
    // rather than the table definitions.
    f.seek(f.size() / 2 + 100);
    f.write(QByteArray(21, '\x5a'));
}

// Names and sizes of the folder's files, to see that nothing was written.
QStringList folderState(const QString &dir)
{
    QStringList state;
    // Hidden and system files are included and sorted by name. Each entry holds the name, size and
    // modification time to the millisecond, so a rewrite that keeps the size still shows up.
    for (const QFileInfo &info : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        state << info.fileName() + QLatin1Char(' ') + QString::number(info.size()) + QLatin1Char(' ')
                     + info.lastModified().toString(Qt::ISODateWithMs);
    return state;
}

int modeOf(const QString &path)
{
    // If stat fails, s stays zeroed and the mode reads 0. Only the permission bits are kept.
    struct stat s {};
    ::stat(QFile::encodeName(path).constData(), &s);
    return s.st_mode & 0777;
}
} // namespace

TEST(DamagedDatabase, AtStartTheMessageNamesTheLastGoodCopyAndNoWindowComesUp)
{
    // Damage among the table definitions (found when the file is opened)
    // and among the rows of a grown file (found only by the check).
    for (const bool grown : {false, true}) {
        ProgramFolder folder;
        HookReset reset;
        ScriptedPrompt prompt;
        if (grown)
            folder.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
                                       "insert into x_zyb (zymc) select printf('%0200d', i) from n"));
        const QString backup = folder.dir() + QStringLiteral("backup");
        Global->strautopath = backup;
        DemoDM->democnn.close();
        // A good copy is made before the damage. The start message must name this copy.
        MakeCloseTimeCopy(folder.databasePath(), backup, QDateTime(QDate(2024, 5, 9), QTime(17, 0)));
        damage(folder.databasePath());
        if (grown) { // the file opens; only the check finds the damage
            // The grown file still opens; only DatabaseDamage finds the fault.
            EXPECT_NO_THROW(DemoDM->Reconnect());
            EXPECT_FALSE(DatabaseDamage(DemoDM->democnn).isEmpty());
            DemoDM->democnn.close();
        }
        // The state is taken after the connection is closed. Neither the failed start nor
        // FormClose may change any file in the folder.
        const QStringList before = folderState(folder.dir());
        scriptLogin();
        TFormmain window;
        TFormdl login(window.session(), &window);
        int code = -1;
        EXPECT_FALSE(window.FormShow(&login, &code));
        EXPECT_EQ(code, 1);
        ASSERT_EQ(prompt.messages.size(), 1);
        EXPECT_TRUE(prompt.last().contains(QStringLiteral("数据库文件已损坏"))) << prompt.last().toStdString();
        EXPECT_TRUE(prompt.last().contains(backup + QStringLiteral("/2024050917qvtdemo.mdb")));
        // SaveOnDestroy stays false, so the settings are not written at the end.
        EXPECT_FALSE(Global->SaveOnDestroy);
        window.FormClose();
        EXPECT_EQ(folderState(folder.dir()), before);
        // The backup folder still holds only the good copy; the failed start adds none.
        EXPECT_EQ(QDir(backup).entryList(QDir::Files).size(), 1);
    }
}

TEST(DamagedDatabase, AtCloseTheHoursGoodCopyIsKept)
{
    ProgramFolder folder;
    HookReset reset;
    ScriptedPrompt prompt;
    // The copy that the folder's clock hour names.
    const QString copy = folder.dir() + QStringLiteral("backup/2024051009qvtdemo.mdb");
    {
        LoggedInWindow first(folder);
        ASSERT_TRUE(first.started());
        first->close();
    }
    ASSERT_TRUE(QFileInfo::exists(copy));
    EXPECT_TRUE(UnchangedSinceCheck(folder.databasePath())); // the next start need not read it all
    const QByteArray good = readAll(copy);

    LoggedInWindow second(folder);
    ASSERT_TRUE(second.started());
    EXPECT_TRUE(prompt.messages.isEmpty());
    // The file is damaged while the second window runs. The close check finds it, keeps the hour's
    // earlier good copy byte for byte, shows one message naming that copy, and marks the file as
    // no longer unchanged since a check.
    damage(folder.databasePath());
    second->close();
    EXPECT_EQ(readAll(copy), good);
    EXPECT_TRUE(FileDamage(copy, Global->DatabaseKey()).isEmpty());
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.last().contains(QStringLiteral("数据库文件已损坏")));
    EXPECT_TRUE(prompt.last().contains(copy));
    EXPECT_FALSE(UnchangedSinceCheck(folder.databasePath()));
}

TEST(CloseTimeWork, TheCopyReplacesTheHoursCopyOnlyWhenTheCheckPassed)
{
    enum Case { Sound, Damaged, MissingParent };
    for (const Case c : {Sound, Damaged, MissingParent}) {
        ProgramFolder folder;
        DemoDM->democnn.close();
        const QString db = folder.databasePath();
        const QString backup =
            folder.dir() + (c == MissingParent ? QStringLiteral("no/such") : QStringLiteral("backup"));
        // The name that the 17:05 time gives the hour's copy.
        const QString hours = backup + QStringLiteral("/2024051017qvtdemo.mdb");
        // An earlier copy with known content, so the test can see whether it was replaced.
        if (c != MissingParent) {
            QDir().mkpath(backup);
            QFile earlier(hours);
            earlier.open(QIODevice::WriteOnly);
            earlier.write("the hour's earlier copy");
        }
        if (c == Damaged)
            damage(db);
        const QByteArray current = readAll(db);
        std::vector<double> shares;
        // The callback collects progress shares. They must rise steadily and end at 1.0 in every
        // case.
        const CloseTimeResult result =
            CheckAndCopyAtClose(db, Global->DatabaseKey(), backup, QDateTime(QDate(2024, 5, 10), QTime(17, 5)),
                                [&shares](double share) { shares.push_back(share); });
        // Only the damaged file reports damage, and only a sound file with an existing backup
        // folder gets a copy.
        EXPECT_EQ(result.damage.isEmpty(), c != Damaged) << c;
        EXPECT_EQ(result.copy, c == Sound ? hours : QString()) << c;
        if (c == MissingParent) {
            EXPECT_FALSE(QDir(folder.dir() + QStringLiteral("no")).exists());
        } else {
            // A sound file's copy now equals the database. A damaged file's run leaves the earlier
            // copy as it was.
            EXPECT_EQ(readAll(hours), c == Sound ? current : QByteArray("the hour's earlier copy")) << c;
            // Beside it at most the copy it replaced, put aside (no copy is
            // left under a name of its own).
            QStringList expected{QFileInfo(hours).fileName()};
            if (c == Sound)
                expected << QFileInfo(hours).fileName() + QStringLiteral(".replaced");
            EXPECT_EQ(QDir(backup).entryList(QDir::Files | QDir::Hidden), expected) << c;
        }
        if (c == Sound) {
            EXPECT_EQ(readAll(hours + QStringLiteral(".replaced")), QByteArray("the hour's earlier copy"));
            // The next close of the hour removes what the last one put aside.
            CheckAndCopyAtClose(db, Global->DatabaseKey(), backup, QDateTime(QDate(2024, 5, 10), QTime(17, 50)), {});
            EXPECT_EQ(readAll(hours + QStringLiteral(".replaced")), current);
            EXPECT_EQ(QDir(backup).entryList(QDir::Files | QDir::Hidden).size(), 2);
        }
        // A passing check marks the file unchanged even when the copy fails because the parent
        // folder is missing.
        EXPECT_EQ(UnchangedSinceCheck(db), c != Damaged) << c;
        ASSERT_FALSE(shares.empty()) << c;
        EXPECT_EQ(shares.back(), 1.0) << c;
        EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end())) << c;
    }
}

TEST(CloseTimeWork, ASmallWindowShowsItUntilItEndsInPlaceOfTheMainWindow)
{
    ProgramFolder folder;
    HookReset reset;
    ScriptedPrompt prompt;
    LoggedInWindow window(folder);
    ASSERT_TRUE(window.started());
    window->show();
    struct Seen {
        bool shown = false;
        bool mainWindowShown = true;
        QString text;
        QList<int> progress;
    } seen;
    // Finds a visible top-level widget named BusyWindow, or returns null.
    auto busyWindow = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("BusyWindow") && w->isVisible())
                return w;
        return static_cast<QWidget *>(nullptr);
    };
    // Runs as soon as the close lets the window system draw.
    QTimer::singleShot(0, [&] {
        QWidget *busy = busyWindow();
        if (!busy)
            return;
        seen.shown = true;
        seen.mainWindowShown = window->isVisible();
        seen.text = busy->findChild<QLabel *>(QStringLiteral("Label1"))->text();
        auto *bar = busy->findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
        seen.progress << bar->value();
        // Later progress values are added as the bar changes.
        QObject::connect(bar, &QProgressBar::valueChanged, [&seen](int value) { seen.progress << value; });
    });
    // close returns only when the work has ended. The busy window must then be gone and the hour's
    // copy written.
    window->close();
    EXPECT_TRUE(seen.shown);
    EXPECT_FALSE(seen.mainWindowShown);
    EXPECT_EQ(seen.text, QStringLiteral("正在检查并备份数据，请稍候…"));
    ASSERT_FALSE(seen.progress.isEmpty());
    EXPECT_EQ(seen.progress.last(), 100);
    EXPECT_TRUE(std::is_sorted(seen.progress.begin(), seen.progress.end()));
    EXPECT_EQ(busyWindow(), nullptr);
    EXPECT_TRUE(QFileInfo::exists(folder.dir() + QStringLiteral("backup/2024051009qvtdemo.mdb")));
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST(FailedStart, ChangesNoFile)
{
    // Three failed starts: the database is missing, the settings name a wrong key, or a start-up
    // statement fails after the file has opened.
    enum Fault { Missing, WrongKey, FailingStartUp };
    for (Fault fault : {Missing, WrongKey, FailingStartUp}) {
        ProgramFolder folder;
        HookReset reset;
        ScriptedPrompt prompt;
        if (fault == Missing) {
            DemoDM->democnn.close();
            QFile::remove(folder.databasePath());
        } else if (fault == WrongKey) {
            QFile ini(folder.iniPath());
            ini.open(QIODevice::Append);
            // Adds a Key entry to the settings file and reloads it, so the database is opened with
            // that key.
            ini.write("[Database]\r\nKey=布匹\r\n");
            ini.close();
            Global->LoadSettings();
        } else {
            // Makes the statement clearing sfxz fail with an I/O error, so the start fails after
            // the database has opened.
            Connection::setFailHook([](const QString &sql) {
                return sql.contains(QStringLiteral("update x_spmcb set sfxz")) ? QStringLiteral("disk I/O error")
                                                                               : QString();
            });
        }
        scriptLogin();
        TFormmain window;
        TFormdl login(window.session(), &window);
        int code = -1;
        const bool started = window.FormShow(&login, &code);
        // The fail hook is cleared before the checks, so an early return cannot leave it
        // installed.
        Connection::setFailHook(nullptr);
        EXPECT_FALSE(started) << fault;
        EXPECT_EQ(code, 1);
        // The state is taken after the failed start. The close must then create no backup and
        // change no file.
        const QStringList before = folderState(folder.dir());
        window.FormClose();
        EXPECT_FALSE(QDir(folder.dir() + QStringLiteral("backup")).exists()) << fault;
        EXPECT_FALSE(Global->SaveOnDestroy) << fault; // the settings are not written at the end
        EXPECT_EQ(folderState(folder.dir()), before);
    }
}

TEST(ProgramLock, LeftOverFilesNeverBlockAndALiveHolderAlwaysDoes)
{
    // Left-over lock files that are empty, hold junk, or name another host. Acquiring succeeds
    // over each, so their content never blocks.
    const std::pair<const char *, QByteArray> leftovers[] = {
        {"empty", QByteArray()},
        {"junk", QByteArray("\x01\xff garbage\n", 11)},
        {"another host", QByteArray("4711\nfabricdesk\nother-host\n")},
    };
    for (const auto &[what, content] : leftovers) {
        QTemporaryDir dir;
        const QString db = dir.filePath("qvtDemo.mdb");
        QFile(db).open(QIODevice::WriteOnly);
        QFile stale(db + QStringLiteral(".lock"));
        stale.open(QIODevice::WriteOnly);
        stale.write(content);
        stale.close();
        ProgramLock lock(db);
        EXPECT_EQ(lock.acquire(), ProgramLock::Acquired) << what;
    }

    // A holder that is killed leaves nothing that blocks.
    QTemporaryDir dir;
    const QString db = dir.filePath("qvtDemo.mdb");
    QFile(db).open(QIODevice::WriteOnly);
    // The pipe lets the parent wait until the child reports whether it holds the lock.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    // The child takes the lock, reports y or n, then pauses forever and holds the lock until it is
    // killed.
    if (holder == 0) {
        ProgramLock lock(db);
        const char result = lock.acquire() == ProgramLock::Acquired ? 'y' : 'n';
        // _exit leaves the child without running the test's destructors.
        if (::write(ready[1], &result, 1) != 1)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    char result = 0;
    ASSERT_EQ(::read(ready[0], &result, 1), 1);
    EXPECT_EQ(result, 'y');
    ProgramLock blocked(db);
    EXPECT_EQ(blocked.acquire(), ProgramLock::HeldByAnother);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // After the child is killed and reaped, a new lock is acquired. The lock ends with its holder,
    // and the file it leaves does not block.
    ProgramLock after(db);
    EXPECT_EQ(after.acquire(), ProgramLock::Acquired);
}

TEST(ProgramLock, TheSameDatabaseThroughASymbolicLinkIsOneLock)
{
    QTemporaryDir real, other;
    const QString db = real.filePath("qvtDemo.mdb");
    QFile(db).open(QIODevice::WriteOnly);
    const QString link = other.filePath("qvtDemo.mdb");
    ASSERT_TRUE(QFile::link(db, link));
    ProgramLock first(link);
    ASSERT_EQ(first.acquire(), ProgramLock::Acquired);
    // The lock file's name comes from the canonical path of the real file, so the link and the
    // real path share one lock.
    EXPECT_EQ(first.lockFilePath(), QFileInfo(db).canonicalFilePath() + QStringLiteral(".lock"));
    ProgramLock second(db);
    EXPECT_EQ(second.acquire(), ProgramLock::HeldByAnother);
}

TEST(ProgramLock, AReadOnlyFolderIsReportedAsWhatItIs)
{
    QTemporaryDir dir;
    const QString db = dir.filePath("qvtDemo.mdb");
    QFile(db).open(QIODevice::WriteOnly);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0555);
    const QString message = AsOrdinaryUser([&] {
        ProgramLock lock(db);
        return lock.acquire() == ProgramLock::Failed ? lock.errorMessage() : QStringLiteral("no failure");
    });
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    EXPECT_TRUE(message.startsWith(QStringLiteral("不能创建程序锁文件 ") + db + QStringLiteral(".lock")))
        << message.toStdString();
    // The message names the lock file and differs from the one shown when another program holds
    // the lock.
    EXPECT_NE(message, SecondStartMessage());
}

TEST(DatabaseAccess, AShortHoldIsWaitedOutALongOneFails)
{
    ProgramFolder folder;
    const QByteArray path = folder.databasePath().toUtf8();
    const QByteArray key = Global->DatabaseKey();
    struct Case {
        int holdMs;
        int timeoutMs;
        bool succeeds;
    };
    // A 300 ms hold within a 5000 ms busy timeout is waited out. A 1500 ms hold against a 100 ms
    // timeout fails with an error mentioning "locked".
    for (const Case c : {Case{300, 5000, true}, Case{1500, 100, false}}) {
        Connection::setBusyTimeout(c.timeoutMs);
        // The connection is reopened after the busy timeout is set.
        DemoDM->Reconnect();
        std::atomic<bool> holding{false};
        std::thread other([&] {
            sqlite3 *db = nullptr;
            sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_key(db, key.constData(), key.size());
            // The page size is chosen after the key and before the exclusive transaction begins.
            SelectPageSize(db);
            sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
            holding = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(c.holdMs));
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        // Waits until the other thread holds the exclusive lock, so the insert meets it.
        while (!holding)
            std::this_thread::yield();
        bool succeeded = true;
        try {
            folder.exec(QStringLiteral("insert into x_zyb (zymc) values ('x')"));
        } catch (const DbError &e) {
            succeeded = false;
            EXPECT_TRUE(e.message().contains(QStringLiteral("locked"))) << e.message().toStdString();
        }
        other.join();
        EXPECT_EQ(succeeded, c.succeeds) << c.holdMs;
    }
    // Puts back the 5000 ms timeout for later tests.
    Connection::setBusyTimeout(5000);
}

TEST(DatabaseAccess, AReadOnlyDatabaseIsNamedInChineseAtTheLogin)
{
    ProgramFolder folder;
    DemoDM->democnn.close();
    ::chmod(QFile::encodeName(folder.dir()).constData(), 0755);
    ::chmod(QFile::encodeName(folder.databasePath()).constData(), 0444);
    const QByteArray key = Global->DatabaseKey();
    const QString path = folder.databasePath();
    const QString message = AsOrdinaryUser([&] {
        Connection c;
        try {
            c.open(path, key);
        } catch (const ReadOnlyDatabaseError &e) {
            return e.message();
        } catch (const DbError &e) {
            return QStringLiteral("other error: ") + e.message();
        }
        return QStringLiteral("opened");
    });
    ::chmod(QFile::encodeName(folder.databasePath()).constData(), 0600);
    // The message starts with "数据库文件", the path and "不能写入".
    EXPECT_TRUE(message.startsWith(QStringLiteral("数据库文件 ") + path + QStringLiteral(" 不能写入")))
        << message.toStdString();
}

TEST(FileModes, CopiesAndNewFilesAreTheOwnersAndTheSettingsFileKeepsItsMode)
{
    ProgramFolder folder;
    HookReset reset;
    ScriptedPrompt prompt;
    const QString backup = folder.dir() + QStringLiteral("backup");
    const QString keptCopy = backup + QStringLiteral("/2024051009qvtdemo.mdb");
    QDir().mkpath(backup);
    QFile(keptCopy).open(QIODevice::WriteOnly);
    // An existing copy for the hour is made readable by group and others.
    QFile::setPermissions(keptCopy, QFile::permissions(keptCopy) | QFileDevice::ReadOther | QFileDevice::ReadGroup);
    {
        LoggedInWindow window(folder);
        ASSERT_TRUE(window.started());
        window->close();
    }
    MakeCloseTimeCopy(folder.databasePath(), backup, QDateTime(QDate(2024, 5, 10), QTime(11, 0)));
    // The database, the settings file, the new copy and the replaced hour's copy are all
    // owner-only 0600.
    const std::pair<QString, int> expected[] = {
        {folder.databasePath(), 0600},
        {folder.iniPath(), 0600},
        {backup + QStringLiteral("/2024051011qvtdemo.mdb"), 0600},
        // The hour's earlier copy, readable by others, is replaced by an
        // owner's-only one.
        {keptCopy, 0600},
    };
    for (const auto &[path, mode] : expected)
        EXPECT_EQ(modeOf(path), mode) << path.toStdString();

    // A settings file that exists keeps its mode when written again.
    ::chmod(QFile::encodeName(folder.iniPath()).constData(), 0644);
    Global->SaveSettings();
    EXPECT_EQ(modeOf(folder.iniPath()), 0644);
}

TEST(MainWindow, HiddenPagesCannotBeReachedAndTheWindowIsCentred)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    LoggedInWindow window(folder);
    ASSERT_TRUE(window.started());
    QTabWidget *pg1 = window->pg1;
    QTabBar *bar = pg1->tabBar();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The window is centred on the primary screen's available area.
    EXPECT_EQ(window->geometry().center(), screen.center());

    // Tabs 7 and 10 lie on either side of the hidden tabs 8 and 9. Arrow keys, Ctrl+Tab and wheel
    // steps move between 7 and 10, skipping the hidden ones.
    QWidget *payables = pg1->widget(7), *master = pg1->widget(10);
    // A wheel turn on the tab bar itself, with no pixel delta: -120 moves to the next page and 120
    // to the previous one.
    auto wheel = [bar](int delta) {
        QWheelEvent event(QPointF(10, 5), bar->mapToGlobal(QPointF(10, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &event);
    };
    struct Case {
        const char *what;
        QWidget *from;
        std::function<void()> move;
        QWidget *to;
    };
    const Case cases[] = {
        {"right arrow", payables, [&] { QTest::keyClick(bar, Qt::Key_Right); }, master},
        {"left arrow", master, [&] { QTest::keyClick(bar, Qt::Key_Left); }, payables},
        {"ctrl+tab", payables, [&] { QTest::keyClick(pg1, Qt::Key_Tab, Qt::ControlModifier); }, master},
        {"ctrl+shift+tab", master,
         [&] { QTest::keyClick(pg1, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); }, payables},
        {"wheel back", payables, [&] { wheel(-120); }, master},
        {"wheel forward", master, [&] { wheel(120); }, payables},
    };
    for (const Case &c : cases) {
        window->selectPage(c.from);
        c.move();
        EXPECT_EQ(pg1->currentWidget(), c.to) << c.what;
    }
    // Whatever way a hidden page becomes current, the user is sent back.
    window->selectPage(payables);
    // Even a hidden page set current from code sends the user back to the page that was current.
    // The hidden page's widget stays enabled.
    pg1->setCurrentIndex(8);
    EXPECT_EQ(pg1->currentWidget(), payables);
    EXPECT_TRUE(pg1->widget(8)->isEnabled()); // its content keeps working
}
