#include "data/schema.h"

#include "data/connection.h"
#include "data/errors.h"
#include "data/pagesize.h"
#include "data/query.h"
#include "data/salessummary.h"

#include <QRegularExpression>

#include <QFile>
#include <QRegularExpression>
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

// Objects earlier versions made and this one no longer does: a file backed
// up then still holds them, and they are the program's own.
const std::vector<SchemaObject> &retiredObjects()
{
    static const std::vector<SchemaObject> objects = {
        {QStringLiteral("index"), QStringLiteral("ix_djmxb_goods"), QStringLiteral("x_djmxb"), {}, {}, {}, false},
    };
    return objects;
}

// The declared type of a column as the table's column list shows it: the
// type's words before any constraint.
QString listedType(const ColumnDef &c)
{
    return declaredType(c).section(QLatin1Char(' '), 0, 0).toUpper();
}

// SQLite's own objects: the autonumber table, the statistics tables and the
// indexes it makes for keys and unique columns.
bool isSqliteObject(const QString &name)
{
    static const QRegularExpression own(QStringLiteral("^(sqlite_sequence|sqlite_stat[1-4]|sqlite_autoindex_.*)$"));
    return own.match(name).hasMatch();
}

// A read-only handle on a file, closed however the reading ends.
struct ReadOnlyDatabase {
    sqlite3 *db = nullptr;
    ~ReadOnlyDatabase() { sqlite3_close(db); }
    [[noreturn]] void fail() const
    {
        throw DbError(db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("cannot open"));
    }
    // The rows of a statement without parameters, each as its columns' texts.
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
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, c)));
            out << row;
        }
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE)
            fail();
        return out;
    }
};

} // namespace

std::vector<SchemaObject> ProgramSchemaObjects()
{
    std::vector<SchemaObject> objects;
    for (const TableDef &t : Tables()) {
        SchemaObject table{QStringLiteral("table"), QString::fromLatin1(t.name), QString::fromLatin1(t.name), {}, {}};
        for (const ColumnDef &c : t.columns) {
            table.columns << QString::fromLatin1(c.name).toLower();
            table.types << listedType(c);
        }
        objects.push_back(table);
    }
    // Every other object from its CREATE statement: its type, its name and
    // the table it is made on.
    static const QRegularExpression create(
        QStringLiteral("^\\s*create\\s+(?:unique\\s+|temp\\s+|temporary\\s+)?(index|trigger|view)\\s+"
                       "(?:if\\s+not\\s+exists\\s+)?[\"`\\[]?(\\w+)[\"`\\]]?(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression on(QStringLiteral("\\bon\\s+[\"`\\[]?(\\w+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    for (const QString &statement : SchemaStatements()) {
        const QRegularExpressionMatch m = create.match(statement);
        if (!m.hasMatch())
            continue;
        const QString type = m.captured(1).toLower();
        const QString name = m.captured(2).toLower();
        // A view stands on its own; indexes and triggers name their table.
        const QRegularExpressionMatch table = on.match(m.captured(3));
        objects.push_back({type, name, type == QLatin1String("view") ? name : table.captured(1).toLower(), {}, {}});
    }
    // The sales summaries: their tables, stamp and triggers exactly as made.
    for (const SummaryObject &o : SalesSummaryObjects()) {
        const QString name = QString::fromLatin1(o.name).toLower();
        static const QRegularExpression onTable(QStringLiteral("\\bon\\s+(\\w+)"),
                                                QRegularExpression::CaseInsensitiveOption);
        const QString type = QString::fromLatin1(o.type);
        const QString table = type == QLatin1String("table") ? name : onTable.match(o.sql).captured(1).toLower();
        objects.push_back({type, name, table, {}, {}, o.sql});
    }
    for (const SchemaObject &retired : retiredObjects())
        objects.push_back(retired);
    return objects;
}

QString StatementFromName(const QString &sql, const QString &name)
{
    const qsizetype at = sql.indexOf(name, 0, Qt::CaseInsensitive);
    return at < 0 ? sql : sql.mid(at + name.size());
}

QStringList ForeignSchemaObjects(const QString &path, const QByteArray &key)
{
    ReadOnlyDatabase file;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &file.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        file.fail();
    if (sqlite3_key(file.db, key.constData(), static_cast<int>(key.size())) != SQLITE_OK)
        throw DbError(QStringLiteral("cannot set the database key"));
    // A backup may be of either page size.
    if (SelectPageSize(file.db) == 0)
        file.fail();

    const std::vector<SchemaObject> ours = ProgramSchemaObjects();
    auto find = [&](const QString &type, const QString &name) -> const SchemaObject * {
        for (const SchemaObject &o : ours)
            if (o.type == type && o.name == name)
                return &o;
        return nullptr;
    };
    QStringList foreign;
    for (const QStringList &row : file.rows("select type, name, tbl_name, sql from sqlite_master")) {
        const QString type = row.value(0).toLower(), name = row.value(1).toLower(), table = row.value(2).toLower();
        if (isSqliteObject(name))
            continue;
        const SchemaObject *own = find(type, name);
        if (!own || own->table != table) {
            foreign << QStringLiteral("%1 %2 on %3").arg(type, row.value(1), row.value(2));
            continue;
        }
        if (!own->sql.isEmpty()) {
            if (StatementFromName(row.value(3), name) != StatementFromName(own->sql, name))
                foreign << QStringLiteral("%1 %2 on %3: not as this program makes it")
                               .arg(type, row.value(1), row.value(2));
            continue;
        }
        if (type != QLatin1String("table"))
            continue;
        // The table's columns: each one of ours, of its type. The name is
        // one of ours, so it goes into the statement as it stands.
        const QByteArray info = QStringLiteral("PRAGMA table_info(\"%1\")").arg(name).toUtf8();
        for (const QStringList &column : file.rows(info.constData())) {
            // cid, name, type, notnull, dflt_value, pk
            const int at = own->columns.indexOf(column.value(1).toLower());
            if (at < 0 || own->types.value(at) != column.value(2).section(QLatin1Char(' '), 0, 0).toUpper())
                foreign << QStringLiteral("table %1: column %2 %3").arg(row.value(1), column.value(1), column.value(2));
        }
    }
    return foreign;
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
