/*
 * Answers LIKE patterns over the goods table's name, code and colour from an in-memory copy kept
 * for each SQLite connection, giving matching iids sorted by name, then colour, in GBK order.
 * GoodsIndex::of builds the copy on first use and registers three things on the connection:
 * goods_index_changed, the table-valued function goods_matching, and temporary triggers that mark
 * every written row. A query on goods_matching reaches match through matchingFilter. match calls
 * refresh first, which rereads only the marked rows, or the whole table when marks overflow,
 * another connection commits or dead text piles up.
 */
#include "data/goodsindex.h"

#include "data/connection.h"
#include "data/errors.h"
#include "data/gbk.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace {

// The index of each open connection; an entry leaves with its connection.
QHash<sqlite3 *, GoodsIndex *> &indexes()
{
    // Keyed by the raw handle; destroyIndex erases the entry before deleting the index, so a later
    // connection at the same address never finds a freed index.
    static QHash<sqlite3 *, GoodsIndex *> map;
    return map;
}

// More rows written than this since the last match: the whole table is
// read again rather than row by row.
constexpr std::size_t kRebuildAbove = 2000;

// The column order fixes the text numbering below: iid, then name (text 0), code (text 1) and
// colour (text 2).
const char *const kReadAll = "select iid, spmc, pyzjh, xhgg from x_spmcb";
const char *const kReadOne = "select iid, spmc, pyzjh, xhgg from x_spmcb where iid= ?1";

// Every write to the goods' name, code or colour marks its row.
const char *const kTriggers =
    "create temp trigger if not exists goods_index_insert after insert on main.x_spmcb "
    "begin select goods_index_changed(new.iid); end;"
    "create temp trigger if not exists goods_index_update after update of iid, spmc, pyzjh, xhgg on main.x_spmcb "
    "begin select goods_index_changed(old.iid); select goods_index_changed(new.iid); end;"
    "create temp trigger if not exists goods_index_delete after delete on main.x_spmcb "
    "begin select goods_index_changed(old.iid); end;";

// SQLite's LIKE folds only the ASCII letters.
void foldAscii(char *text, int length)
{
    // Only A to Z change; UTF-8 bytes of Chinese characters are left alone.
    for (int i = 0; i < length; ++i)
        if (text[i] >= 'A' && text[i] <= 'Z')
            text[i] = static_cast<char>(text[i] + ('a' - 'A'));
}

// Finalizes its statement on every way out of the scope, including a DbError thrown by step.
class Statement {
public:
    Statement(sqlite3 *db, const char *sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            fail();
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    sqlite3_stmt *get() const { return m_statement; }
    // True on a row, false at the end.
    bool step()
    {
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            fail();
        return false;
    }
    [[noreturn]] void fail() const { throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db))); }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};

// The pattern's shape: a literal text with "%" around it is found by a
// search of the buffer, one with "%" after it at the start of each text;
// any other pattern is tried on each text.
struct PatternShape {
    // Anything is a pattern of only "%" signs; Contains and Prefix carry a non-empty core; General
    // covers the rest, an empty pattern included.
    enum Kind { Anything, Contains, Prefix, General } kind = General;
    QByteArray literal; // lower-case
};

// For example "%red%" gives Contains "red", "AB%" gives Prefix "ab", and "%ab", with no trailing
// "%", stays General.
PatternShape shapeOf(const QByteArray &pattern)
{
    PatternShape shape;
    int first = 0, last = pattern.size();
    while (first < last && pattern[first] == '%')
        ++first;
    while (last > first && pattern[last - 1] == '%')
        --last;
    const QByteArray core = pattern.mid(first, last - first);
    const bool leading = first > 0, trailing = last < pattern.size();
    // A zero byte is refused because every stored text ends in one, so a buffer search could run
    // from one text into the next.
    if (core.contains('%') || core.contains('_') || core.contains('\0'))
        return shape;
    if (core.isEmpty() && (leading || trailing))
        shape.kind = PatternShape::Anything;
    else if (leading && trailing)
        shape.kind = PatternShape::Contains;
    else if (!leading && trailing)
        shape.kind = PatternShape::Prefix;
    shape.literal = core;
    foldAscii(shape.literal.data(), shape.literal.size());
    return shape;
}

// --- The table-valued function goods_matching(pattern).

struct MatchingTable {
    // The base comes first: SQLite hands back a pointer to it, which the callbacks cast to the
    // whole struct.
    sqlite3_vtab base;
    GoodsIndex *index;
};

struct MatchingCursor {
    sqlite3_vtab_cursor base;
    std::vector<qint64> iids;
    std::size_t at = 0;
};

int matchingConnect(sqlite3 *db, void *aux, int, const char *const *, sqlite3_vtab **table, char **)
{
    // The hidden column receives the function's argument, so goods_matching(p) reaches bestIndex
    // as an equality constraint on column 1.
    const int rc = sqlite3_declare_vtab(db, "create table x(iid integer, pattern hidden)");
    if (rc != SQLITE_OK)
        return rc;
    auto *t = new MatchingTable{};
    t->index = static_cast<GoodsIndex *>(aux);
    *table = &t->base;
    return SQLITE_OK;
}

int matchingDisconnect(sqlite3_vtab *table)
{
    delete reinterpret_cast<MatchingTable *>(table);
    return SQLITE_OK;
}

// Without its pattern the function gives no rows; with it, few.
int matchingBestIndex(sqlite3_vtab *, sqlite3_index_info *info)
{
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto &c = info->aConstraint[i];
        // argvIndex 1 hands the pattern to matchingFilter as argv[0], omit stops SQLite from
        // checking it again, and idxNum 1 tells the filter it is there.
        if (c.iColumn == 1 && c.op == SQLITE_INDEX_CONSTRAINT_EQ && c.usable) {
            info->aConstraintUsage[i].argvIndex = 1;
            info->aConstraintUsage[i].omit = 1;
            info->idxNum = 1;
            info->estimatedCost = 10;
            info->estimatedRows = 100;
            return SQLITE_OK;
        }
    }
    info->idxNum = 0;
    // A huge cost steers the planner to a plan that supplies the pattern.
    info->estimatedCost = 1e12;
    info->estimatedRows = 1;
    return SQLITE_OK;
}

int matchingOpen(sqlite3_vtab *, sqlite3_vtab_cursor **cursor)
{
    *cursor = &(new MatchingCursor{})->base;
    return SQLITE_OK;
}

int matchingClose(sqlite3_vtab_cursor *cursor)
{
    delete reinterpret_cast<MatchingCursor *>(cursor);
    return SQLITE_OK;
}

int matchingFilter(sqlite3_vtab_cursor *cursor, int idxNum, const char *, int argc, sqlite3_value **argv)
{
    auto *c = reinterpret_cast<MatchingCursor *>(cursor);
    c->iids.clear();
    c->at = 0;
    // LIKE with a NULL pattern matches nothing.
    if (idxNum != 1 || argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return SQLITE_OK;
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    // The length is read after the text, so it counts that text's UTF-8 bytes.
    const QByteArray pattern(text ? text : "", sqlite3_value_bytes(argv[0]));
    // A failed refresh must not cross SQLite's C callback: its message becomes the table's error
    // text and the query fails.
    try {
        c->iids = reinterpret_cast<MatchingTable *>(cursor->pVtab)->index->match(pattern);
    } catch (const DbError &e) {
        sqlite3_free(cursor->pVtab->zErrMsg);
        cursor->pVtab->zErrMsg = sqlite3_mprintf("%s", e.message().toUtf8().constData());
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

int matchingNext(sqlite3_vtab_cursor *cursor)
{
    ++reinterpret_cast<MatchingCursor *>(cursor)->at;
    return SQLITE_OK;
}

int matchingEof(sqlite3_vtab_cursor *cursor)
{
    const auto *c = reinterpret_cast<MatchingCursor *>(cursor);
    return c->at >= c->iids.size();
}

int matchingColumn(sqlite3_vtab_cursor *cursor, sqlite3_context *context, int column)
{
    const auto *c = reinterpret_cast<MatchingCursor *>(cursor);
    // The hidden pattern column reads as NULL; SQLite does not recheck it because bestIndex set
    // omit.
    if (column == 0)
        sqlite3_result_int64(context, c->iids[c->at]);
    else
        sqlite3_result_null(context);
    return SQLITE_OK;
}

// The rowid is the position in this result, not the goods iid.
int matchingRowid(sqlite3_vtab_cursor *cursor, sqlite3_int64 *rowid)
{
    *rowid = static_cast<sqlite3_int64>(reinterpret_cast<MatchingCursor *>(cursor)->at);
    return SQLITE_OK;
}

// Eponymous only (no xCreate): used as goods_matching(:pattern), never
// created in the file.
const sqlite3_module kMatchingModule = {
    0,
    nullptr,
    matchingConnect,
    matchingBestIndex,
    matchingDisconnect,
    matchingDisconnect,
    matchingOpen,
    matchingClose,
    matchingFilter,
    matchingNext,
    matchingEof,
    matchingColumn,
    matchingRowid,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

void changedFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    // A NULL iid marks nothing; the NULL result leaves the trigger's select without effect.
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        static_cast<GoodsIndex *>(sqlite3_user_data(context))->markChanged(sqlite3_value_int64(argv[0]));
    sqlite3_result_null(context);
}

// Runs when the connection closes (or when registering failed).
void destroyIndex(void *index)
{
    auto *goods = static_cast<GoodsIndex *>(index);
    for (auto it = indexes().begin(); it != indexes().end(); ++it)
        if (it.value() == goods) {
            indexes().erase(it);
            break;
        }
    delete goods;
}

} // namespace

GoodsIndex &GoodsIndex::of(Connection &connection)
{
    sqlite3 *db = connection.handle();
    // One index per connection; later calls return it without registering again.
    if (GoodsIndex *index = indexes().value(db))
        return *index;
    auto *index = new GoodsIndex(db);
    // The function owns the index: it is deleted with the connection.
    if (sqlite3_create_function_v2(db, "goods_index_changed", 1, SQLITE_UTF8, index, changedFunction, nullptr, nullptr,
                                   destroyIndex)
        != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    // Inserted only after the function owns the index: a failed registration has already run
    // destroyIndex and deleted it.
    indexes().insert(db, index);
    // Statements running on the connection (a long list still being
    // fetched) are left alone: these statements touch only this
    // connection's temporary schema.
    char *error = nullptr;
    if (sqlite3_create_module(db, "goods_matching", &kMatchingModule, index) != SQLITE_OK
        || sqlite3_exec(db, kTriggers, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        throw DbError(message);
    }
    return *index;
}

GoodsIndex::GoodsIndex(sqlite3 *db) : m_db(db) {}

GoodsIndex::~GoodsIndex() = default;

void GoodsIndex::markChanged(qint64 iid)
{
    // Nothing is recorded before the first build; the list stops at kRebuildAbove + 1 entries,
    // since refresh will rebuild anyway.
    if (m_built && m_changed.size() <= kRebuildAbove)
        m_changed.push_back(iid);
}

qint64 GoodsIndex::dataVersion() const
{
    // data_version moves when another connection commits to the file, not for this connection's
    // writes; those reach the index through the triggers.
    Statement version(m_db, "PRAGMA data_version");
    return version.step() ? sqlite3_column_int64(version.get(), 0) : 0;
}

void GoodsIndex::appendRow(qint64 iid, const unsigned char *texts[3], const int lengths[3])
{
    // Each row appends at the end of m_text, so starts increase along m_rows, which the binary
    // search in match needs.
    Row row;
    row.iid = iid;
    row.start = m_text.size();
    for (int k = 0; k < 3; ++k) {
        // A NULL keeps only its zero byte and length -1: name "Ab", code NULL and a three-byte
        // colour store ab, zero, zero, the colour, zero, with lengths 2, -1, 3.
        row.lengths[k] = texts[k] ? lengths[k] : -1;
        const int at = m_text.size();
        if (texts[k])
            m_text.append(reinterpret_cast<const char *>(texts[k]), lengths[k]);
        foldAscii(m_text.data() + at, m_text.size() - at);
        m_text.append('\0');
    }
    // Name (text 0) and colour (text 2), folded already.
    const auto textOf = [&](int k) {
        int at = row.start;
        for (int j = 0; j < k; ++j)
            at += std::max(0, row.lengths[j]) + 1;
        return QString::fromUtf8(m_text.constData() + at, std::max(0, row.lengths[k]));
    };
    // The sort key is the folded name's GBK bytes, a zero byte, then the colour's, ordering rows
    // by name, then colour.
    row.order = ToGbk(textOf(0)) + '\0' + ToGbk(textOf(2));
    m_rowOf.insert(iid, static_cast<int>(m_rows.size()));
    m_rows.push_back(row);
    ++m_rowsRead;
}

void GoodsIndex::rebuild()
{
    m_text.clear();
    m_rows.clear();
    m_rowOf.clear();
    m_changed.clear();
    m_deadBytes = 0;
    // Read before the rows, so a commit elsewhere during the read still changes the version and
    // forces another rebuild.
    m_version = dataVersion();
    Statement all(m_db, kReadAll);
    while (all.step()) {
        const unsigned char *texts[3];
        int lengths[3];
        for (int k = 0; k < 3; ++k) {
            texts[k] =
                sqlite3_column_type(all.get(), k + 1) == SQLITE_NULL ? nullptr : sqlite3_column_text(all.get(), k + 1);
            lengths[k] = sqlite3_column_bytes(all.get(), k + 1);
        }
        appendRow(sqlite3_column_int64(all.get(), 0), texts, lengths);
    }
    m_built = true;
}

void GoodsIndex::readRows(const std::vector<qint64> &iids)
{
    Statement one(m_db, kReadOne);
    for (const qint64 iid : iids) {
        const auto was = m_rowOf.constFind(iid);
        if (was != m_rowOf.constEnd()) {
            // The old row stays in place, marked dead; its texts and three zero bytes count as
            // dead until a rebuild compacts the buffer.
            Row &row = m_rows[static_cast<std::size_t>(was.value())];
            row.live = false;
            m_deadBytes += 3;
            for (int k = 0; k < 3; ++k)
                m_deadBytes += std::max(0, row.lengths[k]);
            m_rowOf.erase(was);
        }
        sqlite3_bind_int64(one.get(), 1, iid);
        if (one.step()) {
            const unsigned char *texts[3];
            int lengths[3];
            for (int k = 0; k < 3; ++k) {
                texts[k] = sqlite3_column_type(one.get(), k + 1) == SQLITE_NULL ? nullptr
                                                                                : sqlite3_column_text(one.get(), k + 1);
                lengths[k] = sqlite3_column_bytes(one.get(), k + 1);
            }
            appendRow(iid, texts, lengths);
        }
        sqlite3_reset(one.get());
    }
}

// For example, 501 dead bytes in a 1000-byte buffer exceed half and force a rebuild.
void GoodsIndex::refresh()
{
    // Changes made through another connection (or a file put in place)
    // cannot be told row by row: the whole table is read again.
    if (!m_built || m_changed.size() > kRebuildAbove || dataVersion() != m_version || m_deadBytes > m_text.size() / 2) {
        rebuild();
        return;
    }
    if (m_changed.empty())
        return;
    std::vector<qint64> changed;
    changed.swap(m_changed);
    std::sort(changed.begin(), changed.end());
    // An update marks both old and new iid, and a row may be written often; each iid is read once.
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    readRows(changed);
}

std::vector<qint64> GoodsIndex::match(const QByteArray &pattern)
{
    refresh();
    // sqlite3_strlike takes zero-terminated strings; each stored text already ends with a zero
    // byte.
    const QByteArray terminated = pattern + '\0';
    const char *like = terminated.constData();
    const PatternShape shape = shapeOf(pattern);
    std::vector<std::size_t> found; // rows
    // Offset of text k: the row start plus each earlier text and its zero byte, a NULL counting as
    // empty; with lengths 2, -1, 3, text 2 begins at start + 4.
    auto fieldAt = [&](const Row &row, int k) {
        int at = row.start;
        for (int j = 0; j < k; ++j)
            at += std::max(0, row.lengths[j]) + 1;
        return at;
    };
    // A text the quick test found is matched as SQLite's LIKE matches it.
    auto likeMatches = [&](const Row &row, int k) {
        return row.lengths[k] >= 0 && sqlite3_strlike(like, m_text.constData() + fieldAt(row, k), 0) == 0;
    };
    if (shape.kind == PatternShape::Contains) {
        // One search through the whole buffer; each place found is a text
        // of a row (a zero byte ends every text, and the literal has none).
        const char *text = m_text.constData();
        const std::size_t size = static_cast<std::size_t>(m_text.size());
        const std::size_t length = static_cast<std::size_t>(shape.literal.size());
        std::size_t from = 0;
        // Dead rows' bytes are searched too and skipped after a hit; the literal is never empty
        // here, since an all-"%" pattern is Anything.
        while (from + length <= size) {
            const void *hit = memmem(text + from, size - from, shape.literal.constData(), length);
            if (!hit)
                break;
            const int offset = static_cast<int>(static_cast<const char *>(hit) - text);
            // upper_bound finds the first row starting after the hit, so the row before it holds
            // the hit.
            const auto next = std::upper_bound(m_rows.begin(), m_rows.end(), offset,
                                               [](int value, const Row &row) { return value < row.start; });
            const Row &row = *(next - 1);
            int k = 0;
            while (k < 2 && offset >= fieldAt(row, k + 1))
                ++k;
            if (row.live && likeMatches(row, k))
                found.push_back(static_cast<std::size_t>(next - 1 - m_rows.begin()));
            // On to the row's next text.
            const int end = fieldAt(row, k) + std::max(0, row.lengths[k]) + 1;
            // One hit per text is enough: a text at offset 4 with length 5 resumes the search at
            // 10, past its zero byte.
            from = static_cast<std::size_t>(std::max(end, offset + 1));
        }
    } else {
        for (std::size_t r = 0; r < m_rows.size(); ++r) {
            const Row &row = m_rows[r];
            if (!row.live)
                continue;
            for (int k = 0; k < 3; ++k) {
                if (row.lengths[k] < 0)
                    continue;
                const char *field = m_text.constData() + fieldAt(row, k);
                // Prefix checks the folded literal against the text's start; Anything and General
                // leave the decision to likeMatches.
                const bool candidate =
                    shape.kind == PatternShape::Anything
                    || (shape.kind == PatternShape::Prefix && row.lengths[k] >= shape.literal.size()
                        && std::memcmp(field, shape.literal.constData(), static_cast<std::size_t>(shape.literal.size()))
                               == 0)
                    || shape.kind == PatternShape::General;
                if (candidate && likeMatches(row, k)) {
                    found.push_back(r);
                    break;
                }
            }
        }
    }
    // A row found in two of its texts counts once.
    std::sort(found.begin(), found.end());
    // Sorting by row index first lets unique drop a row pushed for two of its texts.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    // The order of the names and colours; equal ones in iid order.
    std::sort(found.begin(), found.end(), [this](std::size_t a, std::size_t b) {
        const Row &x = m_rows[a], &y = m_rows[b];
        // memcmp compares unsigned bytes, so GBK's order holds; when one key begins the other the
        // shorter sorts first, and iid breaks ties.
        const int c = std::memcmp(x.order.constData(), y.order.constData(),
                                  static_cast<std::size_t>(std::min(x.order.size(), y.order.size())));
        if (c != 0)
            return c < 0;
        return x.order.size() != y.order.size() ? x.order.size() < y.order.size() : x.iid < y.iid;
    });
    std::vector<qint64> iids;
    iids.reserve(found.size());
    for (const std::size_t r : found)
        iids.push_back(m_rows[r].iid);
    return iids;
}
