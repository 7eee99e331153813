/*
 * Test helpers that write analysis rows straight into x_djmxb and x_djhzb through named-parameter
 * SQL on DemoDM->democnn, and read a result back as text. Line carries one line's columns,
 * defaulting to an outbound (出库单), not-returned (否) line with zero figures, and addLine binds
 * every one of its fields. addHeader writes a header whose whole total is still owed. rowsOf then
 * flattens whatever query an analysis opened into comparable strings.
 */
#pragma once
// Saved lines and headers for the analysis tests, written straight into the
// tables with only the columns the analyses read.
#include "data/datamod.h"
#include "data/query.h"

#include <QString>
#include <QVariantMap>

namespace analysisseed {

// Binds each map entry as a named parameter of the same key, then executes; nothing is read back,
// so only statements without results belong here.
inline void run(const QString &sql, const QVariantMap &params)
{
    Query q(&DemoDM->democnn);
    q.add(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.execSQL();
}

struct Line {
    QString drq, khmc, spmc, spzjh, xhgg, dw, ywy;
    double dj = 0, jhdj = 0, sl = 0, je = 0, tcje = 0;
    QString djlx = QStringLiteral("出库单");
    QString sfth = QStringLiteral("否");
};

// The document number is fixed at 'XS1', so every line added this way shares one number.
inline void addLine(const Line &l)
{
    run(QStringLiteral("insert into x_djmxb (djh, drq, djlx, khmc, spmc, spzjh, xhgg, dw, ywy, dj, jhdj, sl, je, "
                       "tcje, sfth) values ('XS1', :drq, :djlx, :khmc, :spmc, :spzjh, :xhgg, :dw, :ywy, :dj, :jhdj, "
                       ":sl, :je, :tcje, :sfth)"),
        {{"drq", l.drq}, {"djlx", l.djlx}, {"khmc", l.khmc}, {"spmc", l.spmc}, {"spzjh", l.spzjh}, {"xhgg", l.xhgg},
         {"dw", l.dw}, {"ywy", l.ywy}, {"dj", l.dj}, {"jhdj", l.jhdj}, {"sl", l.sl}, {"je", l.je}, {"tcje", l.tcje},
         {"sfth", l.sfth}});
}

inline void addHeader(const QString &djh, const QString &drq, const QString &djlx, const QString &ywy, double zje,
                      double tcje, const QString &sfth = QStringLiteral("否"))
{
    // :zje is bound twice, so paid starts at 0 and owed equals the total; zje 1000 gives yfkje 0
    // and wfkje 1000.
    run(QStringLiteral("insert into x_djhzb (djh, drq, djlx, ywy, zje, tcje, yfkje, wfkje, sfth) "
                       "values (:djh, :drq, :djlx, :ywy, :zje, :tcje, 0, :zje, :sfth)"),
        {{"djh", djh}, {"drq", drq}, {"djlx", djlx}, {"ywy", ywy}, {"zje", zje}, {"tcje", tcje}, {"sfth", sfth}});
}

// "group=weight/amount" (or the given fields) for every row of a list.
inline QStringList rowsOf(Query &q, const QStringList &fields)
{
    QStringList rows;
    // Starts at the first row and leaves the cursor past the last; an empty query gives an empty
    // list. Fields khmc and expr1001 on a row 张三布行 with 1.25 give "张三布行/1.25".
    for (q.first(); !q.eof(); q.next()) {
        QStringList values;
        for (const QString &f : fields)
            values << q.text(f);
        rows << values.join(QLatin1Char('/'));
    }
    return rows;
}

} // namespace analysisseed
