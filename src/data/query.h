#pragma once
// The query pattern every read and write follows:
//   q.close(); q.clear(); q.add("select * from x_spmcb where spmc like :spmc");
//   q.setParam("spmc", text + "%"); q.open();
//   for (q.first(); !q.eof(); q.next()) ... q.text("spmc") ...
// open() gives a static cursor: the rows are those the statement returned
// when it was opened, whatever is written afterwards, so a loop may write to
// the table it reads. A long result is fetched in steps (the first rows at
// once, the rest as they are read, as a grid scrolls, or while the program
// is idle), and every write on the connection first fetches what is still
// pending; inside a transaction all rows are fetched at once. The rows are
// kept compactly (data/rowstore.h). Values are always bound, never spliced
// into the text.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

#include "data/rowstore.h"

class Connection;
struct sqlite3_stmt;

// The declared kind of a result column (from the table's column type).
enum class FieldKind { Text, Number, Integer, Date, Boolean, Other };

class Query : public QObject {
    Q_OBJECT
public:
    // A query on the given connection; without one, on DemoDM's democnn.
    explicit Query(Connection *connection = nullptr, QObject *parent = nullptr);
    ~Query() override;

    void close();
    void clear();
    // Adds a piece of statement text as a further line.
    void add(const QString &piece);
    QString sql() const;

    // Binds by name (without the colon). QString binds text (an empty box is
    // the empty string, never NULL), double binds a number, int/qint64 an
    // integer, bool 0/1, QDate "yyyy-MM-dd", QDateTime the date with its time,
    // a null QVariant NULL.
    void setParam(const QString &name, const QVariant &value);
    void setNull(const QString &name);

    // Runs a statement that returns rows and keeps them all. Throws DbError.
    void open();
    // Runs a write. Throws DbError.
    void execSQL();
    int rowsAffected() const { return m_rowsAffected; }

    bool active() const { return m_active; }
    bool isEmpty() const { return m_rows.empty(); }
    // All rows of the result (fetches what is still pending).
    int recordCount() const;

    // Fetching in steps: the rows fetched so far, whether more are pending,
    // and fetching up to `rows` more (returns how many came) or all of them.
    int fetchedCount() const { return m_rows.size(); }
    bool canFetchMore() const { return m_statement != nullptr; }
    int fetchMore(int rows) const;
    void fetchAll() const;
    // Stops fetching; the rows fetched so far stay (the connection closes).
    void abandonFetch() const;
    // Bytes held by the fetched rows.
    std::size_t rowBytes() const { return m_rows.bytes(); }

    // Cursor. eof() is true on an empty result, or after next() on the last row.
    void first();
    void next();
    void prior();
    void last();
    bool eof() const;
    bool bof() const;
    // The current row, 0-based; -1 when there is none.
    int recNo() const;
    void setRecNo(int row);
    // Moves to the row whose iid equals the value; stays put (false) when none has it.
    bool locate(qint64 iid);
    bool locate(const QString &field, const QVariant &value);

    // Typed readers of the current row. NULL reads as "", 0, false.
    QString text(const QString &field) const;
    double number(const QString &field) const;
    qint64 integer(const QString &field) const;
    QDate date(const QString &field) const;
    bool boolean(const QString &field) const;
    bool isNull(const QString &field) const;
    QVariant value(const QString &field) const;
    bool hasField(const QString &field) const;

    // Field access by position, for grid models.
    int fieldCount() const { return m_fields.size(); }
    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString &field) const; // -1 when absent
    FieldKind fieldKind(int column) const;
    FieldKind fieldKind(const QString &field) const;
    QVariant valueAt(int row, int column) const;
    QString textAt(int row, int column) const;

    // Writes one column of one row back to its table by the row's iid (the
    // grids' editable columns) and keeps the cached row in step.
    void writeBack(int row, const QString &table, const QString &field, const QVariant &value);

    // Reorders the fetched rows (a grid's title sort) by a comparison of two
    // row positions; equal rows keep their order and the current row stays
    // on its record.
    void sortRows(const std::function<bool(int rowA, int rowB)> &less);

    Connection *connection() const;

    // Closes every open query on the connection (after the file under it was
    // replaced, no list may go on showing the rows of the old one).
    static void closeAll(Connection *connection);

signals:
    // Rows were fetched, or the query was closed.
    void reset();
    // The current row moved.
    void currentChanged(int row);
    // One cached row changed (writeBack).
    void rowChanged(int row);
    // Further rows were fetched; `count` rows are there now.
    void rowsAppended(int count);

private:
    int requireField(const QString &field) const;
    QVariant cell(const QString &field) const;
    void run(bool fetch);
    // Fetches until the row is there; false when the result has no such row.
    bool fetchUntil(int row) const;
    void finishFetch() const;
    void scheduleIdleFetch() const;

    Connection *m_connection;
    QStringList m_pieces;
    QHash<QString, QVariant> m_params; // lower-case name -> value
    QHash<QString, QString> m_paramNames;
    QStringList m_fields;
    std::vector<FieldKind> m_kinds;
    QHash<QString, int> m_fieldIndex; // lower-case name -> column
    mutable RowStore m_rows;
    // The statement of a result still being fetched, and its connection.
    mutable sqlite3_stmt *m_statement = nullptr;
    mutable Connection *m_fetchConnection = nullptr;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    bool m_active = false;
    int m_rowsAffected = 0;
};

// Moves an open list to the row whose iid is given (the row last clicked),
// or to its first row when the iid is 0 or not in the list.
void LocateRow(Query &list, qint64 iid);
