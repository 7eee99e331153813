#pragma once
// A bare SQLite statement: prepared once, bound by position, stepped and
// reset. The generator writes its rows through it, and the benchmarks
// measure their floors with it: the same rows written or read with nothing
// between the program and the database.
#include "data/errors.h"
#include "data/pagesize.h"

#include <QByteArray>
#include <QString>
#include <sqlite3.h>

class BareStmt {
public:
    BareStmt(sqlite3 *db, const char *sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral(": ") + QString::fromUtf8(sql));
    }
    ~BareStmt() { sqlite3_finalize(m_stmt); }
    BareStmt(const BareStmt &) = delete;
    BareStmt &operator=(const BareStmt &) = delete;

    BareStmt &text(int i, const QByteArray &value)
    {
        check(sqlite3_bind_text(m_stmt, i, value.constData(), value.size(), SQLITE_TRANSIENT));
        return *this;
    }
    BareStmt &text(int i, const char *value)
    {
        check(sqlite3_bind_text(m_stmt, i, value, -1, SQLITE_TRANSIENT));
        return *this;
    }
    BareStmt &number(int i, double value)
    {
        check(sqlite3_bind_double(m_stmt, i, value));
        return *this;
    }
    BareStmt &integer(int i, qint64 value)
    {
        check(sqlite3_bind_int64(m_stmt, i, value));
        return *this;
    }
    BareStmt &null(int i)
    {
        check(sqlite3_bind_null(m_stmt, i));
        return *this;
    }
    // Runs a write (or a read whose rows are not wanted) and resets.
    void run()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            fail();
        sqlite3_reset(m_stmt);
    }
    // Steps through every row, touching every column as a reader of the
    // rows would (text as text, numbers as numbers), and resets. Returns the
    // number of rows.
    int readAll()
    {
        int rows = 0;
        int rc;
        const int columns = sqlite3_column_count(m_stmt);
        while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(m_stmt, c) == SQLITE_TEXT)
                    m_sink += sqlite3_column_bytes(m_stmt, c);
                else
                    m_sink += static_cast<qint64>(sqlite3_column_double(m_stmt, c));
            }
            ++rows;
        }
        if (rc != SQLITE_DONE)
            fail();
        sqlite3_reset(m_stmt);
        return rows;
    }
    // Steps to the first row; false when there is none. Read with the
    // column readers, then reset().
    bool first()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            fail();
        return rc == SQLITE_ROW;
    }
    bool nextRow() { return first(); }
    double columnNumber(int c) const { return sqlite3_column_double(m_stmt, c); }
    qint64 columnInteger(int c) const { return sqlite3_column_int64(m_stmt, c); }
    QByteArray columnText(int c) const
    {
        return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, c)),
                          sqlite3_column_bytes(m_stmt, c));
    }
    void reset() { sqlite3_reset(m_stmt); }

private:
    void check(int rc)
    {
        if (rc != SQLITE_OK)
            fail();
    }
    [[noreturn]] void fail()
    {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_reset(m_stmt);
        throw DbError(message);
    }
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    qint64 m_sink = 0;
};

// A connection of its own to the working copy of the database, opened with
// the bare library calls and the key (for experiments beside the program's
// connection).
class BareConnection {
public:
    BareConnection(const QByteArray &path, const QByteArray &key)
    {
        if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
            || sqlite3_key(m_db, key.constData(), key.size()) != SQLITE_OK || SelectPageSize(m_db) == 0) {
            sqlite3_close(m_db);
            throw DbError(QStringLiteral("cannot open ") + QString::fromUtf8(path));
        }
    }
    ~BareConnection() { sqlite3_close(m_db); }
    BareConnection(const BareConnection &) = delete;
    BareConnection &operator=(const BareConnection &) = delete;
    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

// Runs statements without parameters (BEGIN, COMMIT).
inline void BareExec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : "database error");
        sqlite3_free(error);
        throw DbError(message);
    }
}
