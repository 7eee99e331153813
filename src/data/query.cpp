/*
 * Runs SQL statements on a Connection and keeps their result rows in memory behind a current-row
 * cursor, in the manner of a dataset. Statement text is built from pieces with add, parameters are
 * named without regard to case, and open or execSQL binds them and steps the statement. A long
 * read-only result outside a transaction keeps its statement after the first rows and fetches the
 * rest on demand (fetchUntil, fetchAll) or in idle steps of the event loop; the connection lists
 * such pending queries. The signals reset, currentChanged, rowsAppended and rowChanged tell views
 * what changed.
 */
#include "data/query.h"

#include "data/connection.h"
#include "data/datamod.h"
#include "data/errors.h"
#include "data/textforms.h"

#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <sqlite3.h>

namespace {

// The declared column types of the schema (schema.cpp) tell a column's kind:
// DATETEXT and BOOLINT carry TEXT and INTEGER affinity like plain columns.
FieldKind kindFromDeclared(const char *declared)
{
    // Matched by prefix after upper-casing, so "integer" and "INTEGER PRIMARY KEY" both give
    // Integer; a null declared type, as for an expression column, gives Other.
    if (!declared)
        return FieldKind::Other;
    const QByteArray type = QByteArray(declared).toUpper();
    if (type.startsWith("DATETEXT"))
        return FieldKind::Date;
    if (type.startsWith("BOOLINT"))
        return FieldKind::Boolean;
    if (type.startsWith("INTEGER"))
        return FieldKind::Integer;
    if (type.startsWith("REAL"))
        return FieldKind::Number;
    if (type.startsWith("TEXT"))
        return FieldKind::Text;
    return FieldKind::Other;
}

// Rows fetched when a statement is opened (the first screens of a grid and
// every everyday result), and in each step after that.
constexpr int kFirstRows = 2000;
constexpr int kStepRows = 2000;
// Rows fetched in each idle step of the event loop.
constexpr int kIdleRows = 5000;

// Every query of the run, for closeAll (user-interface thread only).
QList<Query *> &liveQueries()
{
    // The constructor adds each Query and the destructor removes it, so every pointer held here is
    // a living query.
    static QList<Query *> queries;
    return queries;
}

} // namespace

Query::Query(Connection *connection, QObject *parent) : QObject(parent), m_connection(connection)
{
    liveQueries().append(this);
}

Query::~Query()
{
    liveQueries().removeOne(this);
    // Finalizes a statement still kept for stepwise fetching and takes the query off its
    // connection's pending list.
    finishFetch();
}

void Query::closeAll(Connection *connection)
{
    // A closing query's reset may make a page close or open another: walk a
    // copy, and skip what has gone meanwhile.
    const QList<Query *> queries = liveQueries();
    for (Query *q : queries) {
        if (!liveQueries().contains(q) || !q->m_active)
            continue;
        // A query without a connection of its own runs on the data module's connection, so closing
        // that connection closes it too.
        if (q->m_connection == connection || (!q->m_connection && DemoDM && &DemoDM->democnn == connection))
            q->close();
    }
}

Connection *Query::connection() const
{
    if (m_connection)
        return m_connection;
    if (!DemoDM)
        throw DbError(QStringLiteral("数据库连接没有打开"));
    return &DemoDM->democnn;
}

void Query::close()
{
    // reset is emitted only when the query was open, so closing a closed query tells no view
    // anything.
    const bool wasActive = m_active;
    m_active = false;
    finishFetch();
    m_rows.clear();
    m_fields.clear();
    m_kinds.clear();
    m_fieldIndex.clear();
    m_current = -1;
    m_eof = m_bof = true;
    if (wasActive)
        emit reset();
}

void Query::clear()
{
    // Drops the statement and its parameters but leaves the current result open until close or the
    // next open.
    m_pieces.clear();
    m_params.clear();
    m_paramNames.clear();
}

void Query::add(const QString &piece)
{
    m_pieces << piece;
}

QString Query::sql() const
{
    return m_pieces.join(QLatin1Char('\n'));
}

void Query::setParam(const QString &name, const QVariant &value)
{
    // Keyed in lower case, so ":Name" in the text finds setParam("name"); setting the same name
    // again in any case replaces the value, and the latest spelling is kept in m_paramNames.
    const QString key = name.toLower();
    m_params.insert(key, value);
    m_paramNames.insert(key, name);
}

void Query::setNull(const QString &name)
{
    setParam(name, QVariant());
}

void Query::open()
{
    // m_active is set only after run returns, so a statement that throws leaves the query
    // inactive.
    close();
    run(true);
    m_active = true;
    m_current = m_rows.empty() ? -1 : 0;
    m_eof = m_bof = m_rows.empty();
    emit reset();
    emit currentChanged(m_current);
}

void Query::execSQL()
{
    // Closes any open result too; m_rowsAffected then holds sqlite3_changes for this statement.
    close();
    run(false);
}

void Query::run(bool fetch)
{
    Connection *cnn = connection();
    const QString text = sql();
    // A non-empty text from Connection::checkFailHook is thrown as the statement's error before
    // SQLite sees the statement.
    const QString injected = Connection::checkFailHook(text);
    if (!injected.isEmpty())
        throw DbError(injected);
    // A query that was never given a statement runs nothing.
    if (text.trimmed().isEmpty())
        throw DbError(QStringLiteral("查询没有语句。"));
    sqlite3 *db = cnn->handle();
    const QByteArray utf8 = text.toUtf8();
    sqlite3_stmt *stmt = cnn->cachedStatement(utf8);
    const bool readOnly = sqlite3_stmt_readonly(stmt) != 0;
    // A write first fetches the rest of every result still pending on the
    // connection, so each keeps the rows it had when it was opened.
    if (!fetch || !readOnly)
        cnn->beforeWrite();
    // Hands the statement back to the connection on every way out of run, exceptions included; the
    // stepwise path clears s so the statement stays with this query.
    struct Release {
        sqlite3_stmt *s;
        ~Release()
        {
            if (s)
                Connection::releaseStatement(s);
        }
    } release{stmt};

    const int parameterCount = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= parameterCount; ++i) {
        const char *rawName = sqlite3_bind_parameter_name(stmt, i);
        if (!rawName)
            throw DbError(QStringLiteral("unnamed parameter in statement"));
        // SQLite keeps the prefix character (':', '@' or '$') in the name, so it is skipped:
        // ":Iid" looks up "iid". A positional "?" has no name and is refused, and a name without a
        // value throws before any step.
        const QString name = QString::fromUtf8(rawName + 1).toLower();
        const auto it = m_params.constFind(name);
        if (it == m_params.constEnd())
            throw DbError(QStringLiteral("Parameter '%1' has no value").arg(name));
        const QVariant &v = it.value();
        int rc = SQLITE_OK;
        // An invalid or null QVariant, as setNull stores, binds SQL NULL.
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(stmt, i);
        } else {
            switch (v.typeId()) {
            // Booleans go in as 0 or 1, the integers boolean() reads back.
            case QMetaType::Bool:
                rc = sqlite3_bind_int(stmt, i, v.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
                rc = sqlite3_bind_int64(stmt, i, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, i, v.toDouble());
                break;
            case QMetaType::QDate: {
                const QByteArray d = DateToText(v.toDate()).toUtf8();
                rc = sqlite3_bind_text(stmt, i, d.constData(), d.size(), SQLITE_TRANSIENT);
                break;
            }
            // The time is added only when it is not midnight: a value at 14:05:00 gets " 14:05:00"
            // after the date, while a midnight value binds exactly like a plain QDate.
            case QMetaType::QDateTime: {
                const QDateTime dt = v.toDateTime();
                QString s = DateToText(dt.date());
                if (dt.time() != QTime(0, 0))
                    s += dt.time().toString(QStringLiteral(" HH:mm:ss"));
                const QByteArray d = s.toUtf8();
                rc = sqlite3_bind_text(stmt, i, d.constData(), d.size(), SQLITE_TRANSIENT);
                break;
            }
            // Any other type binds as the text QVariant::toString gives it.
            default: {
                const QByteArray s = v.toString().toUtf8();
                rc = sqlite3_bind_text(stmt, i, s.constData(), s.size(), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    }

    // Without fetching, the statement is stepped to its end and any rows it returns are dropped.
    if (!fetch) {
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW)
                throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
        }
        m_rowsAffected = sqlite3_changes(db);
        return;
    }

    const int columns = sqlite3_column_count(stmt);
    // m_fields keeps each column's spelling, while the lookup index is lower case and keeps the
    // first column of a repeated name, so fieldIndex("name") finds the first "name" of a join.
    for (int c = 0; c < columns; ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        m_fields << name;
        m_kinds.push_back(kindFromDeclared(sqlite3_column_decltype(stmt, c)));
        const QString key = name.toLower();
        if (!m_fieldIndex.contains(key))
            m_fieldIndex.insert(key, c);
    }
    m_rowsAffected = 0;
    // Outside a transaction a long result is fetched in steps: the statement
    // leaves the connection's cache and stays with this query until its last
    // row is read. Inside one, or for a statement that writes, every row now.
    const bool inSteps = readOnly && !cnn->inTransaction();
    const int limit = inSteps ? kFirstRows : INT_MAX;
    for (int fetched = 0;; ++fetched) {
        // With a 5000-row select outside a transaction, rows 0 to 1999 are read here; then the
        // statement leaves the cache, belongs to this query and is registered as pending, and the
        // other 3000 arrive in idle steps or through fetchUntil.
        if (fetched >= limit) {
            cnn->detachStatement(utf8);
            release.s = nullptr;
            m_statement = stmt;
            m_fetchConnection = cnn;
            cnn->addPendingQuery(this);
            scheduleIdleFetch();
            return;
        }
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
        m_rows.append(stmt, columns);
    }
}

int Query::fetchMore(int rows) const
{
    // Returns 0 once the statement is finished or for a count of zero or less.
    if (!m_statement || rows <= 0)
        return 0;
    const int before = m_rows.size();
    const int columns = m_fields.size();
    for (int n = 0; n < rows; ++n) {
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW) {
            m_rows.append(m_statement, columns);
            continue;
        }
        // The message is read before finishFetch, which clears m_fetchConnection; at SQLITE_DONE
        // the statement is simply finished.
        const QString error =
            rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(m_fetchConnection->handle()));
        finishFetch();
        if (!error.isEmpty())
            throw DbError(error);
        break;
    }
    const int added = m_rows.size() - before;
    // rowsAppended carries the new total, and only when rows came; fetching runs from const
    // readers, hence the const_cast.
    if (added > 0)
        emit const_cast<Query *>(this)->rowsAppended(m_rows.size());
    return added;
}

void Query::fetchAll() const
{
    // Ends when the statement is finished, whether at the last row or after fetchMore threw.
    while (m_statement)
        fetchMore(kIdleRows);
}

bool Query::fetchUntil(int row) const
{
    while (row >= m_rows.size() && m_statement)
        fetchMore(std::max(kStepRows, row + 1 - m_rows.size()));
    return row < m_rows.size();
}

void Query::abandonFetch() const
{
    // Keeps the rows read so far and gives up the rest of the result.
    finishFetch();
}

void Query::finishFetch() const
{
    if (!m_statement)
        return;
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
    if (m_fetchConnection)
        m_fetchConnection->removePendingQuery(this);
    m_fetchConnection = nullptr;
}

void Query::scheduleIdleFetch() const
{
    // While the program waits for the operator, the rest of a long result
    // comes in steps small enough to keep the window responsive.
    QTimer::singleShot(0, const_cast<Query *>(this), [this] {
        if (!m_statement)
            return;
        try {
            fetchMore(kIdleRows);
        } catch (const AppError &e) {
            // A result that cannot be read further keeps the rows it has,
            // and the operator is told that the list stops short.
            finishFetch();
            ReportBackgroundError(e.message());
        }
        if (m_statement)
            scheduleIdleFetch();
    });
}

int Query::recordCount() const
{
    // Reads the whole result first, so on a long pending result every remaining row is stepped
    // now.
    fetchAll();
    return m_rows.size();
}

void Query::first()
{
    m_current = m_rows.empty() ? -1 : 0;
    m_eof = m_bof = m_rows.empty();
    emit currentChanged(m_current);
}

void Query::next()
{
    // On the last row, next fetches one more if it can; when none comes it sets eof and leaves the
    // cursor where it is, without a signal.
    if (m_rows.empty()) {
        m_eof = true;
        return;
    }
    if (fetchUntil(m_current + 1)) {
        ++m_current;
        m_bof = false;
        emit currentChanged(m_current);
    } else {
        m_eof = true;
    }
}

void Query::prior()
{
    // At row 0 prior only sets bof and emits nothing.
    if (m_current > 0) {
        --m_current;
        m_eof = false;
        emit currentChanged(m_current);
    } else {
        m_bof = true;
    }
}

void Query::last()
{
    // Reads every row; on an empty result m_current becomes -1.
    m_current = recordCount() - 1;
    m_eof = m_bof = m_rows.empty();
    emit currentChanged(m_current);
}

bool Query::eof() const
{
    // With no rows, eof and bof are true whatever the flags say.
    return m_eof || m_rows.empty();
}

bool Query::bof() const
{
    return m_bof || m_rows.empty();
}

int Query::recNo() const
{
    return m_current;
}

void Query::setRecNo(int row)
{
    // Negative rows, rows past the end of the whole result and the current row are ignored, with
    // no signal.
    if (row < 0 || !fetchUntil(row) || row == m_current)
        return;
    m_current = row;
    m_eof = m_bof = false;
    emit currentChanged(m_current);
}

bool Query::locate(qint64 iid)
{
    return locate(QStringLiteral("iid"), QVariant(static_cast<qlonglong>(iid)));
}

bool Query::locate(const QString &field, const QVariant &value)
{
    const int column = fieldIndex(field);
    if (column < 0)
        return false;
    // Only Int and LongLong values compare as numbers, and NULL cells never match them; anything
    // else, a Double included, compares as text without case, so "ab" finds "AB". The scan fetches
    // as it goes and stops at the first match, so a value not found reads the whole result.
    const bool numeric = value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int;
    for (int r = 0; fetchUntil(r); ++r) {
        const QVariant v = m_rows.value(r, column);
        const bool match = numeric ? (!v.isNull() && v.toLongLong() == value.toLongLong())
                                   : v.toString().compare(value.toString(), Qt::CaseInsensitive) == 0;
        if (match) {
            m_current = r;
            m_eof = m_bof = false;
            emit currentChanged(m_current);
            return true;
        }
    }
    return false;
}

int Query::fieldIndex(const QString &field) const
{
    return m_fieldIndex.value(field.toLower(), -1);
}

bool Query::hasField(const QString &field) const
{
    return fieldIndex(field) >= 0;
}

int Query::requireField(const QString &field) const
{
    const int column = fieldIndex(field);
    if (column < 0)
        throw DbError(QStringLiteral("Field '%1' not found").arg(field));
    return column;
}

QVariant Query::cell(const QString &field) const
{
    const int column = requireField(field);
    // An unknown field throws, but without a current row the result is an invalid QVariant, which
    // the typed readers below turn into 0, empty text, an invalid date or false.
    if (m_current < 0 || m_current >= m_rows.size())
        return QVariant();
    return m_rows.value(m_current, column);
}

FieldKind Query::fieldKind(int column) const
{
    return column >= 0 && column < static_cast<int>(m_kinds.size()) ? m_kinds[column] : FieldKind::Other;
}

FieldKind Query::fieldKind(const QString &field) const
{
    return fieldKind(fieldIndex(field));
}

QVariant Query::valueAt(int row, int column) const
{
    // May fetch up to the row; anything out of range is an invalid QVariant, which textAt shows as
    // empty text.
    if (row < 0 || column < 0 || column >= m_fields.size() || !fetchUntil(row))
        return QVariant();
    return m_rows.value(row, column);
}

namespace {
QString variantText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    // Doubles are written by FormatGeneral; every other type uses QVariant's own text.
    if (v.typeId() == QMetaType::Double)
        return FormatGeneral(v.toDouble());
    return v.toString();
}
} // namespace

QString Query::textAt(int row, int column) const
{
    return variantText(valueAt(row, column));
}

QString Query::text(const QString &field) const
{
    return variantText(cell(field));
}

double Query::number(const QString &field) const
{
    const QVariant v = cell(field);
    if (!v.isValid() || v.isNull())
        return 0;
    // Blank or whitespace-only text reads as 0; other text goes through StrToFloat.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        if (s.trimmed().isEmpty())
            return 0;
        return StrToFloat(s);
    }
    return v.toDouble();
}

qint64 Query::integer(const QString &field) const
{
    const QVariant v = cell(field);
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString)
        return StrToInt(v.toString());
    // A REAL cell is rounded by RoundHalfEven instead of being cut off by the cast.
    if (v.typeId() == QMetaType::Double)
        return static_cast<qint64>(RoundHalfEven(v.toDouble()));
    return v.toLongLong();
}

QDate Query::date(const QString &field) const
{
    const QVariant v = cell(field);
    if (!v.isValid() || v.isNull())
        return QDate();
    return DateFromStored(v.toString());
}

bool Query::boolean(const QString &field) const
{
    const QVariant v = cell(field);
    if (!v.isValid() || v.isNull())
        return false;
    // Any nonzero value is true; text that is not a number gives 0 from toLongLong and so reads
    // false.
    return v.toLongLong() != 0;
}

bool Query::isNull(const QString &field) const
{
    const QVariant v = cell(field);
    return !v.isValid() || v.isNull();
}

QVariant Query::value(const QString &field) const
{
    return cell(field);
}

void Query::writeBack(int row, const QString &table, const QString &field, const QVariant &value)
{
    // Both the field and an iid column must be in the result, so an unknown name throws before
    // anything is written; a row past the end returns without writing.
    const int column = requireField(field);
    const int iidColumn = requireField(QStringLiteral("iid"));
    if (row < 0 || !fetchUntil(row))
        return;
    // Table and column names come from the program's own column definitions,
    // never from typed text; the value is bound.
    Query update(connection());
    update.add(QStringLiteral("update %1 set %2= :v where iid= :iid").arg(table, field));
    update.setParam(QStringLiteral("v"), value);
    update.setParam(QStringLiteral("iid"), m_rows.value(row, iidColumn).toLongLong());
    update.execSQL();
    // The kept copy changes too, so views show the new value without reopening; a Bool is kept as
    // 1 or 0, as a BOOLINT cell comes back from SQLite, so boolean() and locate treat it alike.
    QVariant stored = value;
    if (value.typeId() == QMetaType::Bool)
        stored = QVariant(static_cast<qlonglong>(value.toBool() ? 1 : 0));
    m_rows.setValue(row, column, stored);
    emit rowChanged(row);
}

void Query::sortRows(const std::function<bool(int rowA, int rowB)> &less)
{
    // Reads every row first, then stable-sorts row numbers (less compares original rows), so equal
    // rows keep their order and the current row follows its data: rows [B, A, C] with B current
    // sort to order [1, 0, 2], and the cursor moves to 1.
    fetchAll();
    // An inactive query or one with fewer than two rows is left alone and emits nothing.
    if (!m_active || m_rows.size() < 2)
        return;
    std::vector<int> order(static_cast<std::size_t>(m_rows.size()));
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), less);
    int current = -1;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == m_current)
            current = static_cast<int>(i);
    m_rows.permute(order);
    m_current = current;
    emit reset();
    emit currentChanged(m_current);
}

void LocateRow(Query &list, qint64 iid)
{
    // Nothing happens on an inactive or empty list; an iid of 0, or one not found, moves the
    // cursor to the first row.
    if (!list.active() || list.isEmpty())
        return;
    if (iid == 0 || !list.locate(iid))
        list.first();
}
