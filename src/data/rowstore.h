#pragma once
// The rows a query has fetched, kept compactly: each row is one run of
// bytes (a kind byte per cell, then the value: whole numbers as variable
// length integers, other reals as 8 bytes, texts as their UTF-8 bytes with
// a length), written into large blocks. A list of ten years of document
// lines (over a million rows of 46 columns) then takes a few hundred bytes a
// row instead of a QVariant and a QString a cell. Cells are decoded when
// they are read, with their exact kind (integer, real, text, blob, NULL).
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

struct sqlite3_stmt;

class RowStore {
public:
    RowStore() = default;
    RowStore(const RowStore &) = delete;
    RowStore &operator=(const RowStore &) = delete;

    void clear();
    int size() const { return static_cast<int>(m_rows.size()); }
    bool empty() const { return m_rows.empty(); }

    // Appends the statement's current row (its first `columns` columns).
    void append(sqlite3_stmt *statement, int columns);
    // The cell's value: NULL as an invalid QVariant, integers as qlonglong,
    // reals as double, texts as QString, blobs as QByteArray.
    QVariant value(int row, int column) const;
    // Replaces one cell (the row is written again at the end of the blocks).
    void setValue(int row, int column, const QVariant &value);

    // Puts the rows in a new order: row i becomes the row that was at order[i].
    void permute(const std::vector<int> &order);

    // Bytes held by the rows and their index.
    std::size_t bytes() const;

private:
    char *reserve(std::size_t size, std::uint64_t &location);
    const char *rowData(int row) const;

    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::vector<std::size_t> m_blockSizes;
    std::size_t m_used = 0; // bytes used in the last block
    int m_columns = 0;
    std::vector<std::uint64_t> m_rows; // block << 32 | offset
    std::vector<char> m_scratch;
};
