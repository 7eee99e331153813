#pragma once
// Rows the save tests start from: goods with stock, parties, work lines and
// a saved document, written straight into the tables; and a snapshot of
// every table to prove that a refused or failed save wrote nothing.
#include "data/datamod.h"
#include "data/query.h"
#include "data/schema.h"
#include "support/seed.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <string>

namespace saveseed {

inline void run(const QString &sql, const QVariantMap &params = {})
{
    Query q(&DemoDM->democnn);
    q.add(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.execSQL();
}

inline void addGoods(const QString &spmc, const QString &xhgg, const QString &dw, double dj, double jhdj, double dgtcje)
{
    run(QStringLiteral("insert into x_spmcb (spmc, xhgg, dw, dj, jhdj, pyzjh, jx, dgtcje) "
                       "values (:spmc, :xhgg, :dw, :dj, :jhdj, '', '', :dgtcje)"),
        {{"spmc", spmc}, {"xhgg", xhgg}, {"dw", dw}, {"dj", dj}, {"jhdj", jhdj}, {"dgtcje", dgtcje}});
}

inline void addStock(const QString &spmc, const QString &xhgg, const QString &dw, double sl, double je)
{
    run(QStringLiteral("insert into x_jxcb (spmc, xhgg, dw, jx, sl, je) values (:spmc, :xhgg, :dw, '', :sl, :je)"),
        {{"spmc", spmc}, {"xhgg", xhgg}, {"dw", dw}, {"sl", sl}, {"je", je}});
}

inline void addParty(const QString &khmc, const QString &khdh, const QString &khdz, const QString &pyzjh,
                     const QString &bz, const QString &ywy = QString())
{
    run(QStringLiteral("insert into x_khmcb (khmc, khdh, khdz, pyzjh, bz, ywy) "
                       "values (:khmc, :khdh, :khdz, :pyzjh, :bz, :ywy)"),
        {{"khmc", khmc}, {"khdh", khdh}, {"khdz", khdz}, {"pyzjh", pyzjh}, {"bz", bz}, {"ywy", ywy}});
}

// One work line as the entry page adds it (only the columns the save and
// the postings read; the header columns are written by the save).
struct Line {
    QString spmc, xhgg, dw = QStringLiteral("公斤");
    double dj = 0, sl = 0, je = 0, jhdj = 0, dgtcje = 0, ts = 0;
    QString mx;
    double zd[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QString khmc = QStringLiteral("张三布行"), khzjh = QStringLiteral("zsbh");
    QString ylk;
};

inline qint64 addWorkLine(const Line &l)
{
    QVariantMap p{{"spmc", l.spmc}, {"xhgg", l.xhgg},   {"dw", l.dw},         {"dj", l.dj}, {"sl", l.sl},
                  {"je", l.je},     {"jhdj", l.jhdj},   {"dgtcje", l.dgtcje}, {"ts", l.ts}, {"mx", l.mx},
                  {"khmc", l.khmc}, {"khzjh", l.khzjh}, {"ylk", l.ylk}};
    QString columns, values;
    for (int i = 0; i < 10; ++i) {
        columns += QStringLiteral(", zd%1").arg(i + 1);
        values += QStringLiteral(", :zd%1").arg(i + 1);
        p.insert(QStringLiteral("zd%1").arg(i + 1), l.zd[i]);
    }
    run(QStringLiteral("insert into x_djmxlsb (djh, khmc, khzjh, khdh, khdz, drq, jsr, spmc, spzjh, xhgg, dw, dj, sl, "
                       "je, ylk, ywy, sccj, jx, ph, zl, djlx, bz, jhdj, zkl, zkdj, dgtcje, tcje, sgdh, ts, mx%1) "
                       "values ('', :khmc, :khzjh, '', '', '2024-05-10', '', :spmc, '', :xhgg, :dw, :dj, :sl, :je, "
                       ":ylk, '', '', '', '', '', '', '', :jhdj, 1, :dj, :dgtcje, 0, '', :ts, :mx%2)")
            .arg(columns, values),
        p);
    Query q(&DemoDM->democnn);
    q.add(QStringLiteral("select max(iid) as m from x_djmxlsb"));
    q.open();
    return q.integer(QStringLiteral("m"));
}

inline void clearWorkLines()
{
    run(QStringLiteral("delete from x_djmxlsb"));
}

// A document saved earlier by another party: its line goes through the
// work table (as a save copies it), so the work table's numbering stays
// above its iid.
inline void addOtherSavedDocument(const QString &djh)
{
    Line l;
    l.spmc = QStringLiteral("其他布");
    l.xhgg = QStringLiteral("白");
    l.khmc = QStringLiteral("李四布庄");
    l.khzjh = QStringLiteral("lsbz");
    addWorkLine(l);
    run(QStringLiteral("update x_djmxlsb set djh= :djh, djlx='出库单'"), {{"djh", djh}});
    run(QStringLiteral("insert into x_djmxb select * from x_djmxlsb"));
    clearWorkLines();
    run(QStringLiteral("insert into x_djhzb (djh, khmc, drq, zsl, zje, djlx, yfkje, wfkje) "
                       "values (:djh, '李四布庄', '2024-05-10', 0, 0, '出库单', 0, 0)"),
        {{"djh", djh}});
}

// Every row of every table, as text.
inline std::string snapshot()
{
    return seed::Snapshot();
}

// One column of the first row a query returns.
inline QVariant value(const QString &sql, const QString &field, const QVariantMap &params = {})
{
    Query q(&DemoDM->democnn);
    q.add(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return q.isEmpty() ? QVariant() : q.value(field);
}

inline double stockSl(const QString &spmc, const QString &xhgg)
{
    return value(QStringLiteral("select sl from x_jxcb where spmc= :s and xhgg= :x"), QStringLiteral("sl"),
                 {{"s", spmc}, {"x", xhgg}})
        .toDouble();
}

inline double stockJe(const QString &spmc, const QString &xhgg)
{
    return value(QStringLiteral("select je from x_jxcb where spmc= :s and xhgg= :x"), QStringLiteral("je"),
                 {{"s", spmc}, {"x", xhgg}})
        .toDouble();
}

} // namespace saveseed
