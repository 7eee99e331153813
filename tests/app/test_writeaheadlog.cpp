// The program's file commits to a write-ahead log while it works. Every copy
// of the database (at close, a backup) must hold every committed write, a
// log that could not be merged must never let the file alone be copied or
// taken as checked, and a program that ended without closing leaves its
// writes to the next start, which checks the file.
#include "app/login.h"
#include "data/connection.h"
#include "data/datamod.h"
#include "data/integrity.h"
#include "data/pagesize.h"
#include "data/query.h"
#include "data/tglobal.h"
#include "master/backuprestore.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How many rows of x_zyb hold the text, in the file opened for a check.
int rowsIn(const QString &path, const QString &text)
{
    Connection c;
    c.open(path, Global->DatabaseKey(), Connection::OpenFor::Check);
    Query q(&c);
    q.add(QStringLiteral("select count(*) as n from x_zyb where zymc= :t"));
    q.setParam(QStringLiteral("t"), text);
    q.open();
    return static_cast<int>(q.integer(QStringLiteral("n")));
}

void addRow(const QString &text)
{
    Query q(&DemoDM->democnn);
    q.add(QStringLiteral("insert into x_zyb (zymc) values (:t)"));
    q.setParam(QStringLiteral("t"), text);
    q.execSQL();
}

QStringList logFiles(const QString &databasePath)
{
    QStringList found;
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        if (QFileInfo::exists(databasePath + QLatin1String(suffix)))
            found << QLatin1String(suffix);
    return found;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

TEST(WriteAheadLog, EveryCopyOfTheClosedFileHoldsTheLastCommit)
{
    ProgramFolder folder;
    const QString db = folder.databasePath();
    addRow(QStringLiteral("before the backup"));
    EXPECT_TRUE(LogLeftBeside(db)); // while the program works, the commit is in the log
    QDir().mkpath(folder.dir() + QStringLiteral("saved"));
    ASSERT_TRUE(BackupDatabase(folder.dir() + QStringLiteral("saved")));
    EXPECT_EQ(rowsIn(BackupFilePath(folder.dir() + QStringLiteral("saved")), QStringLiteral("before the backup")), 1);

    addRow(QStringLiteral("before the close"));
    DemoDM->democnn.close();
    EXPECT_EQ(logFiles(db), QStringList()); // one file again
    const CloseTimeResult result =
        CheckAndCopyAtClose(db, Global->DatabaseKey(), folder.dir() + QStringLiteral("backup"),
                            QDateTime(QDate(2024, 5, 10), QTime(18, 0)), {});
    EXPECT_TRUE(result.damage.isEmpty());
    ASSERT_FALSE(result.copy.isEmpty());
    EXPECT_EQ(rowsIn(result.copy, QStringLiteral("before the close")), 1);
    EXPECT_EQ(rowsIn(db, QStringLiteral("before the backup")), 1);
}

TEST(WriteAheadLog, ALogThatCannotBeMergedIsNeitherCopiedNorTakenAsChecked)
{
    ProgramFolder folder;
    const QString db = folder.databasePath();
    const QString hours = folder.dir() + QStringLiteral("backup/2024051018qvtdemo.mdb");
    QDir().mkpath(folder.dir() + QStringLiteral("backup"));
    QFile earlier(hours);
    earlier.open(QIODevice::WriteOnly);
    earlier.write("the hour's earlier copy");
    earlier.close();
    addRow(QStringLiteral("only in the log"));

    // Another reader holds the file open: closing cannot merge the log.
    sqlite3 *reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(db).constData(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const QByteArray key = Global->DatabaseKey();
    sqlite3_key(reader, key.constData(), key.size());
    ASSERT_NE(SelectPageSize(reader), 0);
    sqlite3_exec(reader, "BEGIN; select count(*) from x_zyb;", nullptr, nullptr, nullptr);

    QDir().mkpath(folder.dir() + QStringLiteral("saved"));
    ASSERT_FALSE(BackupDatabase(folder.dir() + QStringLiteral("saved")));
    EXPECT_FALSE(QFileInfo::exists(BackupFilePath(folder.dir() + QStringLiteral("saved"))));
    DemoDM->democnn.close();
    ASSERT_TRUE(LogLeftBeside(db));
    RecordSoundFile(db);
    EXPECT_FALSE(UnchangedSinceCheck(db));
    const CloseTimeResult result =
        CheckAndCopyAtClose(db, Global->DatabaseKey(), folder.dir() + QStringLiteral("backup"),
                            QDateTime(QDate(2024, 5, 10), QTime(18, 0)), {});
    EXPECT_TRUE(result.copy.isEmpty());
    EXPECT_TRUE(result.damage.isEmpty()); // not damaged: only not whole
    EXPECT_EQ(readAll(hours), QByteArray("the hour's earlier copy"));

    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    // The next opening for work merges it.
    DemoDM->Reconnect();
    DemoDM->democnn.close();
    EXPECT_EQ(logFiles(db), QStringList());
    EXPECT_EQ(rowsIn(db, QStringLiteral("only in the log")), 1);
}

TEST(WriteAheadLog, AProgramThatEndedWithoutClosingLeavesItsWritesToTheNextStartWhichChecks)
{
    ProgramFolder folder;
    const QString db = folder.databasePath();
    DemoDM->democnn.close();
    RecordSoundFile(db);
    ASSERT_TRUE(UnchangedSinceCheck(db));
    const pid_t child = ::fork();
    if (child == 0) {
        Connection c;
        c.open(db, Global->DatabaseKey());
        c.exec(QStringLiteral("insert into x_zyb (zymc) values ('written, never closed')"));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(LogLeftBeside(db));
    EXPECT_FALSE(UnchangedSinceCheck(db)); // the start checks the file
    DemoDM->Reconnect();
    EXPECT_TRUE(DatabaseDamage(DemoDM->democnn).isEmpty());
    DemoDM->democnn.close();
    EXPECT_EQ(logFiles(db), QStringList());
    EXPECT_EQ(rowsIn(db, QStringLiteral("written, never closed")), 1);
}
