#pragma once
// The goods' names, mnemonic codes and colours in memory, for the lookups
// that match any part of them: one pass over one buffer of their lower-case
// texts instead of three LIKE patterns on every goods row of the file.
//
// The index of a connection is made at its first use and dropped with the
// connection (a reconnect, a restore). Every write to the goods table on the
// connection marks the rows it wrote (temporary triggers, so no writer can
// forget it, and a rolled-back write is read again as it is); a change made
// through another connection is seen by the file's data version. Marked rows
// are read again before the next match.
//
// Statements reach the index through the table-valued function
// goods_matching(pattern): the iids of the goods rows whose name, code or
// colour is LIKE the pattern, exactly as SQLite's LIKE decides it ("%" and
// "_" are wildcards, ASCII letters match in either case), in the order of
// their names and then colours as the GBK collation orders them (rows of
// equal name and colour in iid order).
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QtGlobal>
#include <vector>

class Connection;
struct sqlite3;

class GoodsIndex {
public:
    // The index of the connection's database, made (and registered on the
    // connection) at its first use. Throws DbError.
    static GoodsIndex &of(Connection &connection);

    // The iids of the goods rows whose name, code or colour is LIKE the
    // pattern, in the order of their names and colours (see above). Throws
    // DbError.
    std::vector<qint64> match(const QByteArray &pattern);

    // Reads again what was written since the last match. Throws DbError.
    void refresh();

    // Rows read into the index so far (the first build and every row read
    // again), for the tests of its upkeep.
    qint64 rowsRead() const { return m_rowsRead; }

    // Used by the connection's functions.
    void markChanged(qint64 iid);
    ~GoodsIndex();

private:
    explicit GoodsIndex(sqlite3 *db);
    void rebuild();
    void readRows(const std::vector<qint64> &iids);
    void appendRow(qint64 iid, const unsigned char *texts[3], const int lengths[3]);
    qint64 dataVersion() const;

    // One row's place in the buffer: three texts, each ended by a zero byte;
    // a NULL column has the length -1 (LIKE never matches it).
    struct Row {
        qint64 iid = 0;
        int start = 0;
        int lengths[3] = {0, 0, 0};
        bool live = true;
        // The name's and the colour's GBK bytes (ASCII letters folded, as
        // the GBK collation compares them), a zero byte between them.
        QByteArray order;
    };
    sqlite3 *m_db;
    QByteArray m_text; // lower-case texts of every row, one after another
    std::vector<Row> m_rows; // in the order of their texts in the buffer
    QHash<qint64, int> m_rowOf; // the live row of each iid
    std::vector<qint64> m_changed;
    bool m_built = false;
    qint64 m_version = -1;
    qint64 m_rowsRead = 0;
    int m_deadBytes = 0;
};
