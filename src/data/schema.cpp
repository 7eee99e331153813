#include "data/schema.h"

#include "data/connection.h"
#include "data/errors.h"
#include "data/query.h"
#include "data/salessummary.h"

#include <QRegularExpression>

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
        {"iid", T::AutoNumber}, {"djh", T::Text},    {"khmc", T::Text},   {"khzjh", T::Text},
        {"khdh", T::Text},      {"khdz", T::Text},   {"drq", T::Date},    {"jsr", T::Text},
        {"spmc", T::Text},      {"spzjh", T::Text},  {"xhgg", T::Text},   {"dw", T::Text},
        {"dj", T::Number},      {"sl", T::Number},   {"je", T::Number},   {"ylk", T::Text},
        {"ywy", T::Text},       {"sccj", T::Text},   {"jx", T::Text},     {"ph", T::Text},
        {"zl", T::Text},        {"yxrq", T::Date},   {"djlx", T::Text},   {"bz", T::Text},
        {"jhdj", T::Number},    {"zkl", T::Number},  {"zkdj", T::Number}, {"dgtcje", T::Number},
        {"tcje", T::Number},    {"sgdh", T::Text},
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
    t.push_back({"x_djhzb",
                 {{"iid", T::AutoNumber}, {"djh", T::Text},    {"khmc", T::Text},  {"khzjh", T::Text},
                  {"khdh", T::Text},      {"khdz", T::Text},   {"drq", T::Date},   {"jsr", T::Text},
                  {"zsl", T::Number},     {"zje", T::Number},  {"ylk", T::Text},   {"ywy", T::Text},
                  {"djlx", T::Text},      {"zjedx", T::Text},  {"yfkje", T::Number}, {"wfkje", T::Number},
                  {"tcje", T::Number},    {"sgdh", T::Text},   {"zbz", T::Text},   {"zps", T::Number},
                  {"sfrq", T::LongText},  {"sfth", T::Text, "'否'"}, {"sfxz", T::YesNo, "0"}}});
    t.push_back({"x_jxcb",
                 {{"iid", T::AutoNumber}, {"spmc", T::Text}, {"xhgg", T::Text}, {"dw", T::Text}, {"jx", T::Text},
                  {"sl", T::Number}, {"je", T::Number}, {"zd1", T::Number, "0"}, {"zd2", T::Number, "0"},
                  {"zd3", T::Number, "0"}, {"zd4", T::Number, "0"}, {"zd5", T::Number, "0"},
                  {"zd6", T::Number, "0"}, {"zd7", T::Number, "0"}, {"zd8", T::Number, "0"},
                  {"sx", T::Number}, {"xx", T::Number}, {"zt", T::Text}}});
    t.push_back({"x_spmcb",
                 {{"iid", T::AutoNumber}, {"spmc", T::Text}, {"xhgg", T::Text}, {"dw", T::Text}, {"dj", T::Number},
                  {"jhdj", T::Number}, {"pyzjh", T::Text}, {"jx", T::Text}, {"dgtcje", T::Number},
                  {"sfxz", T::YesNo, "0"}}});
    t.push_back({"x_khmcb",
                 {{"iid", T::AutoNumber}, {"khmc", T::Text}, {"khdh", T::Text}, {"khdz", T::Text},
                  {"pyzjh", T::Text}, {"bz", T::Text}, {"ywy", T::Text}}});
    t.push_back({"x_khdjb",
                 {{"khmc", T::Text}, {"spmc", T::Text}, {"xhgg", T::Text}, {"xsdj", T::Number}, {"bz", T::Text}}});
    t.push_back({"x_sccjb", {{"iid", T::AutoNumber}, {"sccj", T::Text}, {"pyzjh", T::Text}}});
    t.push_back({"x_hkb",
                 {{"zddh", T::Text}, {"sddh", T::Text}, {"qkdh", T::Text}, {"zy", T::Text}, {"hkje", T::Number},
                  {"djrq", T::Date}, {"czy", T::Text}, {"lxdh", T::Text}, {"khmc", T::Text}, {"bz", T::Text},
                  {"firstxh", T::Integer}}});
    t.push_back({"x_zyb", {{"iid", T::AutoNumber}, {"zymc", T::Text}}});
    t.push_back({"x_mxzlb", {{"iid", T::AutoNumber}, {"mxzl", T::Number}}});
    t.push_back({"x_ckpdb",
                 {{"iid", T::AutoNumber}, {"spmc", T::Text}, {"xhgg", T::Text}, {"dw", T::Text}, {"jx", T::Text},
                  {"kcsl", T::Number}, {"pdsl", T::Number}, {"yksl", T::Number}, {"bz", T::Text},
                  {"drq", T::Date}}});
    t.push_back({"zgxxb",
                 {{"iid", T::AutoNumber}, {"py", T::Text}, {"zgxm", T::Text}, {"bz", T::Text}, {"mm", T::Text},
                  {"qxmc", T::Text}}});
    std::vector<ColumnDef> khb;
    for (const char *n : {"khmc", "khdh", "khdz", "gsmc", "jsr", "drq", "djh", "gsdh", "gsdz", "ylk", "ywy",
                          "zjedx", "zdjh", "zje", "zsl", "sgdh", "qcje", "bcje", "ljje", "ljhkje", "yhzh", "jlz",
                          "zbz"})
        khb.push_back({n, T::Text});
    khb.push_back({"zps", T::Number});
    t.push_back({"tb_khb", khb});
    std::vector<ColumnDef> mxb;
    for (const char *n : {"djh", "khmc", "khzjh", "khdh", "khdz", "drq", "jsr", "spmc", "spzjh", "xhgg", "dw",
                          "dj", "sl", "je", "jedx", "ylk", "ywy", "sccj", "jx", "ph", "zl", "yxrq", "bz", "zdjh",
                          "zkdj", "sgdh", "zd1", "zd2", "zd3", "zd4", "zd5", "zd6", "zd7", "zd8", "zd9", "zd10",
                          "ts"})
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

} // namespace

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

std::vector<SchemaObject> SchemaObjects()
{
    std::vector<SchemaObject> objects;
    for (const QString &table : TableNames())
        objects.push_back({QStringLiteral("table"), table});
    static const QRegularExpression indexName(QStringLiteral("^create index (\\w+) on "));
    for (const QString &statement : indexStatements())
        objects.push_back({QStringLiteral("index"), indexName.match(statement).captured(1)});
    for (const SummaryObject &o : SalesSummaryObjects())
        objects.push_back({QString::fromLatin1(o.type), QString::fromLatin1(o.name)});
    return objects;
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
