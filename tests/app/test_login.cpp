// Login, start-up, the close-time copy and the one-program lock.
#include "app/login.h"
#include "data/programlock.h"
#include "app/logindialog.h"
#include "app/mainwindow.h"
#include "documents/entrypage.h"
#include "data/datamod.h"
#include "data/paths.h"
#include "data/tglobal.h"
#include "services/dialogs.h"
#include "services/rights.h"
#include "services/split.h"
#include "support/fixtures.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include "data/schema.h"
#include <gtest/gtest.h>

namespace {
// Answers the login dialog as an operator would.
void scriptLogin(const QString &userNo, const QString &password, bool quit = false)
{
    // Every dialog run modally goes through this hook. Dialogs other than the login dialog return
    // 0 untouched, so anything else that start-up shows is left alone.
    SetRunModalHook([=](QDialog *dialog) {
        auto *login = qobject_cast<TFormdl *>(dialog);
        if (!login)
            return 0;
        // Quitting presses BitBtn2 and reports 0, which is the code the quit test below expects
        // FormShow to pass on.
        if (quit) {
            login->BitBtn2->click();
            return 0;
        }
        login->ComboBox1->setEditText(userNo);
        login->Edit1->setText(password);
        login->BitBtn1->click();
        // The hook returns the dialog's own result after BitBtn1 is pressed. A refused login
        // therefore yields whatever the dialog decided, not an assumed success.
        return login->result();
    });
}

// Clears the run-modal hook when the test ends, even after an ASSERT returns early, so a scripted
// login never answers a later test's dialogs.
struct HookReset {
    ~HookReset() { SetRunModalHook({}); }
};
} // namespace

TEST(Login, DialogPaths)
{
    ProgramFolder folder;
    // The last argument is the rights text. Its trailing separator leaves an empty last piece
    // after splitting, which the checks on rights below depend on.
    folder.addStaff(QStringLiteral("007"), QStringLiteral("李四"), QStringLiteral("Secret"),
                    QStringLiteral("单据录入保存|"));
    ScriptedPrompt prompt;
    TFormdl dialog(folder.session());
    ASSERT_TRUE(dialog.FormShow());
    // The numbers offered are the folder's own operator 001 and the staff member 007 just added.
    EXPECT_EQ(dialog.ComboBox1->count(), 2);
    EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("001")); // the last login's number

    struct Case {
        const char *user;
        const char *password;
        const char *message;
    };
    // Each case must show exactly one message and leave nobody logged in. An empty number has its
    // own text. An unknown number, a wrong password and an empty password share one text, so the
    // message never tells which part was wrong.
    const Case failures[] = {
        {"", "1", "用户编号不能为空"},
        {"999", "1", "用户编号或密码不对！"},
        {"007", "wrong", "用户编号或密码不对！"},
        {"007", "", "用户编号或密码不对！"},
    };
    for (const Case &c : failures) {
        prompt.reset();
        dialog.ComboBox1->setEditText(QString::fromLatin1(c.user));
        dialog.Edit1->setText(QString::fromLatin1(c.password));
        dialog.BitBtn1->click();
        EXPECT_EQ(prompt.messages, QStringList{QString::fromUtf8(c.message)}) << c.user << " " << c.password;
        EXPECT_FALSE(folder.session().loggedIn());
        EXPECT_EQ(dialog.ComboBox1->currentText(), QString::fromLatin1(c.user)); // texts stay
    }

    // Letter case of the password does not matter; the number is kept as typed.
    prompt.reset();
    // The password differs from the stored one only in letter case. The login still succeeds and
    // shows no message.
    dialog.ComboBox1->setEditText(QStringLiteral("007"));
    dialog.Edit1->setText(QStringLiteral("sECRET"));
    dialog.BitBtn1->click();
    EXPECT_TRUE(prompt.messages.isEmpty());
    const Session &session = folder.session();
    EXPECT_TRUE(session.loggedIn());
    EXPECT_EQ(session.userCode(), QStringLiteral("007"));
    EXPECT_EQ(session.userName(), QStringLiteral("李四"));
    // Joining the rights with '|' rebuilds the stored text, trailing separator included. This
    // shows the empty last piece is kept.
    EXPECT_EQ(session.rights().join(QLatin1Char('|')), QStringLiteral("单据录入保存|"));
    EXPECT_FALSE(session.isAdministrator());
    // The number is offered at the next start: the file was written at login.
    EXPECT_EQ(TGlobal(folder.iniPath()).strjczy, QStringLiteral("007"));
}

TEST(Login, AdministratorIsRecognisedByTheVerifiedNumber)
{
    ProgramFolder folder;
    // Another staff member carrying the administrator number as a name.
    folder.addStaff(QStringLiteral("008"), QStringLiteral("001"), QStringLiteral("x"), QStringLiteral("所有|"));
    Session &session = folder.session();
    // CheckLogin verifies the number and password and returns the operator, or nothing when they
    // do not match. logIn then makes that operator current.
    const std::optional<Session::Operator> other = CheckLogin(QStringLiteral("008"), QStringLiteral("x"));
    ASSERT_TRUE(other);
    session.logIn(*other);
    // Staff 008 has the name "001". Administrator status is not given for a name equal to the
    // administrator number, only for the verified number itself.
    EXPECT_FALSE(session.isAdministrator());
    const std::optional<Session::Operator> administrator = CheckLogin(QStringLiteral("001"), QStringLiteral("1"));
    ASSERT_TRUE(administrator);
    session.logIn(*administrator);
    EXPECT_TRUE(session.isAdministrator());
}

TEST(Startup, LoginThenForcedSettingsRightsAndTicksCleared)
{
    ProgramFolder folder;
    HookReset reset;
    ScriptedPrompt prompt;
    // These four settings start with values other than the ones start-up forces. The on-disk
    // checks below can then show that the forced values replaced them.
    Global->strws = QStringLiteral("5");
    Global->stra2 = QStringLiteral("3");
    Global->strdyhs = QStringLiteral("4");
    Global->strdykh = QStringLiteral("否");
    // A goods row with sfxz set to 1. A successful start must clear it to 0.
    folder.exec(QStringLiteral("insert into x_spmcb (spmc, xhgg, sfxz) values ('布', '红', 1)"));
    scriptLogin(QStringLiteral("001"), QStringLiteral("1"));
    TFormmain window;
    TFormdl login(window.session(), &window);
    int code = -1;
    // FormShow runs the login through the hook and returns true only when the window has started.
    // On failure, code carries the exit code: the tests below expect 0 after a quit and 1 after a
    // data error.
    ASSERT_TRUE(window.FormShow(&login, &code));
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.last().toStdString();
    // The administrator's rights come out as "所有" followed by an empty piece, the same split as a
    // stored "所有|".
    EXPECT_EQ(window.session().rights(), (QStringList{"所有", ""}));
    // Read from the settings file instead of Global, so the checks prove the forced values were
    // written to disk.
    const TGlobal onDisk(folder.iniPath());
    EXPECT_EQ(onDisk.strws, QStringLiteral("2"));
    EXPECT_EQ(onDisk.stra2, QStringLiteral("2"));
    EXPECT_EQ(onDisk.strdyhs, QStringLiteral("10"));
    EXPECT_EQ(onDisk.strdykh, QStringLiteral("是"));
    // The automatic copy folder is set to "backup" inside the program folder.
    EXPECT_EQ(onDisk.strautopath, folder.dir() + QStringLiteral("backup"));
    EXPECT_EQ(folder.scalar("select sfxz from x_spmcb"), QStringLiteral("0"));
    // The window has 12 tabs. Tabs 8 and 9 are hidden, tab 10 is the master-data page, and the
    // first sheet is current after start.
    EXPECT_EQ(window.pg1->count(), 12);
    EXPECT_EQ(window.pg1->currentWidget(), static_cast<QWidget *>(window.TabSheet1));
    EXPECT_FALSE(window.pg1->isTabVisible(8));
    EXPECT_FALSE(window.pg1->isTabVisible(9));
    EXPECT_EQ(window.pg1->tabText(10), QStringLiteral("基础数据管理"));
    // Timer5 runs only after a successful start. The quit test expects it stopped.
    EXPECT_TRUE(window.Timer5->isActive());
}

TEST(Startup, QuitInTheLoginDialogEndsWithoutACopy)
{
    ProgramFolder folder;
    HookReset reset;
    // The empty number and password are never typed, because quitting presses the other button
    // first.
    scriptLogin(QString(), QString(), true);
    TFormmain window;
    TFormdl login(window.session(), &window);
    int code = -1;
    EXPECT_FALSE(window.FormShow(&login, &code));
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(window.Timer5->isActive());
    // Closing after a quit must not make the close-time copy, so no backup folder appears.
    window.FormClose();
    EXPECT_FALSE(QDir(folder.dir() + QStringLiteral("backup")).exists());
}

TEST(Startup, DatabaseThatCannotBeOpenedIsADataError)
{
    // Three ways the database can fail to open: the file is missing, it is encrypted with another
    // key, or it opens with the right key but lacks the program's tables.
    enum Fault { Missing, WrongKey, Foreign };
    for (Fault fault : {Missing, WrongKey, Foreign}) {
        ProgramFolder folder;
        HookReset reset;
        ScriptedPrompt prompt;
        // The connection is closed before the file is removed or replaced, so the start has to
        // open the file itself.
        DemoDM->democnn.close();
        QFile::remove(folder.databasePath());
        if (fault == WrongKey) {
            Connection other;
            other.create(folder.databasePath(), "another key");
            CreateSchema(other);
        } else if (fault == Foreign) {
            Connection other;
            other.create(folder.databasePath(), Global->DatabaseKey());
            other.exec(QStringLiteral("create table t (a)"));
        }
        // The folder's file list is taken before the start, so the test can show that a failed
        // start creates no file.
        const QStringList before = QDir(folder.dir()).entryList(QDir::Files);
        scriptLogin(QStringLiteral("001"), QStringLiteral("1"));
        TFormmain window;
        TFormdl login(window.session(), &window);
        int code = -1;
        EXPECT_FALSE(window.FormShow(&login, &code)) << fault;
        EXPECT_EQ(code, 1);
        // Each fault gives the single "data error" message and exit code 1.
        EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("data error")});
        EXPECT_EQ(QDir(folder.dir()).entryList(QDir::Files), before); // nothing created
    }
}

TEST(Startup, AnOldFileIsConvertedAtTheLoginWhichSaysWhereTheFileAsItWasIsKept)
{
    ProgramFolder folder;
    HookReset reset;
    ScriptedPrompt prompt;
    DemoDM->democnn.close();
    // Rewrites the database with an older page size. The start converts it and keeps the
    // unconverted file under the name pattern searched for below.
    RewriteInOldPageSize(folder.databasePath(), Global->DatabaseKey());
    scriptLogin(QStringLiteral("001"), QStringLiteral("1"));
    TFormmain window;
    TFormdl login(window.session(), &window);
    ASSERT_TRUE(window.FormShow(&login));
    const QStringList kept = QDir(folder.dir()).entryList({QStringLiteral("qvtDemo-升级前-*.mdb")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1); // converted once, at the login's opening
    // The only message is the conversion message for the kept file, and it shows the path with
    // native separators.
    EXPECT_EQ(prompt.messages, QStringList{PageSizeConvertedMessage(folder.dir() + kept.first())});
    EXPECT_TRUE(prompt.last().contains(QDir::toNativeSeparators(folder.dir() + kept.first())));
}

TEST(CloseCopy, OneCopyAnHourHoldingTheLaterStateAndNoneUnderAMissingParent)
{
    ProgramFolder folder;
    const QString backup = folder.dir() + QStringLiteral("backup");
    // All times within one hour share one copy name, made from the digits of the date and the
    // hour.
    const QDateTime at(QDate(2026, 12, 11), QTime(3, 40));
    DemoDM->democnn.close();
    // The copy is made with the connection closed. The call returns the path of the copy it wrote.
    const QString first = MakeCloseTimeCopy(folder.databasePath(), backup, at);
    EXPECT_EQ(first, backup + QStringLiteral("/2026121103qvtdemo.mdb"));
    QFile db(folder.databasePath());
    // Appending to the database after the first copy gives the second copy something that tells it
    // apart.
    db.open(QIODevice::Append);
    db.write("later");
    db.close();
    // Ten minutes later is still the same hour, so the same path comes back. That file is
    // overwritten and now ends with the appended bytes.
    EXPECT_EQ(MakeCloseTimeCopy(folder.databasePath(), backup, at.addSecs(600)), first);
    EXPECT_EQ(QDir(backup).entryList(QDir::Files), QStringList{QStringLiteral("2026121103qvtdemo.mdb")});
    QFile copy(first);
    copy.open(QIODevice::ReadOnly);
    EXPECT_TRUE(copy.readAll().endsWith("later"));
    // A time one hour later gives a new name, so a second file appears beside the first.
    MakeCloseTimeCopy(folder.databasePath(), backup, at.addSecs(3600));
    EXPECT_EQ(QDir(backup).entryList(QDir::Files).size(), 2);

    // A backup folder whose parent does not exist gives an empty result. Neither the folder nor
    // its parent is created.
    EXPECT_TRUE(MakeCloseTimeCopy(folder.databasePath(), folder.dir() + QStringLiteral("no/such"), at).isEmpty());
    EXPECT_FALSE(QDir(folder.dir() + QStringLiteral("no")).exists());
}

TEST(CloseCopy, ClosingTheLoggedInWindowLeavesTheHoursCopy)
{
    // The folder is given a fixed clock, and the copy name below takes its hour from that time.
    ProgramFolder folder(QDateTime(QDate(2024, 5, 10), QTime(14, 5)));
    HookReset reset;
    ScriptedPrompt prompt;
    scriptLogin(QStringLiteral("001"), QStringLiteral("1"));
    TFormmain window;
    TFormdl login(window.session(), &window);
    ASSERT_TRUE(window.FormShow(&login));
    // The window's close handling makes the hour's copy and then closes the data module's
    // connection.
    window.close();
    EXPECT_TRUE(QFileInfo::exists(folder.dir() + QStringLiteral("backup/2024051014qvtdemo.mdb")));
    EXPECT_FALSE(DemoDM->democnn.isOpen());
}

TEST(SplitToList, Pieces)
{
    // Splitting keeps empty pieces. Empty text gives one empty piece, not an empty list, and a
    // separator at either end or doubled gives an empty piece in that place.
    const std::pair<const char *, QStringList> cases[] = {
        {"", {""}}, {"a|b", {"a", "b"}}, {"a|", {"a", ""}}, {"|a", {"", "a"}}, {"a||b", {"a", "", "b"}},
    };
    for (const auto &[text, pieces] : cases)
        EXPECT_EQ(SplitToList(QString::fromLatin1(text), QLatin1Char('|')), pieces) << text;
}

TEST(ProgramLock, SecondStartOnTheSameFolderIsRefused)
{
    QTemporaryDir dir;
    const QString db = dir.filePath("qvtDemo.mdb");
    // Two locks on the same database path in one process: the second is refused, so the lock is
    // held against the same process as well.
    ProgramLock first(db);
    ASSERT_EQ(first.acquire(), ProgramLock::Acquired);
    ProgramLock second(db);
    EXPECT_EQ(second.acquire(), ProgramLock::HeldByAnother);
}

TEST(Startup, SettingsFileThatCannotBeWrittenShowsItsErrorAndKeepsTheValues)
{
    ProgramFolder folder;
    HookReset reset;
    ScriptedPrompt prompt;
    // A directory sits at the settings file's path, so every write of the settings fails.
    QDir().mkpath(folder.iniPath()); // a folder where the file should be
    scriptLogin(QStringLiteral("001"), QStringLiteral("1"));
    TFormmain window;
    TFormdl login(window.session(), &window);
    ASSERT_TRUE(window.FormShow(&login));
    // One write error is shown at login, when the last number is stored, and one after the forced
    // values. The first message names the settings path.
    ASSERT_EQ(prompt.errors.size(), 2); // at login and after the forced values
    EXPECT_TRUE(prompt.errors[0].contains(folder.iniPath()));
    // The values stay in memory even though neither write reached the disk.
    EXPECT_EQ(Global->strjczy, QStringLiteral("001"));
    EXPECT_EQ(Global->strdyhs, QStringLiteral("10"));
}
