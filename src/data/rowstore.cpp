/*
 * Keeps a query's rows as packed byte records: the cells of a row are encoded one after another (a
 * kind byte, then a zigzag varint, eight raw bytes or a length-prefixed payload) into blocks that
 * are only ever appended to. m_rows holds one 64-bit location per row, the block index in the
 * upper 32 bits and the offset in the lower, so reading a cell means finding the row and skipping
 * the cells before it. append encodes a row from an SQLite statement into a reused scratch buffer
 * before reserving its exact space; setValue writes a whole new copy of the row and repoints it,
 * and permute reorders only the locations.
 */
#include "data/rowstore.h"

#include <QByteArray>
#include <QString>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

namespace {

// Blocks start small and double up to 4 MiB: most lists hold a few rows,
// and a large block for each of them cost a fresh mapping of memory (and
// its page faults) on every query.
constexpr std::size_t kFirstBlockSize = 16u << 10;
// Block n, counting from 0, gets 16 KiB << n while n < 8, so 16 KiB, 32 KiB and on to 2 MiB; from
// the ninth block on each is 4 MiB.
constexpr std::size_t kBlockSize = 4u << 20;

// The kind byte of a cell.
enum Kind : unsigned char {
    // Null has no payload; skipCell and readCell treat any kind byte not listed here as such a
    // one-byte cell.
    Null = 0,
    Integer = 1, // zigzag varint
    Real = 2, // 8 bytes
    WholeReal = 3, // a real holding a whole number: zigzag varint
    Text = 4, // varint length, UTF-8 bytes
    Blob = 5, // varint length, bytes
};

// Folds the sign into the low bit so small negatives stay short as varints: 0 gives 0, -1 gives 1,
// 1 gives 2, -2 gives 3.
std::uint64_t zigzag(std::int64_t v)
{
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}

std::int64_t unzigzag(std::uint64_t v)
{
    // The low bit says whether to flip the shifted value back: 3 gives 1 ^ -1 = -2.
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

void putVarint(std::vector<char> &out, std::uint64_t v)
{
    // Seven bits per byte, lowest first, the high bit set on every byte but the last: 300 is
    // written as 0xAC 0x02.
    while (v >= 0x80) {
        out.push_back(static_cast<char>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

std::uint64_t getVarint(const char *&p)
{
    std::uint64_t v = 0;
    int shift = 0;
    for (;;) {
        // 0xAC then 0x02 gives 0x2C | 2 << 7 = 300; p is left on the byte after the last one read.
        const auto byte = static_cast<unsigned char>(*p++);
        v |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return v;
        shift += 7;
    }
}

void putReal(std::vector<char> &out, double d)
{
    // Whole finite doubles under 9.0e15 in magnitude fit an int64, so they are stored as a varint
    // rather than eight bytes: 12.0 becomes WholeReal and zigzag 24, one byte. Negative zero is
    // kept as Real so its sign survives.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15 && !(d == 0 && std::signbit(d))) {
        out.push_back(static_cast<char>(WholeReal));
        putVarint(out, zigzag(static_cast<std::int64_t>(d)));
        return;
    }
    out.push_back(static_cast<char>(Real));
    char bytes[8];
    std::memcpy(bytes, &d, 8);
    out.insert(out.end(), bytes, bytes + 8);
}

void putBytes(std::vector<char> &out, Kind kind, const char *data, std::size_t size)
{
    out.push_back(static_cast<char>(kind));
    // The length goes first as a varint, then the raw bytes; for Text these are UTF-8.
    putVarint(out, size);
    out.insert(out.end(), data, data + size);
}

// Moves past one cell.
void skipCell(const char *&p)
{
    // Advances p past the kind byte and its payload, following the layout the put functions write.
    switch (static_cast<unsigned char>(*p++)) {
    case Integer:
    case WholeReal:
        getVarint(p);
        break;
    case Real:
        p += 8;
        break;
    case Text:
    case Blob:
        p += getVarint(p);
        break;
    default:
        break;
    }
}

QVariant readCell(const char *p)
{
    switch (static_cast<unsigned char>(*p++)) {
    case Integer:
        return QVariant(static_cast<qlonglong>(unzigzag(getVarint(p))));
    case WholeReal:
        // A whole real comes back as a double, not an integer, so a value keeps the type it was
        // stored under.
        return QVariant(static_cast<double>(unzigzag(getVarint(p))));
    case Real: {
        double d;
        std::memcpy(&d, p, 8);
        return QVariant(d);
    }
    case Text: {
        const auto size = static_cast<qsizetype>(getVarint(p));
        return QVariant(QString::fromUtf8(p, size));
    }
    case Blob: {
        const auto size = static_cast<qsizetype>(getVarint(p));
        return QVariant(QByteArray(p, size));
    }
    default:
        return QVariant();
    }
}

// Encodes a QVariant as a stored cell would be.
void putVariant(std::vector<char> &out, const QVariant &v)
{
    // Null or invalid variants become Null; bool and the integer types go as Integer (ULongLong
    // through toLongLong), doubles through putReal, byte arrays as Blob, and every other type as
    // the UTF-8 of its string form.
    if (!v.isValid() || v.isNull()) {
        out.push_back(static_cast<char>(Null));
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        out.push_back(static_cast<char>(Integer));
        putVarint(out, zigzag(v.toLongLong()));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        putReal(out, v.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        putBytes(out, Blob, b.constData(), static_cast<std::size_t>(b.size()));
        break;
    }
    default: {
        const QByteArray s = v.toString().toUtf8();
        putBytes(out, Text, s.constData(), static_cast<std::size_t>(s.size()));
        break;
    }
    }
}

} // namespace

void RowStore::clear()
{
    // Drops every block and releases the capacity of the row index and scratch buffer, so a reused
    // store starts again from the first, smallest block size.
    m_blocks.clear();
    m_blockSizes.clear();
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_used = 0;
    m_columns = 0;
    m_scratch.clear();
    m_scratch.shrink_to_fit();
}

char *RowStore::reserve(std::size_t size, std::uint64_t &location)
{
    // A new block is taken when none exists or the row does not fit in what is left of the last
    // one; that block's unused tail stays unused. A row larger than the computed size gets a block
    // of exactly its own size.
    if (m_blocks.empty() || m_used + size > m_blockSizes.back()) {
        const std::size_t grown = m_blocks.size() < 8 ? kFirstBlockSize << m_blocks.size() : kBlockSize;
        const std::size_t blockSize = std::max(std::min(grown, kBlockSize), size);
        m_blocks.emplace_back(new char[blockSize]);
        m_blockSizes.push_back(blockSize);
        m_used = 0;
    }
    // Offset 100 in the third block is stored as (2 << 32) | 100.
    location = (static_cast<std::uint64_t>(m_blocks.size() - 1) << 32) | m_used;
    char *at = m_blocks.back().get() + m_used;
    m_used += size;
    return at;
}

void RowStore::append(sqlite3_stmt *statement, int columns)
{
    // The column count is taken from each appended row; setValue uses it to find where a row ends.
    m_columns = columns;
    m_scratch.clear();
    for (int c = 0; c < columns; ++c) {
        switch (sqlite3_column_type(statement, c)) {
        case SQLITE_INTEGER:
            m_scratch.push_back(static_cast<char>(Integer));
            putVarint(m_scratch, zigzag(sqlite3_column_int64(statement, c)));
            break;
        case SQLITE_FLOAT:
            putReal(m_scratch, sqlite3_column_double(statement, c));
            break;
        // sqlite3_column_bytes is called after sqlite3_column_text, so the length is that of the
        // UTF-8 text just obtained.
        case SQLITE_TEXT: {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, c));
            putBytes(m_scratch, Text, text, static_cast<std::size_t>(sqlite3_column_bytes(statement, c)));
            break;
        }
        case SQLITE_BLOB: {
            const auto *blob = static_cast<const char *>(sqlite3_column_blob(statement, c));
            putBytes(m_scratch, Blob, blob, static_cast<std::size_t>(sqlite3_column_bytes(statement, c)));
            break;
        }
        default:
            m_scratch.push_back(static_cast<char>(Null));
            break;
        }
    }
    // The row is encoded first so its exact size is known and it is copied in one piece; a row
    // never spans two blocks.
    std::uint64_t location = 0;
    char *at = reserve(m_scratch.size(), location);
    if (!m_scratch.empty())
        std::memcpy(at, m_scratch.data(), m_scratch.size());
    m_rows.push_back(location);
}

const char *RowStore::rowData(int row) const
{
    const std::uint64_t location = m_rows[static_cast<std::size_t>(row)];
    return m_blocks[location >> 32].get() + (location & 0xffffffffu);
}

QVariant RowStore::value(int row, int column) const
{
    // Reaching column n walks past the n cells before it, so a read costs more the further right
    // the column is.
    if (row < 0 || row >= size() || column < 0)
        return QVariant();
    const char *p = rowData(row);
    for (int c = 0; c < column; ++c)
        skipCell(p);
    return readCell(p);
}

void RowStore::setValue(int row, int column, const QVariant &value)
{
    if (row < 0 || row >= size() || column < 0 || column >= m_columns)
        return;
    // The row is written again with the new cell; it then points to its
    // new copy (the old bytes stay unused until the store is cleared).
    const char *start = rowData(row);
    const char *p = start;
    for (int c = 0; c < column; ++c)
        skipCell(p);
    const char *rest = p;
    skipCell(rest);
    const char *end = rest;
    for (int c = column + 1; c < m_columns; ++c)
        skipCell(end);
    // The new row is the old cells before the column, the new cell, then the old cells after it:
    // changing column 1 of three copies cell 0, encodes the value, then copies cell 2.
    std::vector<char> bytes(start, p);
    putVariant(bytes, value);
    bytes.insert(bytes.end(), rest, end);
    std::uint64_t location = 0;
    char *at = reserve(bytes.size(), location);
    std::memcpy(at, bytes.data(), bytes.size());
    m_rows[static_cast<std::size_t>(row)] = location;
}

void RowStore::permute(const std::vector<int> &order)
{
    // order[i] is the old position of the row that becomes row i; only locations move, the encoded
    // bytes stay where they are.
    std::vector<std::uint64_t> rows;
    rows.reserve(order.size());
    for (int from : order)
        rows.push_back(m_rows[static_cast<std::size_t>(from)]);
    m_rows = std::move(rows);
}

std::size_t RowStore::bytes() const
{
    // Counts whole blocks, including unused tails and old row copies left by setValue, plus the
    // capacity of the row index.
    std::size_t total = m_rows.capacity() * sizeof(std::uint64_t);
    for (std::size_t size : m_blockSizes)
        total += size;
    return total;
}
