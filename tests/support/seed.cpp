/*
 * Writes test rows straight into the data module's demo connection. Row turns a list of
 * column/value pairs into one parameterised insert, and each Add maps one of the header's structs
 * onto its table's columns through Row. The Stock and Line overloads return the new row's iid by
 * asking the same connection for its last inserted rowid right after the insert, so nothing may
 * write on that connection in between. Snapshot reads back every table so a test can compare the
 * whole database before and after an action.
 */
#include "support/seed.h"

#include "data/datamod.h"
#include "data/passwords.h"
#include "data/query.h"
#include "data/schema.h"

#include <QStringList>

namespace seed {

// Each column is bound as a named parameter of the same name: {{"khmc", x}, {"bz", y}} gives
// "insert into t (khmc, bz) values (:khmc, :bz)". Table and column names go into the text as they
// are; only the values are parameters.
void Row(const QString &table, const SqlParams &values)
{
    QStringList columns, names;
    for (const auto &[column, value] : values) {
        columns << column;
        names << QLatin1Char(':') + column;
    }
    DemoDM->democnn.exec(
        QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(", "), names.join(", ")), values);
}

// Reads the connection's last_insert_rowid, so it only names the row just written by a Row on
// DemoDM's connection.
qint64 LastIid()
{
    return DemoDM->democnn.scalar<qint64>(QStringLiteral("select last_insert_rowid()"));
}

void Add(const Party &p)
{
    Row(QStringLiteral("x_khmcb"),
        {{"khmc", p.khmc}, {"khdh", p.khdh}, {"khdz", p.khdz}, {"pyzjh", p.pyzjh}, {"bz", p.bz}, {"ywy", p.ywy}});
}

void Add(const Goods &g)
{
    Row(QStringLiteral("x_spmcb"), {{"spmc", g.spmc},
                                    {"xhgg", g.xhgg},
                                    {"dw", g.dw},
                                    {"dj", g.dj},
                                    {"jhdj", g.jhdj},
                                    {"pyzjh", g.pyzjh},
                                    {"jx", g.jx},
                                    {"dgtcje", g.dgtcje}});
}

qint64 Add(const Stock &s)
{
    // A negative limit becomes a NULL column, while a limit of 0 is stored as 0.
    Row(QStringLiteral("x_jxcb"), {{"spmc", s.spmc},
                                   {"xhgg", s.xhgg},
                                   {"dw", s.dw},
                                   {"jx", s.jx},
                                   {"sl", s.sl},
                                   {"je", s.je},
                                   {"sx", s.sx < 0 ? QVariant() : QVariant(s.sx)},
                                   {"xx", s.xx < 0 ? QVariant() : QVariant(s.xx)}});
    return LastIid();
}

qint64 Add(const Line &l)
{
    SqlParams values{{"djh", l.djh},     {"drq", l.drq},   {"djlx", l.djlx}, {"khmc", l.khmc}, {"khzjh", l.khzjh},
                     {"khdh", l.khdh},   {"khdz", l.khdz}, {"jsr", l.jsr},   {"ywy", l.ywy},   {"spmc", l.spmc},
                     {"spzjh", l.spzjh}, {"xhgg", l.xhgg}, {"dw", l.dw},     {"mx", l.mx},     {"ylk", l.ylk},
                     {"zdjh", l.zdjh},   {"sfth", l.sfth}, {"bz", l.bz},     {"sgdh", l.sgdh}, {"dj", l.dj},
                     {"jhdj", l.jhdj},   {"sl", l.sl},     {"je", l.je},     {"tcje", l.tcje}, {"dgtcje", l.dgtcje},
                     {"ts", l.ts}};
    // The ten roll weights zd[0]..zd[9] go to the columns zd1..zd10.
    for (int i = 0; i < 10; ++i)
        values.append({QStringLiteral("zd%1").arg(i + 1), l.zd[i]});
    // The table comes from the struct, so the same line can land in x_djmxb or x_djmxlsb.
    Row(l.table, values);
    return LastIid();
}

void Add(const Header &h)
{
    Row(QStringLiteral("x_djhzb"), {{"djh", h.djh},
                                    {"drq", h.drq},
                                    {"djlx", h.djlx},
                                    {"khmc", h.khmc},
                                    {"khzjh", h.khzjh},
                                    {"khdh", h.khdh},
                                    {"khdz", h.khdz},
                                    {"jsr", h.jsr},
                                    {"ywy", h.ywy},
                                    {"sfrq", h.sfrq},
                                    {"sgdh", h.sgdh},
                                    {"sfth", h.sfth},
                                    {"zsl", h.zsl},
                                    {"zje", h.zje},
                                    {"yfkje", h.yfkje},
                                    {"wfkje", h.wfkje},
                                    {"tcje", h.tcje}});
}

void Add(const Settlement &s)
{
    // sddh and lxdh have no fields in Settlement and are always written from an empty QString().
    Row(QStringLiteral("x_hkb"), {{"zddh", s.zddh},
                                  {"sddh", QString()},
                                  {"qkdh", s.qkdh},
                                  {"zy", s.zy},
                                  {"hkje", s.hkje},
                                  {"djrq", s.djrq},
                                  {"czy", s.czy},
                                  {"lxdh", QString()},
                                  {"khmc", s.khmc},
                                  {"bz", s.bz},
                                  {"firstxh", s.firstxh}});
}

void Add(const Staff &s)
{
    // The mm column gets HashPassword(s.mm), not the text as given.
    Row(QStringLiteral("zgxxb"),
        {{"py", s.py}, {"zgxm", s.zgxm}, {"bz", s.bz}, {"mm", HashPassword(s.mm)}, {"qxmc", s.qxmc}});
}

std::string Snapshot()
{
    QStringList rows;
    // Rows are read in rowid order within each table, so unchanged data gives the same text; each
    // row becomes "table:cell|cell|…".
    for (const QString &table : TableNames()) {
        Query q(&DemoDM->democnn);
        q.add(QStringLiteral("select * from %1 order by rowid").arg(table));
        q.open();
        for (int r = 0; r < q.recordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < q.fieldCount(); ++c)
                cells << q.valueAt(r, c).toString();
            rows << table + QLatin1Char(':') + cells.join(QLatin1Char('|'));
        }
    }
    return rows.join(QLatin1Char('\n')).toStdString();
}

} // namespace seed
