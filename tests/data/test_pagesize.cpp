// Database files of the old page size (1 KiB, every file made before):
// they still open, are converted once to the current page size with all
// they hold, and the file as it was stays beside the database.
#include "data/connection.h"
#include "data/integrity.h"
#include "data/pagesize.h"
#include "data/paths.h"
#include "data/query.h"
#include "data/schema.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString scalarOf(Connection &c, const QString &sql)
{
    Query q(&c);
    q.add(sql);
    q.open();
    return q.isEmpty() ? QString() : q.textAt(0, 0);
}

// Everything the open database holds, as text: the rows of every table
// (the autonumbers' table too) and the user version.
QStringList contents(Connection &c)
{
    QStringList out;
    Query tables(&c);
    tables.add(QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
    tables.open();
    for (tables.first(); !tables.eof(); tables.next()) {
        Query rows(&c);
        // Tables without a rowid (the summaries) are read in their key order.
        rows.add(QStringLiteral("select * from %1").arg(tables.text(QStringLiteral("name"))));
        rows.open();
        for (int r = 0; r < rows.recordCount(); ++r) {
            QStringList cells{tables.text(QStringLiteral("name"))};
            for (int col = 0; col < rows.fieldCount(); ++col)
                cells << (rows.valueAt(r, col).isNull() ? QStringLiteral("<null>") : rows.textAt(r, col));
            out << cells.join(QLatin1Char('|'));
        }
    }
    out << QStringLiteral("user_version ") + scalarOf(c, QStringLiteral("pragma user_version"));
    return out;
}

int pageSizeOf(Connection &c)
{
    return scalarOf(c, QStringLiteral("pragma page_size")).toInt();
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Names, sizes and times of the folder's files.
QStringList folderState(const QString &dir)
{
    QStringList state;
    for (const QFileInfo &info : QDir(dir).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        state << info.fileName() + QLatin1Char(' ') + QString::number(info.size()) + QLatin1Char(' ')
                     + info.lastModified().toString(Qt::ISODateWithMs);
    return state;
}

} // namespace

TEST(PageSize, AnOldFileIsConvertedOnceWithAllItHoldsAndKeptAsItWas)
{
    ProgramFolder folder;
    EXPECT_EQ(pageSizeOf(DemoDM->democnn), kPageSize); // new files
    folder.exec(
        QStringLiteral("insert into x_spmcb (spmc, xhgg, dj, pyzjh) values ('全棉平纹', '大红', 12.5, 'qmpw')"));
    folder.exec(QStringLiteral("insert into x_djmxb (iid, djh, khmc, sl, mx, yxrq) "
                               "values (100, 'XS240510000001', '张三', 25.5, '12.5;13;', null)"));
    // The work table's autonumber stands above lines no longer there.
    for (int i = 0; i < 3; ++i)
        folder.exec(QStringLiteral("insert into x_djmxlsb (djh) values ('XS240510000002')"));
    folder.exec(QStringLiteral("delete from x_djmxlsb"));
    folder.exec(QStringLiteral("pragma user_version = 7"));
    const QStringList before = contents(DemoDM->democnn);
    DemoDM->democnn.close();
    RewriteInOldPageSize(folder.databasePath(), Global->DatabaseKey());
    const QByteArray asItWas = readAll(folder.databasePath());

    std::vector<double> shares; // what the conversion's window is told
    SetPageSizeConversionProgress([&shares](double share) { shares.push_back(share); });
    DemoDM->Reconnect();
    SetPageSizeConversionProgress({});
    ASSERT_FALSE(shares.empty());
    EXPECT_EQ(shares.front(), 0.0);
    EXPECT_EQ(shares.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    const QString kept = DemoDM->democnn.pageSizeSafetyCopy();
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_EQ(QFileInfo(kept).absolutePath(), QFileInfo(folder.databasePath()).absolutePath());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^qvtDemo-升级前-\\d{14}\\.mdb$"))
                    .match(QFileInfo(kept).fileName())
                    .hasMatch())
        << kept.toStdString();
    EXPECT_EQ(readAll(kept), asItWas);
    EXPECT_EQ(pageSizeOf(DemoDM->democnn), kPageSize);
    EXPECT_EQ(contents(DemoDM->democnn), before);
    struct stat s {};
    ::stat(QFile::encodeName(folder.databasePath()).constData(), &s);
    EXPECT_EQ(s.st_mode & 0777, 0600u);
    // Both files pass the damage check, each in its own page size.
    EXPECT_TRUE(FileDamage(folder.databasePath(), Global->DatabaseKey()).isEmpty());
    EXPECT_TRUE(FileDamage(kept, Global->DatabaseKey()).isEmpty());
    // The work table's autonumber goes on above the three lines deleted.
    folder.exec(QStringLiteral("insert into x_djmxlsb (djh) values ('XS240510000003')"));
    EXPECT_EQ(folder.scalar(QStringLiteral("select iid from x_djmxlsb")), QStringLiteral("4"));

    // Opened again, nothing more is converted.
    const QStringList files = QDir(folder.dir()).entryList({QStringLiteral("*.mdb")}, QDir::Files);
    DemoDM->Reconnect();
    EXPECT_TRUE(DemoDM->democnn.pageSizeSafetyCopy().isEmpty());
    EXPECT_EQ(QDir(folder.dir()).entryList({QStringLiteral("*.mdb")}, QDir::Files), files);
    EXPECT_EQ(pageSizeOf(DemoDM->democnn), kPageSize);
}

TEST(PageSize, AnOldFileThatIsNotConvertedOpensAsItIsAndChangesNothing)
{
    enum Case { WrongKey, NoRoomForTheConversion, CheckedOnly };
    for (const Case c : {WrongKey, NoRoomForTheConversion, CheckedOnly}) {
        ProgramFolder folder;
        DemoDM->democnn.close();
        RewriteInOldPageSize(folder.databasePath(), Global->DatabaseKey());
        if (c == NoRoomForTheConversion) // a folder where the converted file would be written
            QDir().mkdir(folder.databasePath() + QStringLiteral(".converting"));
        const QStringList before = folderState(folder.dir());
        Connection connection;
        if (c == WrongKey) {
            EXPECT_THROW(connection.open(folder.databasePath(), "another key"), DbError);
        } else {
            connection.open(folder.databasePath(), Global->DatabaseKey(),
                            c == CheckedOnly ? Connection::OpenFor::Check : Connection::OpenFor::Work);
            EXPECT_EQ(pageSizeOf(connection), kOldPageSize) << c;
            EXPECT_TRUE(MissingTables(connection).isEmpty()) << c;
            EXPECT_TRUE(connection.pageSizeSafetyCopy().isEmpty()) << c;
        }
        connection.close();
        EXPECT_EQ(folderState(folder.dir()), before) << c;
    }
}

namespace {
// How a writer on a file of the old page size was killed.
enum class KilledWriter {
    // The earlier release: a rollback journal and a small page cache, so
    // that a long transaction writes pages of the file before it commits;
    // killed in the middle of it.
    EarlierReleaseMidTransaction,
    // This program on a file it could not convert: its commit is in the
    // write-ahead log, not yet merged, when it is killed.
    LogNotMerged,
};

// Runs the writer in a child that stops at the named point, tells the
// parent so and waits there to be killed.
pid_t startWriter(KilledWriter kind, const QString &path, const QByteArray &key, int ready)
{
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    // Open until the kill (this function never returns).
    Connection connection;
    if (kind == KilledWriter::LogNotMerged) {
        connection.open(path, key);
        connection.exec(QStringLiteral("insert into x_zyb (zymc) values ('committed in the log')"));
    } else {
        sqlite3 *db = nullptr;
        const QByteArray name = QFile::encodeName(path);
        if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
            || sqlite3_key(db, key.constData(), key.size()) != SQLITE_OK)
            ::_exit(2);
        const char *steps[] = {
            "PRAGMA cipher_page_size = 1024",
            "PRAGMA journal_mode = DELETE",
            "PRAGMA cache_size = 10",
            "BEGIN",
            "delete from x_zyb",
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
            "insert into x_zyb (zymc) select printf('never committed %05d', i) from n",
        };
        for (const char *step : steps)
            if (sqlite3_exec(db, step, nullptr, nullptr, nullptr) != SQLITE_OK)
                ::_exit(3);
    }
    const char stopped = 's';
    if (::write(ready, &stopped, 1) != 1)
        ::_exit(4);
    for (;;)
        ::pause();
}
} // namespace

TEST(PageSize, AnOldFileLeftByAKilledWriterIsRolledBackOrMergedThenConverted)
{
    struct Case {
        KilledWriter kind;
        const char *leftBeside;
        const char *rows; // what the file holds afterwards
    };
    const Case cases[] = {
        {KilledWriter::EarlierReleaseMidTransaction, "-journal", "300"},
        {KilledWriter::LogNotMerged, "-wal", "301"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.leftBeside);
        ProgramFolder folder;
        folder.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 300) "
                                   "insert into x_zyb (zymc) select printf('committed %03d', i) from n"));
        DemoDM->democnn.close();
        const QString db = folder.databasePath();
        const QByteArray key = Global->DatabaseKey();
        RewriteInOldPageSize(db, key);
        const QByteArray committed = readAll(db);
        // This program keeps a file it cannot convert in its old size.
        const QString blocker = db + QStringLiteral(".converting");
        if (c.kind == KilledWriter::LogNotMerged)
            QDir().mkdir(blocker);

        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t writer = startWriter(c.kind, db, key, ready[1]);
        char stopped = 0;
        ASSERT_EQ(::read(ready[0], &stopped, 1), 1);
        ::kill(writer, SIGKILL);
        int status = 0;
        ::waitpid(writer, &status, 0);
        ::close(ready[0]);
        ::close(ready[1]);
        QDir().rmdir(blocker);
        ASSERT_GT(QFileInfo(db + QLatin1String(c.leftBeside)).size(), 0);
        if (c.kind == KilledWriter::EarlierReleaseMidTransaction)
            ASSERT_NE(readAll(db), committed); // the killed transaction wrote into the file

        // The first start on it, in a child so that a crash is seen as one.
        const pid_t opener = ::fork();
        if (opener == 0) {
            Connection connection;
            try {
                connection.open(db, key);
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(connection.pageSizeSafetyCopy().isEmpty() ? 3 : 0);
        }
        ::waitpid(opener, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "the opening ended by signal " << WTERMSIG(status);
        ASSERT_EQ(WEXITSTATUS(status), 0);

        EXPECT_FALSE(QFileInfo::exists(db + QLatin1String(c.leftBeside)));
        DemoDM->Reconnect();
        EXPECT_EQ(pageSizeOf(DemoDM->democnn), kPageSize);
        EXPECT_EQ(folder.scalar(QStringLiteral("select count(*) from x_zyb")), QLatin1String(c.rows));
        EXPECT_EQ(folder.scalar(QStringLiteral("select count(*) from x_zyb where zymc like 'never%'")),
                  QStringLiteral("0"));
        EXPECT_TRUE(DatabaseDamage(DemoDM->democnn).isEmpty());
        // The file kept beside it is whole, in its old page size.
        const QStringList kept = QDir(folder.dir()).entryList({QStringLiteral("qvtDemo-升级前-*.mdb")}, QDir::Files);
        ASSERT_EQ(kept.size(), 1);
        EXPECT_TRUE(FileDamage(folder.dir() + kept.first(), key).isEmpty());
    }
}
