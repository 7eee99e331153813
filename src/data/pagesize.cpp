#include "data/pagesize.h"

#include "data/connection.h"
#include "data/errors.h"
#include "data/filecopy.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

bool setPageSize(sqlite3 *db, const char *schema, int size)
{
    const QByteArray sql = QByteArray("PRAGMA ") + schema + ".cipher_page_size = " + QByteArray::number(size);
    return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

void exec(sqlite3 *db, const QByteArray &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        if ((sqlite3_extended_errcode(db) & 0xff) == SQLITE_FULL)
            throw DiskFullError(message);
        throw DbError(message);
    }
}

sqlite3_int64 integer(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    const int rc = sqlite3_step(statement);
    const sqlite3_int64 value = rc == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    return value;
}

// The names of the tables of a schema ("main" or the attached one).
QList<QByteArray> tableNames(sqlite3 *db, const QByteArray &schema)
{
    QList<QByteArray> names;
    sqlite3_stmt *statement = nullptr;
    const QByteArray sql = "select name from " + schema + ".sqlite_master where type = 'table' order by name";
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    while (sqlite3_step(statement) == SQLITE_ROW)
        names << QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return names;
}

QByteArray quoted(const QByteArray &name)
{
    QByteArray q = name;
    q.replace('"', "\"\"");
    return '"' + q + '"';
}

// The converted copy holds the same tables with as many rows as the file.
void compareWithOriginal(sqlite3 *db)
{
    const QList<QByteArray> tables = tableNames(db, "main");
    if (tables != tableNames(db, "converted"))
        throw DbError(QStringLiteral("the converted copy does not hold the same tables"));
    for (const QByteArray &table : tables) {
        const QByteArray count = "select count(*) from %1." + quoted(table);
        if (integer(db, QByteArray(count).replace("%1", "main"))
            != integer(db, QByteArray(count).replace("%1", "converted")))
            throw DbError(QStringLiteral("the converted copy of %1 is not complete").arg(QString::fromUtf8(table)));
    }
}

void syncFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        if (fd >= 0)
            ::close(fd);
        throw DbError(QStringLiteral("cannot write %1 to the disk").arg(path));
    }
    ::close(fd);
}

// A big-endian 32-bit number of a file header.
quint32 bigEndian(const QByteArray &bytes, int at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<quint8>(bytes[at + i]);
    return value;
}

QByteArray headerOf(const QString &path, int size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray header = file.read(size);
    return header.size() == size ? header : QByteArray();
}

bool isPageSize(quint32 size)
{
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// The page size of the rollback journal beside the database file (its
// header says it), or 0 when no journal with a sound header lies there.
int pageSizeOfJournalBeside(const QString &path)
{
    if (path.isEmpty())
        return 0;
    // A rollback journal: its magic, then the record count, checksum seed,
    // the file's size in pages, the sector size and the page size.
    static const QByteArray journalMagic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    const QByteArray journal = headerOf(path + QStringLiteral("-journal"), 28);
    if (journal.startsWith(journalMagic) && isPageSize(bigEndian(journal, 24)))
        return static_cast<int>(bigEndian(journal, 24));
    return 0;
}

std::function<void(double)> g_progress;

// Told to the progress while the copy is written: its size against the
// file's, now and then.
struct ProgressWatch {
    QString target;
    double sourceSize = 1;
    QElapsedTimer sinceLast;
};

int reportProgress(void *context)
{
    auto *watch = static_cast<ProgressWatch *>(context);
    if (watch->sinceLast.elapsed() >= 50) {
        watch->sinceLast.restart();
        g_progress(std::min(0.99, QFileInfo(watch->target).size() / watch->sourceSize));
    }
    return 0;
}

} // namespace

void SetPageSizeConversionProgress(std::function<void(double)> progress)
{
    g_progress = std::move(progress);
}

int SelectPageSize(sqlite3 *db)
{
    // A rollback journal beside the file is played back at the first read,
    // in the page size its header names; read at another size, the pages
    // played back overrun the cipher's buffers. So the size it names is the
    // only one tried. (A write-ahead log is read in its own size whatever
    // is tried.)
    const int journalled = pageSizeOfJournalBeside(QString::fromUtf8(sqlite3_db_filename(db, "main")));
    const std::vector<int> sizes =
        journalled ? std::vector<int>{journalled} : std::vector<int>{kPageSize, kOldPageSize};
    for (const int size : sizes) {
        if (!setPageSize(db, "main", size))
            return 0;
        if (sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK)
            return size;
        // Only a page that does not decrypt calls for the other size; a
        // busy or damaged file is what it is.
        if ((sqlite3_extended_errcode(db) & 0xff) != SQLITE_NOTADB)
            return 0;
    }
    return 0;
}

void WriteInPageSize(sqlite3 *db, const QString &target, const QByteArray &key, int pageSize)
{
    const QByteArray nativeTarget = QFile::encodeName(target);
    auto removeTarget = [&] {
        QFile::remove(target);
        RemoveLogsBeside(target);
    };
    removeTarget();
    // An empty file is a new database to SQLite; made here, it is the
    // owner's only, and an existing name or a link is refused.
    const int fd = ::open(nativeTarget.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw DbError(QStringLiteral("cannot create %1: %2").arg(target, QString::fromLocal8Bit(std::strerror(errno))));
    ::close(fd);

    bool attached = false;
    try {
        // The key is bound, never part of a statement's text.
        sqlite3_stmt *attach = nullptr;
        if (sqlite3_prepare_v2(db, "ATTACH DATABASE ?1 AS converted KEY ?2", -1, &attach, nullptr) != SQLITE_OK) {
            sqlite3_finalize(attach);
            throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
        }
        const QByteArray targetUtf8 = target.toUtf8();
        sqlite3_bind_text(attach, 1, targetUtf8.constData(), targetUtf8.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(attach, 2, key.constData(), key.size(), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(attach);
        sqlite3_finalize(attach);
        if (rc != SQLITE_DONE)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
        attached = true;
        if (!setPageSize(db, "converted", pageSize))
            throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
        // A file nobody uses yet: no journal, no waits for the disk until
        // it is complete (it is synced before it replaces anything).
        exec(db, "PRAGMA converted.journal_mode = OFF");
        exec(db, "PRAGMA converted.synchronous = OFF");
        ProgressWatch watch{
            target, std::max<double>(1, QFileInfo(QString::fromUtf8(sqlite3_db_filename(db, "main"))).size()), {}};
        if (g_progress) {
            g_progress(0);
            watch.sinceLast.start();
            sqlite3_progress_handler(db, 10000, reportProgress, &watch);
        }
        try {
            exec(db, "SELECT sqlcipher_export('converted')");
        } catch (...) {
            sqlite3_progress_handler(db, 0, nullptr, nullptr);
            throw;
        }
        sqlite3_progress_handler(db, 0, nullptr, nullptr);
        for (const char *pragma : {"user_version", "application_id"})
            exec(db, QByteArray("PRAGMA converted.") + pragma + " = "
                         + QByteArray::number(integer(db, QByteArray("PRAGMA main.") + pragma)));
        compareWithOriginal(db);
        exec(db, "DETACH DATABASE converted");
        attached = false;
        syncFile(target);
    } catch (...) {
        if (attached)
            sqlite3_exec(db, "DETACH DATABASE converted", nullptr, nullptr, nullptr);
        removeTarget();
        if (g_progress)
            g_progress(1);
        throw;
    }
    if (g_progress)
        g_progress(1);
}

QString PageSizeSafetyCopyPath(const QString &path, const QString &stamp)
{
    const QFileInfo info(path);
    QString name = info.completeBaseName() + QStringLiteral("-升级前-") + stamp;
    if (!info.suffix().isEmpty())
        name += QLatin1Char('.') + info.suffix();
    return info.dir().filePath(name);
}
