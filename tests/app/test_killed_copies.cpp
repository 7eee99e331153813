// Copies of the database killed part-way (the close-time copy, a backup, a
// restore): at every moment the hour keeps a sound copy, and what a killed
// copy left is removed at the next start or use, never played into another
// file.
#include "app/login.h"
#include "data/connection.h"
#include "data/datamod.h"
#include "data/filecopy.h"
#include "data/integrity.h"
#include "data/paths.h"
#include "data/query.h"
#include "data/schema.h"
#include "data/tglobal.h"
#include "master/backupdialog.h"
#include "master/backuprestore.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

int rowsOf(const QString &path, const QString &table)
{
    Connection c;
    c.open(path, Global->DatabaseKey(), Connection::OpenFor::Check);
    Query q(&c);
    q.add(QStringLiteral("select count(*) as n from %1").arg(table));
    q.open();
    return static_cast<int>(q.integer(QStringLiteral("n")));
}

// Runs `work` in a child that stops at the named step of a write to a file
// whose name holds `file` (at its `count`th time there), and kills it there.
// False when the child never reached the step.
bool killAt(const char *step, const QString &file, int count, const std::function<void()> &work)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        int seen = 0;
        SetWriteStepHook([&](const char *at, const QString &path) {
            if (QByteArray(at) == step && path.contains(file) && ++seen == count) {
                const char stopped = 's';
                if (::write(ready[1], &stopped, 1) == 1)
                    for (;;)
                        ::pause();
            }
            return 0;
        });
        work();
        ::_exit(0);
    }
    ::close(ready[1]);
    char stopped = 0;
    const bool reached = ::read(ready[0], &stopped, 1) == 1;
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return reached;
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}
} // namespace

TEST(KilledCopies, AKilledCloseNeverLeavesTheHourWithoutASoundCopy)
{
    struct Case {
        const char *step;
        const char *file; // the file written at that step, by the end of its name
        int count;
    };
    const Case cases[] = {
        {"write", "qvtdemo.mdb.new", 2}, // half the copy written under its temporary name
        {"written", "qvtdemo.mdb.new", 1}, // all of it, not yet renamed
        {"checked", "qvtdemo.mdb", 1}, // the copy checked, under a name of its own
        {"linked", "qvtdemo.mdb", 1}, // between the two renames: the hour's copy has a second name
        {"renamed", "qvtdemo.mdb", 1}, // the new copy took the hour's name
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        ProgramFolder folder;
        const QString db = folder.databasePath();
        const QString backup = folder.dir() + QStringLiteral("backup");
        const QString hours = backup + QStringLiteral("/2024051017qvtdemo.mdb");
        DemoDM->democnn.close();
        // The hour's earlier copy, then a change the new copy holds.
        ASSERT_EQ(MakeCloseTimeCopy(db, backup, QDateTime(QDate(2024, 5, 10), QTime(17, 5))), hours);
        DemoDM->Reconnect();
        folder.exec(QStringLiteral("insert into x_zyb (zymc) values ('after the earlier copy')"));
        DemoDM->democnn.close();
        const QByteArray earlier = readAll(hours), current = readAll(db);

        ASSERT_TRUE(killAt(c.step, QString::fromLatin1(c.file), c.count, [&] {
            CheckAndCopyAtClose(db, Global->DatabaseKey(), backup, QDateTime(QDate(2024, 5, 10), QTime(17, 50)), {});
        }));
        // The hour's copy is there and sound: the earlier one or the new one.
        const QByteArray found = readAll(hours);
        EXPECT_TRUE(found == earlier || found == current) << filesIn(backup).join(' ').toStdString();
        EXPECT_TRUE(FileDamage(hours, Global->DatabaseKey()).isEmpty());

        // The next start removes what the killed close left.
        RemoveLeftoversOfKilledCopies();
        EXPECT_EQ(filesIn(backup), QStringList{QFileInfo(hours).fileName()});
        EXPECT_EQ(readAll(hours), found);
    }
}

TEST(KilledCopies, WhatKilledCopiesLeftIsRemovedAtTheNextStartAndAnHoursCopyPutAsideComesBack)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    const QString backup = folder.dir() + QStringLiteral("backup");
    const QString other = folder.dir() + QStringLiteral("closecopies");
    QDir().mkpath(backup);
    QDir().mkpath(other);
    Global->strautopath = other;
    auto write = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const QByteArray big(256 * 1024, 'x');
    // An earlier version put the hour's copy aside before the new one took
    // its name: killed between, only these two were left.
    write(other + QStringLiteral("/2024050917qvtdemo.mdb.replaced"), "the hour's copy");
    write(other + QStringLiteral("/2024050917qvtdemo.mdb.new"), big);
    // A later hour's copy in place with its earlier one put aside.
    write(other + QStringLiteral("/2024050918qvtdemo.mdb"), "the later hour's copy");
    write(other + QStringLiteral("/2024050918qvtdemo.mdb.replaced"), "its earlier copy");
    write(other + QStringLiteral("/2024050919qvtdemo.mdb.new.tmp"), big);
    write(other + QStringLiteral("/20240509190000恢复前qvtdemo.mdb.tmp"), big);
    write(backup + QStringLiteral("/qvtDemo.mdb.tmp"), big);
    // Not ours: stays.
    write(other + QStringLiteral("/notes.tmp"), "keep");

    RemoveLeftoversOfKilledCopies();
    EXPECT_EQ(filesIn(other), (QStringList{QStringLiteral("2024050917qvtdemo.mdb"),
                                           QStringLiteral("2024050918qvtdemo.mdb"), QStringLiteral("notes.tmp")}));
    EXPECT_EQ(readAll(other + QStringLiteral("/2024050917qvtdemo.mdb")), QByteArray("the hour's copy"));
    EXPECT_EQ(readAll(other + QStringLiteral("/2024050918qvtdemo.mdb")), QByteArray("the later hour's copy"));
    EXPECT_EQ(filesIn(backup), QStringList());
}

TEST(KilledCopies, ALogLeftBesideTheRestoresCopyIsNeverPlayedIntoIt)
{
    ProgramFolder folder;
    for (int i = 0; i < 3; ++i)
        folder.exec(QStringLiteral("insert into x_zyb (zymc) values ('backed up %1')").arg(i));
    QDir().mkpath(folder.dir() + QStringLiteral("saved"));
    ASSERT_TRUE(BackupDatabase(folder.dir() + QStringLiteral("saved")));
    const QString backup = BackupFilePath(folder.dir() + QStringLiteral("saved"));

    // Another copy of the same backup, written further by a program that
    // was killed: its log holds five more rows. That log is left under the
    // name of the restore's incoming copy, as a killed restore would leave
    // its own.
    const QString other = folder.dir() + QStringLiteral("other.mdb");
    ASSERT_TRUE(QFile::copy(backup, other));
    const pid_t child = ::fork();
    if (child == 0) {
        Connection c;
        c.open(other, Global->DatabaseKey());
        for (int i = 0; i < 5; ++i)
            c.exec(QStringLiteral("insert into x_zyb (zymc) values ('only in the other log %1')").arg(i));
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(LogLeftBeside(other));
    for (const char *suffix : {"-wal", "-shm"})
        ASSERT_TRUE(QFile::rename(other + QLatin1String(suffix), RestoreCopyPath() + QLatin1String(suffix)));

    ScriptedPrompt prompt;
    prompt.answer(true);
    folder.loginAs(QString::fromLatin1(kAdministratorNo), QStringLiteral("所有|"));
    TFormxtbf dialog(folder.session());
    dialog.rb3->setChecked(true);
    dialog.Edit2->setText(backup);
    dialog.BitBtn2->click();
    ASSERT_EQ(prompt.last(), QStringLiteral("数据已经恢复!"));
    EXPECT_EQ(folder.scalar(QStringLiteral("select count(*) from x_zyb where zymc like 'only in%'")),
              QStringLiteral("0"));
    EXPECT_EQ(folder.scalar(QStringLiteral("select count(*) from x_zyb")), QString::number(rowsOf(backup, "x_zyb")));
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFileInfo::exists(RestoreCopyPath() + QLatin1String(suffix))) << suffix;
}
