#include "data/schema.h"

#include "data/connection.h"
#include "data/errors.h"
#include "data/pagesize.h"
#include "data/query.h"
#include "data/salessummary.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <sqlite3.h>

namespace {

using T = ColumnType;

// Declared types. Dates are "DATETEXT" and yes/no "BOOLINT": they keep the
// TEXT and INTEGER affinities of plain columns, and the declared name tells
// readers (grid export, models) the column's kind.
QString declaredType(const ColumnDef &c)
{
    switch (c.type) {
    case T::Text:
    case T::LongText:
        return QStringLiteral("TEXT COLLATE NOCASE");
    case T::Number:
        return QStringLiteral("REAL");
    case T::Integer:
        return QStringLiteral("INTEGER");
    case T::Date:
        return QStringLiteral("DATETEXT");
    case T::YesNo:
        return QStringLiteral("BOOLINT NOT NULL");
    case T::AutoNumber:
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    return QString();
}

std::vector<ColumnDef> makeLineColumns()
{
    std::vector<ColumnDef> c = {
        {"iid", T::AutoNumber}, {"djh", T::Text},    {"khmc", T::Text},     {"khzjh", T::Text},  {"khdh", T::Text},
        {"khdz", T::Text},      {"drq", T::Date},    {"jsr", T::Text},      {"spmc", T::Text},   {"spzjh", T::Text},
        {"xhgg", T::Text},      {"dw", T::Text},     {"dj", T::Number},     {"sl", T::Number},   {"je", T::Number},
        {"ylk", T::Text},       {"ywy", T::Text},    {"sccj", T::Text},     {"jx", T::Text},     {"ph", T::Text},
        {"zl", T::Text},        {"yxrq", T::Date},   {"djlx", T::Text},     {"bz", T::Text},     {"jhdj", T::Number},
        {"zkl", T::Number},     {"zkdj", T::Number}, {"dgtcje", T::Number}, {"tcje", T::Number}, {"sgdh", T::Text},
    };
    static const char *rolls[] = {"zd1", "zd2", "zd3", "zd4", "zd5", "zd6", "zd7", "zd8", "zd9", "zd10"};
    for (const char *r : rolls)
        c.push_back({r, T::Number});
    c.push_back({"ts", T::Number});
    c.push_back({"mx", T::LongText});
    c.push_back({"zdjh", T::Text});
    c.push_back({"sfth", T::Text});
    return c;
}

std::vector<TableDef> makeTables()
{
    std::vector<TableDef> t;
    t.push_back({"x_djmxlsb", LineColumns()});
    t.push_back({"x_djmxb", LineColumns()});
    t.push_back(
        {"x_djhzb", {{"iid", T::AutoNumber}, {"djh", T::Text},          {"khmc", T::Text},      {"khzjh", T::Text},
                     {"khdh", T::Text},      {"khdz", T::Text},         {"drq", T::Date},       {"jsr", T::Text},
                     {"zsl", T::Number},     {"zje", T::Number},        {"ylk", T::Text},       {"ywy", T::Text},
                     {"djlx", T::Text},      {"zjedx", T::Text},        {"yfkje", T::Number},   {"wfkje", T::Number},
                     {"tcje", T::Number},    {"sgdh", T::Text},         {"zbz", T::Text},       {"zps", T::Number},
                     {"sfrq", T::LongText},  {"sfth", T::Text, "'否'"}, {"sfxz", T::YesNo, "0"}}});
    t.push_back({"x_jxcb",
                 {{"iid", T::AutoNumber},
                  {"spmc", T::Text},
                  {"xhgg", T::Text},
                  {"dw", T::Text},
                  {"jx", T::Text},
                  {"sl", T::Number},
                  {"je", T::Number},
                  {"zd1", T::Number, "0"},
                  {"zd2", T::Number, "0"},
                  {"zd3", T::Number, "0"},
                  {"zd4", T::Number, "0"},
                  {"zd5", T::Number, "0"},
                  {"zd6", T::Number, "0"},
                  {"zd7", T::Number, "0"},
                  {"zd8", T::Number, "0"},
                  {"sx", T::Number},
                  {"xx", T::Number},
                  {"zt", T::Text}}});
    t.push_back({"x_spmcb",
                 {{"iid", T::AutoNumber},
                  {"spmc", T::Text},
                  {"xhgg", T::Text},
                  {"dw", T::Text},
                  {"dj", T::Number},
                  {"jhdj", T::Number},
                  {"pyzjh", T::Text},
                  {"jx", T::Text},
                  {"dgtcje", T::Number},
                  {"sfxz", T::YesNo, "0"}}});
    t.push_back({"x_khmcb",
                 {{"iid", T::AutoNumber},
                  {"khmc", T::Text},
                  {"khdh", T::Text},
                  {"khdz", T::Text},
                  {"pyzjh", T::Text},
                  {"bz", T::Text},
                  {"ywy", T::Text}}});
    t.push_back(
        {"x_khdjb", {{"khmc", T::Text}, {"spmc", T::Text}, {"xhgg", T::Text}, {"xsdj", T::Number}, {"bz", T::Text}}});
    t.push_back({"x_sccjb", {{"iid", T::AutoNumber}, {"sccj", T::Text}, {"pyzjh", T::Text}}});
    t.push_back({"x_hkb",
                 {{"zddh", T::Text},
                  {"sddh", T::Text},
                  {"qkdh", T::Text},
                  {"zy", T::Text},
                  {"hkje", T::Number},
                  {"djrq", T::Date},
                  {"czy", T::Text},
                  {"lxdh", T::Text},
                  {"khmc", T::Text},
                  {"bz", T::Text},
                  {"firstxh", T::Integer}}});
    t.push_back({"x_zyb", {{"iid", T::AutoNumber}, {"zymc", T::Text}}});
    t.push_back({"x_mxzlb", {{"iid", T::AutoNumber}, {"mxzl", T::Number}}});
    t.push_back({"x_ckpdb",
                 {{"iid", T::AutoNumber},
                  {"spmc", T::Text},
                  {"xhgg", T::Text},
                  {"dw", T::Text},
                  {"jx", T::Text},
                  {"kcsl", T::Number},
                  {"pdsl", T::Number},
                  {"yksl", T::Number},
                  {"bz", T::Text},
                  {"drq", T::Date}}});
    t.push_back({"zgxxb",
                 {{"iid", T::AutoNumber},
                  {"py", T::Text},
                  {"zgxm", T::Text},
                  {"bz", T::Text},
                  {"mm", T::Text},
                  {"qxmc", T::Text}}});
    std::vector<ColumnDef> khb;
    for (const char *n :
         {"khmc", "khdh", "khdz", "gsmc", "jsr",  "drq",  "djh",  "gsdh",   "gsdz", "ylk", "ywy", "zjedx",
          "zdjh", "zje",  "zsl",  "sgdh", "qcje", "bcje", "ljje", "ljhkje", "yhzh", "jlz", "zbz"})
        khb.push_back({n, T::Text});
    khb.push_back({"zps", T::Number});
    t.push_back({"tb_khb", khb});
    std::vector<ColumnDef> mxb;
    for (const char *n :
         {"djh", "khmc", "khzjh", "khdh", "khdz", "drq", "jsr", "spmc", "spzjh", "xhgg", "dw",   "dj",   "sl",
          "je",  "jedx", "ylk",   "ywy",  "sccj", "jx",  "ph",  "zl",   "yxrq",  "bz",   "zdjh", "zkdj", "sgdh",
          "zd1", "zd2",  "zd3",   "zd4",  "zd5",  "zd6", "zd7", "zd8",  "zd9",   "zd10", "ts"})
        mxb.push_back({n, T::Text});
    mxb.push_back({"mx", T::LongText});
    t.push_back({"tb_mxb", mxb});
    return t;
}

// Indexes for the columns the lookups, postings and queries filter on.
const QStringList &indexStatements()
{
    static const QStringList statements = {
        "create index ix_djmxb_djh on x_djmxb(djh)",
        "create index ix_djmxb_drq on x_djmxb(drq)",
        "create index ix_djmxb_zdjh on x_djmxb(zdjh)",
        "create index ix_djmxb_spmc on x_djmxb(spmc, xhgg)",
        "create index ix_djmxb_khmc on x_djmxb(khmc)",
        // The detail query finds a party's lines by name or mnemonic code.
        "create index ix_djmxb_khzjh on x_djmxb(khzjh)",
        // The detail query's totals by date, kind, salesperson, party and
        // number read this index alone, not the lines.
        "create index ix_djmxb_sums on x_djmxb(drq, djlx, ywy, khmc, khzjh, djh, sl, je)",
        "create index ix_djhzb_djh on x_djhzb(djh)",
        // Headers by date; with the tick, the summary's tick reset over a
        // range of years reads the index alone.
        "create index ix_djhzb_drq on x_djhzb(drq, sfxz)",
        // A party's documents; with the number and the balance columns the
        // earlier-balance sums of a printed document read the index alone.
        "create index ix_djhzb_khmc on x_djhzb(khmc, djh, wfkje, yfkje)",
        "create index ix_djhzb_khzjh on x_djhzb(khzjh)",
        "create index ix_jxcb_goods on x_jxcb(spmc, xhgg)",
        "create index ix_spmcb_goods on x_spmcb(spmc, xhgg)",
        "create index ix_spmcb_pyzjh on x_spmcb(pyzjh)",
        // The goods search by the start of a colour (one arm of its OR) and
        // the unit list read after every added line.
        "create index ix_spmcb_xhgg on x_spmcb(xhgg)",
        "create index ix_spmcb_dw on x_spmcb(dw)",
        "create index ix_khmcb_khmc on x_khmcb(khmc, bz)",
        "create index ix_khmcb_pyzjh on x_khmcb(pyzjh)",
        "create index ix_khdjb_key on x_khdjb(khmc, spmc, xhgg, bz)",
        "create index ix_sccjb_sccj on x_sccjb(sccj)",
        "create index ix_hkb_zddh on x_hkb(zddh)",
        "create index ix_hkb_qkdh on x_hkb(qkdh)",
        "create index ix_hkb_khmc on x_hkb(khmc)",
        "create index ix_hkb_djrq on x_hkb(djrq)",
        "create index ix_zyb_zymc on x_zyb(zymc)",
        "create index ix_ckpdb_drq on x_ckpdb(drq)",
        "create index ix_zgxxb_py on zgxxb(py)",
        "create index ix_tb_khb_zdjh on tb_khb(zdjh)",
        "create index ix_tb_mxb_zdjh on tb_mxb(zdjh)",
        "create index ix_tb_mxb_khmc on tb_mxb(khmc)",
        // The analyses and the profit read whole months from the sales
        // summaries; the days that are not whole months they read from this
        // index alone, in date order (and the first and last day of the
        // lines from its ends).
        "create index ix_djmxb_sales on x_djmxb(djlx, drq, spmc, spzjh, xhgg, dw, khmc, ywy, dj, jhdj, sl, je, tcje)",
        // A party's or a salesperson's lines of one kind by date (the profit
        // of one party, the sums of a statement), their figures from the
        // index alone.
        "create index ix_djmxb_party on x_djmxb(djlx, khmc, drq, sl, je)",
        "create index ix_djmxb_ywy on x_djmxb(djlx, ywy, drq, sl, je)",
        // The owed sums per party of one document kind, from the index alone.
        "create index ix_djhzb_owed on x_djhzb(djlx, sfth, khmc, khzjh, wfkje)",
        // The salesperson commission of a date range, from the index alone.
        "create index ix_djhzb_sales on x_djhzb(djlx, drq, ywy, zje, tcje)",
    };
    return statements;
}

// Indexes earlier versions made and this one no longer makes in that form:
// a file backed up then still holds them (the upgrade makes only the indexes
// a file lacks), and they are the program's own.
const QStringList &earlierIndexStatements()
{
    static const QStringList statements = {
        // Retired: every save paid a write at a random place for it.
        "create index ix_djmxb_goods on x_djmxb(djlx, spmc, xhgg, dw, drq, spzjh, khmc, ywy, dj, jhdj, sl, je, tcje)",
        // Widened since: the earlier balances read the index alone.
        "create index ix_djhzb_khmc on x_djhzb(khmc)",
        // Widened since: the tick reset reads the index alone.
        "create index ix_djhzb_drq on x_djhzb(drq)",
    };
    return statements;
}

// The sales summaries' objects as earlier versions of their definition
// (kSalesSummaryVersion) made them, by the SHA-256 of the statement as the
// file keeps it. Whoever raises the version adds the objects of the version
// it replaces here, so that the backups made before stay restorable.
struct EarlierSummaryObject {
    int version;
    const char *type;
    const char *name;
    const char *sha256;
};
const EarlierSummaryObject kEarlierSummaryObjects[] = {
    {1, "table", "x_sphzb", "e925057661e5aa898eab41eeb65dcd784b77d6b1ff2640978840fb6664311c32"},
    {1, "table", "x_khhzb", "4123bb82f7a9499639bd247ff1bba594a43661925d64a09fb5e62a775e24b803"},
    {1, "table", "x_hzbb", "7ff6a53b03fc8509414ef37f401b628450aca67459401250fc21538a8d23f4e6"},
    {1, "trigger", "tr_djmxb_hz_insert", "75e106a05ab25f1136f9635f5d49717223e96dc3bf0b25d67f3b81c2704eca72"},
    {1, "trigger", "tr_djmxb_hz_insert_closed", "ae8d906ffa904dcbaa3d270e6738a073c6352cb6b1f30b8f44b4ccebb8ea0418"},
    {1, "trigger", "tr_djmxb_hz_delete", "fa3f434805001061ccbc1352196f88e333f94538df6843d7aa8118799f708caf"},
    {1, "trigger", "tr_djmxb_hz_delete_closed", "c2342c5491a194a7df219d30e28da86133c2238f04d01f972124585c65db596a"},
    {1, "trigger", "tr_djmxb_hz_update_old", "e5d41798ff33ca990737d22a90d55eae460baa1845b056baa9d1b05101925218"},
    {1, "trigger", "tr_djmxb_hz_update_old_closed", "9c9f0936e6b98a99c65bef09e0d5e79f2de1c6db7504c259cf75fd1e1d7edb21"},
    {1, "trigger", "tr_djmxb_hz_update_new", "0b78e82d14d791f03c3df7b74a48904013a482f03429157d66edaaba2c3eaad3"},
    {1, "trigger", "tr_djmxb_hz_update_new_closed", "e130ebf6b8a072e156dc767de4027207f7f3bdba2b51bfb365129262504594ac"},
};

// SQLite's own tables as it makes them: the autonumbers and the query
// planner's statistics.
const char *const kSqliteTables[] = {
    "CREATE TABLE sqlite_sequence(name,seq)",
    "CREATE TABLE sqlite_stat1(tbl,idx,stat)",
    "CREATE TABLE sqlite_stat2(tbl,idx,sampleno,sample)",
    "CREATE TABLE sqlite_stat3(tbl,idx,neq,nlt,ndlt,sample)",
    "CREATE TABLE sqlite_stat4(tbl,idx,neq,nlt,ndlt,sample)",
};

// A handle on a database, closed however the reading ends.
struct Handle {
    sqlite3 *db = nullptr;
    ~Handle() { sqlite3_close(db); }
    [[noreturn]] void fail() const
    {
        throw DbError(db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("cannot open"));
    }
    void exec(const QString &sql) const
    {
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }
    // The rows of a statement without parameters, each as its columns'
    // texts; a NULL is a null text.
    QList<QStringList> rows(const char *sql) const
    {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            fail();
        }
        QList<QStringList> out;
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, c));
                row << (text ? QString::fromUtf8(text) : QString());
            }
            out << row;
        }
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE)
            fail();
        return out;
    }
};

// One row of sqlite_master as one text: type, name, table and statement,
// exactly as the file holds them (a NULL statement apart from every text).
QString masterRow(const QStringList &row)
{
    const QString sql = row.value(3).isNull() ? QStringLiteral("\x01null") : row.value(3);
    return QStringList{row.value(0), row.value(1), row.value(2), sql}.join(QLatin1Char('\x1f'));
}

const char *const kMasterRows = "select type, name, tbl_name, sql from sqlite_master";

// A database in memory holding the program's tables.
void openWithTables(Handle &memory)
{
    if (sqlite3_open(":memory:", &memory.db) != SQLITE_OK)
        memory.fail();
    for (const QString &statement : SchemaStatements())
        if (statement.startsWith(QLatin1String("create table ")))
            memory.exec(statement);
}

// The rows of sqlite_master a file of this program may hold: its schema of
// this version and the indexes of earlier ones, each as SQLite keeps it
// (made in a database in memory), and SQLite's own tables.
const QSet<QString> &programMasterRows()
{
    static const QSet<QString> rows = [] {
        QStringList current;
        for (const QString &statement : SchemaStatements())
            if (!statement.startsWith(QLatin1String("create table ")))
                current << statement;
        for (const SummaryObject &o : SalesSummaryObjects())
            current << o.sql;
        QSet<QString> out;
        // Two databases: an earlier index has the name of a current one.
        for (const QStringList &statements : {current, earlierIndexStatements()}) {
            Handle memory;
            openWithTables(memory);
            for (const QString &statement : statements)
                memory.exec(statement);
            for (const QStringList &row : memory.rows(kMasterRows))
                out << masterRow(row);
        }
        for (const char *sql : kSqliteTables) {
            const QString name = QString::fromLatin1(sql).section(QLatin1Char(' '), 2).section(QLatin1Char('('), 0, 0);
            out << masterRow({QStringLiteral("table"), name, name, QString::fromLatin1(sql)});
        }
        return out;
    }();
    return rows;
}

// A statement of the sales summaries as an earlier version of their
// definition made it.
bool isEarlierSummaryStatement(const QString &type, const QString &name, const QString &sql)
{
    for (int version = 1; version < kSalesSummaryVersion; ++version)
        if (IsSummaryStatementOfVersion(version, type, name, sql))
            return true;
    return false;
}

// What differs between a table of the file and ours of that name: each
// column of the file that is not one of ours as it stands there (name, type,
// NOT NULL, default, key).
QStringList tableDifferences(const Handle &file, const QString &name)
{
    Handle memory;
    openWithTables(memory);
    for (const SummaryObject &o : SalesSummaryObjects())
        if (name == QLatin1String(o.name))
            memory.exec(o.sql);
    // The name is one of ours, so it goes into the statement as it stands.
    const QByteArray info = QStringLiteral("PRAGMA table_info(\"%1\")").arg(name).toUtf8();
    const QList<QStringList> mine = memory.rows(info.constData());
    QStringList found;
    for (const QStringList &column : file.rows(info.constData())) {
        // cid, name, type, notnull, dflt_value, pk: all but the position.
        const QStringList fields = column.mid(1);
        const bool same = std::any_of(mine.begin(), mine.end(), [&](const QStringList &c) {
            return c.mid(1) == fields && c.value(4).isNull() == fields.value(3).isNull();
        });
        if (!same) {
            QString text = QStringLiteral("table %1: column %2 %3").arg(name, column.value(1), column.value(2));
            if (column.value(3) == QLatin1String("1"))
                text += QStringLiteral(" NOT NULL");
            if (!column.value(4).isNull())
                text += QStringLiteral(" DEFAULT ") + column.value(4);
            found << text;
        }
    }
    if (found.isEmpty())
        found << QStringLiteral("table %1: not as this program makes it").arg(name);
    return found;
}

} // namespace

std::vector<SchemaObject> ProgramSchemaObjects()
{
    std::vector<SchemaObject> objects;
    // Every object from its CREATE statement: its type, its name and the
    // table it is made on.
    static const QRegularExpression create(
        QStringLiteral("^\\s*create\\s+(?:unique\\s+)?(table|index|trigger)\\s+(\\w+)(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression on(QStringLiteral("\\bon\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    auto add = [&](const QString &statement, bool current) {
        const QRegularExpressionMatch m = create.match(statement);
        if (!m.hasMatch())
            return;
        const QString type = m.captured(1).toLower();
        const QString name = m.captured(2).toLower();
        // A table is its own; indexes and triggers name theirs.
        const QString table = type == QLatin1String("table") ? name : on.match(m.captured(3)).captured(1).toLower();
        objects.push_back({type, name, table, statement, current});
    };
    for (const QString &statement : SchemaStatements())
        add(statement, true);
    for (const SummaryObject &o : SalesSummaryObjects())
        add(o.sql, true);
    for (const QString &statement : earlierIndexStatements())
        add(statement, false);
    return objects;
}

QString StatementFromName(const QString &sql, const QString &name)
{
    const qsizetype at = sql.indexOf(name, 0, Qt::CaseInsensitive);
    return at < 0 ? sql : sql.mid(at + name.size());
}

FileSchema ReadFileSchema(const QString &path, const QByteArray &key)
{
    Handle file;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &file.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        file.fail();
    if (sqlite3_key(file.db, key.constData(), static_cast<int>(key.size())) != SQLITE_OK)
        throw DbError(QStringLiteral("cannot set the database key"));
    // A backup may be of either page size.
    if (SelectPageSize(file.db) == 0)
        file.fail();

    FileSchema schema;
    const QSet<QString> &rows = programMasterRows();
    const std::vector<SchemaObject> ours = ProgramSchemaObjects();
    bool stamped = false;
    for (const QStringList &row : file.rows(kMasterRows)) {
        const QString &type = row.value(0), &name = row.value(1), &table = row.value(2), &sql = row.value(3);
        stamped = stamped || (type == QLatin1String("table") && name == QLatin1String("x_hzbb"));
        // Every row as this program (or SQLite for it) writes it: nothing
        // else in the file can run inside the program's own writes. The
        // summaries of an earlier definition are made anew on opening.
        if (rows.contains(masterRow(row)) || (!sql.isNull() && isEarlierSummaryStatement(type, name, sql)))
            continue;
        const bool own = std::any_of(ours.begin(), ours.end(), [&](const SchemaObject &o) {
            return o.type == type && o.name == name && o.table == table;
        });
        if (!own)
            schema.foreign << QStringLiteral("%1 %2 on %3").arg(type, name, table);
        else if (type == QLatin1String("table"))
            schema.foreign << tableDifferences(file, name);
        else
            schema.foreign << QStringLiteral("%1 %2 on %3: not as this program makes it").arg(type, name, table);
    }
    // The version of the definition that built the summaries, whatever
    // form its stamp has (a newer program's too); reading runs nothing.
    if (stamped) {
        try {
            schema.summaryVersion = file.rows("select max(bb) from x_hzbb").value(0).value(0).toInt();
        } catch (const DbError &) {}
    }
    return schema;
}

bool IsSummaryStatementOfVersion(int version, const QString &type, const QString &name, const QString &storedSql)
{
    const QByteArray hash = QCryptographicHash::hash(storedSql.toUtf8(), QCryptographicHash::Sha256).toHex();
    return std::any_of(std::begin(kEarlierSummaryObjects), std::end(kEarlierSummaryObjects),
                       [&](const EarlierSummaryObject &o) {
        return o.version == version && type == QLatin1String(o.type) && name == QLatin1String(o.name)
               && hash == o.sha256;
    });
}

QStringList ForeignSchemaObjects(const QString &path, const QByteArray &key)
{
    return ReadFileSchema(path, key).foreign;
}

const std::vector<ColumnDef> &LineColumns()
{
    static const std::vector<ColumnDef> columns = makeLineColumns();
    return columns;
}

const std::vector<TableDef> &Tables()
{
    static const std::vector<TableDef> tables = makeTables();
    return tables;
}

QStringList TableNames()
{
    QStringList names;
    for (const auto &t : Tables())
        names << QString::fromLatin1(t.name);
    return names;
}

QStringList SchemaStatements()
{
    QStringList statements;
    for (const auto &t : Tables()) {
        QStringList columns;
        for (const auto &c : t.columns) {
            QString column = QString::fromLatin1(c.name) + QLatin1Char(' ') + declaredType(c);
            if (c.defaultValue)
                column += QStringLiteral(" DEFAULT ") + QString::fromUtf8(c.defaultValue);
            columns << column;
        }
        statements << QStringLiteral("create table %1 (%2)").arg(QString::fromLatin1(t.name), columns.join(", "));
    }
    statements << indexStatements();
    return statements;
}

void CreateSchema(Connection &connection)
{
    Transaction transaction(connection);
    for (const QString &statement : SchemaStatements())
        connection.exec(statement);
    CreateSalesSummaries(connection);
    transaction.commit();
}

QStringList MissingTables(Connection &connection)
{
    Query q(&connection);
    q.add(QStringLiteral("select name from sqlite_master where type='table'"));
    q.open();
    QStringList present;
    for (q.first(); !q.eof(); q.next())
        present << q.text(QStringLiteral("name")).toLower();
    QStringList missing;
    for (const QString &name : TableNames())
        if (!present.contains(name))
            missing << name;
    return missing;
}
