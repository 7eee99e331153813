#include "data/connection.h"

#include "data/query.h"

#include "data/errors.h"
#include "data/filecopy.h"
#include "data/gbk.h"
#include "data/money.h"
#include "data/pagesize.h"
#include "data/schema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <sqlite3.h>

namespace {

Connection::FailHook g_failHook = nullptr;
// A few seconds: another program's short hold (a copy, a check) is waited
// out; a long one still ends in the error.
int g_busyTimeout = 5000;

int gbkCollation(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    return CompareGbkUtf8(static_cast<const char *>(a), lengthA, static_cast<const char *>(b), lengthB);
}

// gbkkey(text): the text's GBK sort key as a blob (GbkSortKey). "order by
// gbkkey(x)" orders as "order by x collate GBK" does, with the key computed
// once a row. NULL stays NULL and numbers stay numbers, so they sort before
// the texts as they do under the collation.
void gbkKeyFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type != SQLITE_TEXT) {
        sqlite3_result_value(context, argv[0]);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int length = sqlite3_value_bytes(argv[0]);
    char shortKey[256];
    if (length <= static_cast<int>(sizeof shortKey)) {
        sqlite3_result_blob(context, shortKey, WriteGbkSortKey(text, length, shortKey), SQLITE_TRANSIENT);
        return;
    }
    const QByteArray key = GbkSortKey(text, length);
    sqlite3_result_blob(context, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// sum(x) with a compensated running total: a sum over a million weights or
// amounts then carries no error from the adding itself, so a total reads as
// the decimals its values have. As the built-in: NULLs are skipped, no value
// gives NULL, integers alone give an integer (a double once they overflow).
struct CompensatedSum {
    double sum = 0;
    double compensation = 0;
    sqlite3_int64 integerSum = 0;
    sqlite3_int64 count = 0;
    bool approximate = false;
};

void addToSum(CompensatedSum &s, double x)
{
    const double t = s.sum + x;
    if (std::fabs(s.sum) >= std::fabs(x))
        s.compensation += (s.sum - t) + x;
    else
        s.compensation += (x - t) + s.sum;
    s.sum = t;
}

void sumStep(sqlite3_context *context, int, sqlite3_value **argv)
{
    auto *s = static_cast<CompensatedSum *>(sqlite3_aggregate_context(context, sizeof(CompensatedSum)));
    if (!s)
        return;
    const int type = sqlite3_value_numeric_type(argv[0]);
    if (type == SQLITE_NULL)
        return;
    ++s->count;
    if (type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_value_int64(argv[0]);
        addToSum(*s, static_cast<double>(v));
        if (!s->approximate && __builtin_add_overflow(s->integerSum, v, &s->integerSum))
            s->approximate = true;
    } else {
        s->approximate = true;
        addToSum(*s, sqlite3_value_double(argv[0]));
    }
}

void sumFinal(sqlite3_context *context)
{
    auto *s = static_cast<CompensatedSum *>(sqlite3_aggregate_context(context, 0));
    if (!s || s->count == 0)
        sqlite3_result_null(context);
    else if (!s->approximate)
        sqlite3_result_int64(context, s->integerSum);
    else
        sqlite3_result_double(context, s->sum + s->compensation);
}

// round(x) and round(x, n) decided on the decimal value (RoundDecimal), so
// that money rounded in a statement agrees with money rounded in the program.
// NULL stays NULL; text that is not a number reads as 0, as the built-in does.
void roundFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    int decimals = 0;
    if (argc > 1) {
        if (sqlite3_value_type(argv[1]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
        decimals = sqlite3_value_int(argv[1]);
    }
    sqlite3_result_double(context, RoundDecimal(sqlite3_value_double(argv[0]), decimals) + 0.0);
}

} // namespace

Connection::~Connection()
{
    close();
}

void Connection::setBusyTimeout(int milliseconds)
{
    g_busyTimeout = milliseconds;
}

void Connection::setFailHook(FailHook hook)
{
    g_failHook = hook;
}

QString Connection::checkFailHook(const QString &sql)
{
    return g_failHook ? g_failHook(sql) : QString();
}

sqlite3 *Connection::handle() const
{
    if (!m_db)
        throw DbError(QStringLiteral("数据库连接没有打开"));
    return m_db;
}

void Connection::openHandle(const QString &path, const QByteArray &key, bool create)
{
    close();
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    sqlite3 *db = nullptr;
    const QByteArray nativePath = path.toUtf8();
    if (sqlite3_open_v2(nativePath.constData(), &db, flags, nullptr) != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("cannot open");
        sqlite3_close(db);
        throw DbError(message);
    }
    // The key goes through the API, never into a statement text.
    if (sqlite3_key(db, key.constData(), key.size()) != SQLITE_OK) {
        sqlite3_close(db);
        throw DbError(QStringLiteral("cannot set the database key"));
    }
    sqlite3_busy_timeout(db, g_busyTimeout);
    m_db = db;
    m_path = path;
}

int Connection::openExisting(const QString &path, const QByteArray &key)
{
    openHandle(path, key, false);
    // A wrong key or a foreign file fails here, on the first read.
    const int pageSize = SelectPageSize(m_db);
    if (pageSize == 0)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)));
    return pageSize;
}

void Connection::open(const QString &path, const QByteArray &key, OpenFor use)
{
    m_pageSizeSafetyCopy.clear();
    m_pageSizeNotConverted.clear();
    if (!QFileInfo(path).isFile())
        throw DbError(QStringLiteral("database file not found"));
    try {
        const int pageSize = openExisting(path, key);
        const QStringList missing = MissingTables(*this);
        if (!missing.isEmpty())
            throw DbError(QStringLiteral("not a database of this program"));
        // SQLite falls back to reading a file it may not write; every save
        // would then fail, so say so now.
        if (sqlite3_db_readonly(m_db, "main") == 1)
            throw ReadOnlyDatabaseError(
                QStringLiteral(
                    "数据库文件 %1 不能写入（只读），本程序无法使用它。请检查这个文件及其所在文件夹的写入权限。")
                    .arg(QFileInfo(path).absoluteFilePath()));
        if (pageSize == kOldPageSize && use == OpenFor::Work)
            convertPageSize(path, key);
        // Opened for work, the file takes its write-ahead log at the first
        // write (beforeWrite): a file only read, a damaged one among them,
        // is never written.
        if (use == OpenFor::Check)
            exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        exec(QStringLiteral("PRAGMA synchronous=FULL"));
        exec(QStringLiteral("PRAGMA case_sensitive_like=OFF"));
        // 16 MB of page cache: the goods and party tables of a large
        // database stay in memory for the lookups.
        exec(QStringLiteral("PRAGMA cache_size=-16384"));
        registerFunctions();
        m_wantsWriteAheadLog = use == OpenFor::Work;
    } catch (const DbError &e) {
        const bool damaged = m_db && (sqlite3_extended_errcode(m_db) & 0xff) == SQLITE_CORRUPT;
        close();
        if (damaged)
            throw DamagedDatabaseError(e.message());
        throw;
    } catch (...) {
        close();
        throw;
    }
}

void Connection::convertPageSize(const QString &path, const QByteArray &key)
{
    const QString converted = path + QStringLiteral(".converting");
    const QString folder = QFileInfo(path).absolutePath();
    // What a killed conversion left goes first: its room is the room the
    // conversion needs.
    QFile::remove(converted);
    RemoveLogsBeside(converted);
    const QString keptPattern = QFileInfo(PageSizeSafetyCopyPath(path, QStringLiteral("*"))).fileName();
    for (const QString &left : QDir(folder).entryList({CopyTemporaryPath(keptPattern)}, QDir::Files))
        QFile::remove(QDir(folder).filePath(left));
    // The converted file is as large as this one, and the work goes on after
    // it. A conversion that runs out of room takes as long as a whole one
    // and leaves the disk full for every other write: it is not tried while
    // the room is not there, and the operator is told each time.
    const qint64 needed = QFileInfo(path).size() + 16 * 1024 * 1024;
    auto noRoom = [&](const QString &detail) {
        const auto megabytes = [](qint64 bytes) {
            return QString::number((std::max<qint64>(0, bytes) + 1048575) / 1048576);
        };
        m_pageSizeNotConverted =
            QStringLiteral("数据库文件所在的磁盘空间不足：转换需要另有约 %1 MB 的空间，现在只有 %2 MB。"
                           "请腾出磁盘空间（例如删除不用的旧备份），下次启动时会自动转换。\n（%3%4）")
                .arg(megabytes(needed), megabytes(FreeDiskSpace(folder)), QDir::toNativeSeparators(folder), detail);
    };
    auto failed = [&](const QString &detail) {
        m_pageSizeNotConverted = QStringLiteral("转换时出错，下次启动时会再试。\n（%1）").arg(detail);
    };
    const qint64 free = FreeDiskSpace(folder);
    if (free >= 0 && free < needed) {
        noRoom(QString());
        return;
    }
    try {
        WriteInPageSize(m_db, converted, key);
    } catch (const DiskFullError &e) {
        noRoom(QStringLiteral(": ") + e.message());
        return;
    } catch (const DbError &e) {
        // The file works in its old page size.
        failed(e.message());
        return;
    }
    // The file as it was stays under a name of its own (a second link to
    // it, or a copy where the disk has no links); the converted file takes
    // its place in one step. A log the close could not merge belongs to the
    // file as it was, never to the converted one.
    const QString kept =
        PageSizeSafetyCopyPath(path, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")));
    close();
    const QByteArray nativePath = QFile::encodeName(path), nativeKept = QFile::encodeName(kept);
    WriteFailure failure;
    if (LogLeftBeside(path) || QFileInfo::exists(path + QStringLiteral("-journal"))) {
        failed(QStringLiteral("%1: a journal or log is left beside it").arg(QDir::toNativeSeparators(path)));
    } else if (::link(nativePath.constData(), nativeKept.constData()) != 0
               && !CopyFileReplacing(path, kept, &failure)) {
        if (failure.error == ENOSPC || failure.error == EDQUOT)
            noRoom(QStringLiteral(": ") + WriteFailureDetail(failure));
        else
            failed(WriteFailureDetail(failure));
    } else if (std::rename(QFile::encodeName(converted).constData(), nativePath.constData()) != 0) {
        failed(
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(errno))));
        QFile::remove(kept);
    } else {
        m_pageSizeSafetyCopy = kept;
    }
    QFile::remove(converted);
    openExisting(path, key);
}

void Connection::create(const QString &path, const QByteArray &key)
{
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("the file exists already"));
    // Made empty with the owner's rights only; SQLite takes an empty file as
    // a new database and gives its journal the same mode.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw DbError(QStringLiteral("cannot create %1").arg(path));
    ::close(fd);
    openHandle(path, key, true);
    try {
        exec(QStringLiteral("PRAGMA cipher_page_size = %1").arg(kPageSize));
        exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        exec(QStringLiteral("PRAGMA synchronous=FULL"));
        exec(QStringLiteral("PRAGMA case_sensitive_like=OFF"));
        registerFunctions();
    } catch (...) {
        close();
        throw;
    }
}

void Connection::registerFunctions()
{
    // Lists ordered by a Chinese name use "collate GBK".
    sqlite3_create_collation_v2(m_db, "GBK", SQLITE_UTF8, nullptr, gbkCollation, nullptr);
    // Long lists in that order: "order by gbkkey(name)".
    sqlite3_create_function(m_db, "gbkkey", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, gbkKeyFunction, nullptr,
                            nullptr);
    // Money in statements: round(x, 2) on the decimal value, as RoundMoney.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(m_db, "round", 1, flags, nullptr, roundFunction, nullptr, nullptr);
    sqlite3_create_function(m_db, "round", 2, flags, nullptr, roundFunction, nullptr, nullptr);
    // Totals of weights and money: sum without the error of adding.
    sqlite3_create_function(m_db, "sum", 1, flags, nullptr, nullptr, sumStep, sumFinal);
}

sqlite3_stmt *Connection::cachedStatement(const QByteArray &sql)
{
    sqlite3 *db = handle();
    if (sqlite3_stmt *statement = m_statements.value(sql))
        return statement;
    // Statement texts are the program's own; the cache stays small, but a
    // bound keeps a run of ever-new texts from holding memory.
    if (m_statements.size() >= 500)
        clearStatementCache();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    m_statements.insert(sql, statement);
    return statement;
}

void Connection::releaseStatement(sqlite3_stmt *statement)
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

void Connection::detachStatement(const QByteArray &sql)
{
    m_statements.remove(sql);
}

void Connection::addPendingQuery(const Query *query)
{
    if (!m_pending.contains(query))
        m_pending.append(query);
}

void Connection::removePendingQuery(const Query *query)
{
    m_pending.removeAll(query);
}

void Connection::beforeWrite()
{
    drainPending();
    // A commit then writes each page it changed once, to the log, and waits
    // for the disk once: saving stays quick with pages of 4 KiB. Where the
    // log cannot be kept (a file system without shared memory) the rollback
    // journal stays.
    if (m_wantsWriteAheadLog && m_db && !inTransaction()) {
        m_wantsWriteAheadLog = false;
        sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
}

void Connection::drainPending()
{
    // Each fetchAll removes its query from the list when its last row is read.
    while (!m_pending.isEmpty()) {
        const Query *query = m_pending.first();
        query->fetchAll();
        m_pending.removeAll(query);
    }
}

void Connection::clearStatementCache()
{
    for (sqlite3_stmt *statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    m_statements.clear();
}

void Connection::close()
{
    // Results still being fetched keep the rows they have.
    while (!m_pending.isEmpty())
        m_pending.first()->abandonFetch();
    clearStatementCache();
    if (m_db) {
        // Back to a rollback journal: the log is merged into the file and
        // removed, so every copy of the closed file is the whole database.
        // (Nothing is running on the connection now; should the merge fail,
        // the log stays beside the file, see LogLeftBeside.)
        if (journalMode() == QLatin1String("wal"))
            sqlite3_exec(m_db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        m_wantsWriteAheadLog = false;
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

QString Connection::journalMode() const
{
    sqlite3_stmt *statement = nullptr;
    QString mode;
    if (sqlite3_prepare_v2(m_db, "PRAGMA journal_mode", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        mode = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return mode;
}

bool LogLeftBeside(const QString &path)
{
    const QFileInfo log(path + QStringLiteral("-wal"));
    return log.exists() && log.size() > 0;
}

void Connection::exec(const QString &sql)
{
    const QString injected = checkFailHook(sql);
    if (!injected.isEmpty())
        throw DbError(injected);
    beforeWrite();
    char *error = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_exec(handle(), text.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : "database error");
        sqlite3_free(error);
        throw DbError(message);
    }
}

bool Connection::inTransaction() const
{
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

void Connection::rollbackIfOpen()
{
    if (inTransaction())
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

namespace {
// Guards nest strictly (each ends before the one it was opened in), and
// RELEASE and ROLLBACK TO act on the innermost savepoint of a name, so one
// name serves every level.
constexpr const char *kSavepoint = "fd_nested";
} // namespace

Transaction::Transaction(Connection &connection) : m_connection(connection)
{
    m_nested = m_connection.inTransaction();
    m_connection.exec(m_nested ? QStringLiteral("SAVEPOINT %1").arg(QLatin1String(kSavepoint))
                               : QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    if (!m_nested) {
        m_connection.rollbackIfOpen();
        return;
    }
    // Only this guard's writes go; the savepoint is then taken off the
    // stack. (An error that ended the whole transaction left nothing to
    // undo here.)
    if (m_connection.inTransaction()) {
        const QByteArray undo = QByteArray("ROLLBACK TO ") + kSavepoint + "; RELEASE " + kSavepoint;
        sqlite3_exec(m_connection.handle(), undo.constData(), nullptr, nullptr, nullptr);
    }
}

void Transaction::commit()
{
    if (m_done)
        return;
    m_connection.exec(m_nested ? QStringLiteral("RELEASE %1").arg(QLatin1String(kSavepoint))
                               : QStringLiteral("COMMIT"));
    m_done = true;
}

namespace {
void bindAll(Query &q, const SqlParams &params)
{
    for (const auto &[name, value] : params)
        q.setParam(name, value);
}
} // namespace

int Connection::exec(const QString &sql, const SqlParams &params)
{
    Query q(this);
    q.add(sql);
    bindAll(q, params);
    q.execSQL();
    return q.rowsAffected();
}

QVariant Connection::firstValue(const QString &sql, const SqlParams &params)
{
    Query q(this);
    q.add(sql);
    bindAll(q, params);
    q.open();
    return q.isEmpty() ? QVariant() : q.valueAt(0, 0);
}

bool Connection::exists(const QString &sql, const SqlParams &params)
{
    Query q(this);
    q.add(sql);
    bindAll(q, params);
    q.open();
    return !q.isEmpty();
}
