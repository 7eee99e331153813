#pragma once
// The one database connection (the data module's `democnn`): an SQLCipher
// file opened read-write with its key. The program never creates a database.
#include "data/errors.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <type_traits>

class Query;

struct sqlite3;
struct sqlite3_stmt;

// The values of a statement's parameters, by name (without the colon), bound
// as Query::setParam binds them: {{"djh", number}, {"je", amount}}.
using SqlParams = QList<QPair<QString, QVariant>>;

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens an existing database file with the key and checks that it holds
    // all tables of this program. Throws DbError ("data error" is the
    // caller's text) when the file is missing, the key is wrong or the file
    // is not ours; nothing is created or changed on disk then. A file that
    // opens but cannot be written throws ReadOnlyDatabaseError, one whose
    // pages are found damaged DamagedDatabaseError.
    // Files of either page size open (data/pagesize.h).
    // Opened for work (the program's own file), a file of the old page size
    // is converted to the current one, the file as it was kept beside it
    // (pageSizeSafetyCopy() names it; when the conversion cannot be made,
    // the file opens as it is), and from the first write on, commits go to
    // a write-ahead log beside the file, which close() merges back into it:
    // a closed database is always the one file. Opened for a check (a file
    // to be restored), the file is read and written as it is, with a
    // rollback journal.
    enum class OpenFor { Work, Check };
    void open(const QString &path, const QByteArray &key, OpenFor use = OpenFor::Work);
    // The file as it was before the last open converted it, or an empty
    // text when that open converted nothing.
    QString pageSizeSafetyCopy() const { return m_pageSizeSafetyCopy; }
    // Why the last open did not convert a file of the old page size, in
    // Chinese with what to do (the system's words after), or an empty text.
    // A conversion is not tried while the disk lacks the room for it.
    QString pageSizeNotConverted() const { return m_pageSizeNotConverted; }
    // Creates a new database file with the key (dbtool and test fixtures
    // only), readable by the owner only.
    void create(const QString &path, const QByteArray &key);
    // Closes the connection. A database opened for work is first merged
    // back into its file (its write-ahead log is emptied and removed); when
    // that cannot be done, the log stays beside the file and the file alone
    // is not the whole database (LogLeftBeside).
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }

    sqlite3 *handle() const;
    // Runs statements without parameters (schema, PRAGMAs, transaction control).
    void exec(const QString &sql);

    // Short-lived statements of the logic, each run once on this connection:
    // a write with its values (returns the rows it changed), the first value
    // of a statement's first row (no row or NULL reads as 0, "" or false),
    // and whether a statement returns any row. Throw DbError.
    int exec(const QString &sql, const SqlParams &params);
    template <typename T>
    T scalar(const QString &sql, const SqlParams &params = {});
    bool exists(const QString &sql, const SqlParams &params = {});
    bool inTransaction() const;
    // Rolls back an open transaction (used when an error escapes an action).
    void rollbackIfOpen();

    // A prepared statement for the text, from the connection's cache (the
    // program runs a fixed set of statement texts over and over). Hand it
    // back with releaseStatement once its rows are read. Throws DbError.
    sqlite3_stmt *cachedStatement(const QByteArray &sql);
    static void releaseStatement(sqlite3_stmt *statement);
    // Takes the statement of the text out of the cache without finalizing
    // it: a query whose rows are still being fetched keeps it.
    void detachStatement(const QByteArray &sql);

    // Queries whose results are still being fetched in steps. Before any
    // write (a writing statement, BEGIN, COMMIT, ROLLBACK) the connection
    // fetches their remaining rows, so each keeps the rows its statement
    // returned when it was opened.
    void addPendingQuery(const Query *query);
    void removePendingQuery(const Query *query);
    void drainPending();
    // What every write does first: the pending results are fetched, and a
    // file opened for work takes its write-ahead log.
    void beforeWrite();

    // A hook run before every statement's execution; tests use it to make a
    // chosen statement fail. Return a message to fail with it.
    using FailHook = QString (*)(const QString &sql);
    static void setFailHook(FailHook hook);
    static QString checkFailHook(const QString &sql);

    // How long a statement waits for a database that another program holds
    // for a moment before it fails with "database is locked" (milliseconds).
    static void setBusyTimeout(int milliseconds);

private:
    // The first column of the first row of a statement (null when none).
    QVariant firstValue(const QString &sql, const SqlParams &params);
    void openHandle(const QString &path, const QByteArray &key, bool create);
    // Opens the existing file and sets the page size it was written with;
    // returns that size. Throws DbError.
    int openExisting(const QString &path, const QByteArray &key);
    void convertPageSize(const QString &path, const QByteArray &key);
    QString journalMode() const;
    void registerFunctions();

    void clearStatementCache();

    sqlite3 *m_db = nullptr;
    QString m_path;
    QString m_pageSizeSafetyCopy;
    QString m_pageSizeNotConverted;
    bool m_wantsWriteAheadLog = false;
    QHash<QByteArray, sqlite3_stmt *> m_statements;
    QList<const Query *> m_pending;
};

template <typename T>
T Connection::scalar(const QString &sql, const SqlParams &params)
{
    const QVariant v = firstValue(sql, params);
    if constexpr (std::is_same_v<T, QString>)
        return v.isNull() ? QString() : v.toString();
    else if constexpr (std::is_same_v<T, bool>)
        return v.toLongLong() != 0;
    else if constexpr (std::is_floating_point_v<T>)
        return static_cast<T>(v.toDouble());
    else
        return static_cast<T>(v.toLongLong());
}

// The database file cannot be written (its permissions, a read-only mount).
// Its message is for the operator as it stands and names the file.
class ReadOnlyDatabaseError : public DbError {
public:
    using DbError::DbError;
};

// The disk of the database file is full: what was to be written could not
// be. Its message is for the operator as it stands (the cause and what to
// do, then the system's words).
class DiskFullError : public DbError {
public:
    using DbError::DbError;
};

// True when a write-ahead log is left beside the database file (a program
// that ended without closing it, or a close that could not merge it): the
// file alone then lacks what the log holds, and must not be copied or taken
// as checked; opening the file for work merges the log again.
bool LogLeftBeside(const QString &path);

// The file opens with the key but its pages are damaged (SQLite reports a
// malformed database image).
class DamagedDatabaseError : public DbError {
public:
    using DbError::DbError;
};

// RAII guard of one transaction (BEGIN IMMEDIATE ... COMMIT). The destructor
// rolls back when commit() was not reached. A guard opened while a
// transaction is already running is a savepoint inside it (SAVEPOINT ...
// RELEASE): its commit keeps its writes for the outer transaction to commit,
// and when it ends without commit only its own writes are undone (ROLLBACK
// TO), so an inner step that fails and is caught leaves the outer one's
// earlier writes as they were.
class Transaction {
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Connection &m_connection;
    bool m_nested = false;
    bool m_done = false;
};
