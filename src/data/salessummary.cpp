#include "data/salessummary.h"

#include "data/connection.h"
#include "data/query.h"

namespace {

// The columns that key a goods row and a party row (after the period).
const char *const kGoodsKeys[] = {"spmc", "xhgg", "dw", "spzjh", "ywy"};
const char *const kPartyKeys[] = {"khmc", "ywy"};

// The line columns a change of which changes the summaries (the iid names a
// line the summaries leave out).
const char *const kSummarisedColumns = "iid, drq, djlx, khmc, spmc, xhgg, dw, spzjh, ywy, dj, jhdj, sl, je, tcje";

// The bound below which a line's margin is summed in millionths of a
// millionth: nine million yuan is 9 x 10^18 of them, within a 64-bit whole
// number (9.22 x 10^18) with room for the error of the double that tests it.
const char *const kMarginBound = "9e6";

QString kindLiteral()
{
    return QStringLiteral("'%1'").arg(QString::fromUtf8(kSummarisedKind));
}

QString keyOf(const std::function<QString(const char *)> &column, const char *name)
{
    return QStringLiteral("ifnull(%1,'')").arg(column(name));
}

// SQL for a number in whole millionths: the number times a million,
// rounded to the nearest whole number; NULL stays NULL. Adding 1.5 * 2^52
// leaves a double whose last place is 1, so the sum is the figure rounded to
// a whole number (for figures below 2^51 millionths); taking it away again
// is exact.
QString scaledSql(const QString &expression)
{
    return QStringLiteral("(cast((%1)*1000000.0+6755399441055744.0 as integer)-6755399441055744)").arg(expression);
}

// SQL that is true when a number is NULL or its decimal value has no more
// than six decimals and fifteen digits: it is below a thousand million and
// the double nearest to its whole millionths divided by a million.
QString wholeMillionthsSql(const QString &number)
{
    return QStringLiteral("(%1 is null or abs(%1)<1e9 and %2/1000000.0=%1)").arg(number, scaledSql(number));
}

// SQL for a line's margin (dj - jhdj) x sl in millionths of a millionth, 0
// when one of them is NULL; exact for a line SummedLineSql accepts.
QString marginSql(const std::function<QString(const char *)> &column)
{
    return QStringLiteral("ifnull((%1-%2)*%3,0)")
        .arg(scaledSql(column("dj")), scaledSql(column("jhdj")), scaledSql(column("sl")));
}

// "spmc=ifnull(new.spmc,'') and xhgg=..." for the key columns.
template <std::size_t N>
QString keyMatch(const char *const (&keys)[N], const std::function<QString(const char *)> &column)
{
    QStringList parts;
    for (const char *k : keys)
        parts << QStringLiteral("%1=%2").arg(QString::fromLatin1(k), keyOf(column, k));
    return parts.join(QStringLiteral(" and "));
}

template <std::size_t N>
QString keyValues(const char *const (&keys)[N], const std::function<QString(const char *)> &column)
{
    QStringList parts;
    for (const char *k : keys)
        parts << keyOf(column, k);
    return parts.join(QLatin1Char(','));
}

template <std::size_t N>
QString keyNames(const char *const (&keys)[N])
{
    QStringList parts;
    for (const char *k : keys)
        parts << QString::fromLatin1(k);
    return parts.join(QLatin1Char(','));
}

QString keyColumnsDdl(std::initializer_list<const char *> keys)
{
    QStringList parts;
    for (const char *k : keys)
        parts << QStringLiteral("%1 TEXT COLLATE NOCASE NOT NULL").arg(QString::fromLatin1(k));
    return parts.join(QStringLiteral(", "));
}

QString figureColumnsDdl(std::initializer_list<const char *> figures)
{
    QStringList parts;
    for (const char *f : figures)
        parts << QStringLiteral("%1 INTEGER NOT NULL DEFAULT 0").arg(QString::fromLatin1(f));
    return parts.join(QStringLiteral(", "));
}

// The row ("new" or "old") as the column function of the statements.
std::function<QString(const char *)> rowColumns(const char *row)
{
    const QString prefix = QString::fromLatin1(row) + QLatin1Char('.');
    return [prefix](const char *c) { return prefix + QString::fromLatin1(c); };
}

// A trigger keeping one part of the summaries (the months, or the closed
// rows: a trigger of its own that fires only for a line of a closed month,
// so that the everyday save runs nothing for them). A line the summaries
// leave out fires neither.
QString triggerSql(const char *name, const QString &event, const char *row, int sign, bool closed)
{
    const auto column = rowColumns(row);
    const QStringList body = SummaryUpkeepStatements(column, sign, closed);
    const QString when = closed ? QStringLiteral(" and ") + ClosedLineSql(column) : QString();
    return QStringLiteral("create trigger %1 after %2 on x_djmxb when %3=%4%5 and %6 begin %7; end")
        .arg(QString::fromLatin1(name), event, column("djlx"), kindLiteral(), when, SummedLineSql(column),
             body.join(QStringLiteral("; ")));
}

// SQL that is true when the row is a line of the summarised kind that the
// summaries leave out.
QString leftOutSql(const char *row)
{
    const auto column = rowColumns(row);
    return QStringLiteral("(%1=%2 and not %3)").arg(column("djlx"), kindLiteral(), SummedLineSql(column));
}

// The left-out line's entry in x_hzmxb: its month ('' without one) and iid,
// as values, or as the condition that finds it.
QString listedSql(const char *row)
{
    const auto column = rowColumns(row);
    return QStringLiteral("ifnull(%1,''),%2").arg(MonthPeriodSql(column("drq")), column("iid"));
}
QString listedMatchSql(const char *row)
{
    const auto column = rowColumns(row);
    return QStringLiteral("qj=ifnull(%1,'') and iid=%2").arg(MonthPeriodSql(column("drq")), column("iid"));
}

std::vector<SummaryObject> makeObjects()
{
    const QString insert = QStringLiteral("insert"), remove = QStringLiteral("delete");
    const QString update = QStringLiteral("update of %1").arg(QString::fromLatin1(kSummarisedColumns));
    return {
        {"table", "x_sphzb",
         QStringLiteral("create table x_sphzb (qj TEXT NOT NULL, %1, %2, primary key (qj, %3)) without rowid")
             .arg(keyColumnsDdl({"spmc", "xhgg", "dw", "spzjh", "ywy"}),
                  figureColumnsDdl({"sl", "je", "ml", "mlr", "tcje", "hs"}), keyNames(kGoodsKeys))},
        {"table", "x_khhzb",
         QStringLiteral("create table x_khhzb (qj TEXT NOT NULL, %1, %2, primary key (qj, %3)) without rowid")
             .arg(keyColumnsDdl({"khmc", "ywy"}), figureColumnsDdl({"sl", "je", "hs"}), keyNames(kPartyKeys))},
        {"table", "x_hzbb", QStringLiteral("create table x_hzbb (bb INTEGER NOT NULL, yf TEXT NOT NULL)")},
        {"table", "x_hzmxb",
         QStringLiteral("create table x_hzmxb (qj TEXT NOT NULL, iid INTEGER NOT NULL, primary key (qj, iid)) "
                        "without rowid")},
        {"trigger", "tr_djmxb_hz_insert", triggerSql("tr_djmxb_hz_insert", insert, "new", +1, false)},
        {"trigger", "tr_djmxb_hz_insert_closed", triggerSql("tr_djmxb_hz_insert_closed", insert, "new", +1, true)},
        {"trigger", "tr_djmxb_hz_delete", triggerSql("tr_djmxb_hz_delete", remove, "old", -1, false)},
        {"trigger", "tr_djmxb_hz_delete_closed", triggerSql("tr_djmxb_hz_delete_closed", remove, "old", -1, true)},
        // A change is the old line taken away and the new one added.
        {"trigger", "tr_djmxb_hz_update_old", triggerSql("tr_djmxb_hz_update_old", update, "old", -1, false)},
        {"trigger", "tr_djmxb_hz_update_old_closed",
         triggerSql("tr_djmxb_hz_update_old_closed", update, "old", -1, true)},
        {"trigger", "tr_djmxb_hz_update_new", triggerSql("tr_djmxb_hz_update_new", update, "new", +1, false)},
        {"trigger", "tr_djmxb_hz_update_new_closed",
         triggerSql("tr_djmxb_hz_update_new_closed", update, "new", +1, true)},
        // The lines left out: listed when inserted, struck off when deleted,
        // and on a change struck off and listed again while they still are.
        {"trigger", "tr_djmxb_hzmx_insert",
         QStringLiteral("create trigger tr_djmxb_hzmx_insert after insert on x_djmxb when %1 begin insert into "
                        "x_hzmxb (qj,iid) values (%2); end")
             .arg(leftOutSql("new"), listedSql("new"))},
        {"trigger", "tr_djmxb_hzmx_delete",
         QStringLiteral("create trigger tr_djmxb_hzmx_delete after delete on x_djmxb when %1 begin delete from "
                        "x_hzmxb where %2; end")
             .arg(leftOutSql("old"), listedMatchSql("old"))},
        {"trigger", "tr_djmxb_hzmx_update",
         QStringLiteral("create trigger tr_djmxb_hzmx_update after %1 on x_djmxb when %2 or %3 begin delete from "
                        "x_hzmxb where %4; insert into x_hzmxb (qj,iid) select %5 where %3; end")
             .arg(update, leftOutSql("old"), leftOutSql("new"), listedMatchSql("old"), listedSql("new"))},
    };
}

void stamp(Connection &connection, const QString &closedMonth)
{
    connection.exec(QStringLiteral("delete from x_hzbb"));
    Query q(&connection);
    q.add(QStringLiteral("insert into x_hzbb (bb, yf) values (:bb, :yf)"));
    q.setParam(QStringLiteral("bb"), kSalesSummaryVersion);
    q.setParam(QStringLiteral("yf"), closedMonth);
    q.execSQL();
}

QString monthOf(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM"));
}

} // namespace

const std::vector<SummaryObject> &SalesSummaryObjects()
{
    static const std::vector<SummaryObject> objects = makeObjects();
    return objects;
}

QString MillionthsSql(const QString &expression)
{
    return QStringLiteral("ifnull(%1,0)").arg(scaledSql(expression));
}

QString SummedLineSql(const std::function<QString(const char *column)> &column)
{
    QStringList parts;
    for (const char *number : {"sl", "je", "tcje", "dj", "jhdj"})
        parts << wholeMillionthsSql(column(number));
    parts << QStringLiteral("ifnull(abs((%1-%2)*%3),0)<%4")
                 .arg(column("dj"), column("jhdj"), column("sl"), QString::fromLatin1(kMarginBound));
    return QLatin1Char('(') + parts.join(QStringLiteral(" and ")) + QLatin1Char(')');
}

QString MonthPeriodSql(const QString &date)
{
    return QStringLiteral("(case when length(%1)>=10 then substr(%1,1,7) end)").arg(date);
}

QString ClosedMonthSql()
{
    return QStringLiteral("(select yf from x_hzbb)");
}

QString ClosedLineSql(const std::function<QString(const char *column)> &column)
{
    const QString month = MonthPeriodSql(column("drq"));
    return QStringLiteral("(%1 is null or %1<=%2)").arg(month, ClosedMonthSql());
}

QStringList SummaryUpkeepStatements(const std::function<QString(const char *column)> &column, int sign, bool closed)
{
    const QString op = sign > 0 ? QStringLiteral("+") : QStringLiteral("-");
    const QString month = MonthPeriodSql(column("drq"));
    // The margin's millionths and the rest below them (truncated towards
    // zero, so that both keep the margin's sign).
    const QString margin = marginSql(column);
    const QString figures[] = {MillionthsSql(column("sl")), MillionthsSql(column("je")),
                               margin + QStringLiteral(" / 1000000"), margin + QStringLiteral(" % 1000000"),
                               MillionthsSql(column("tcje"))};
    QStringList statements;
    // Each row is found by its key and changed; a key its period does not
    // hold yet gets its row with the line's figures (the update before
    // changed nothing).
    auto keep = [&](const char *table, const QString &period, const QString &keys, const QString &keyValues,
                    const QString &match, int figureCount) {
        const char *names[] = {"sl", "je", "ml", "mlr", "tcje"};
        QStringList changes, values;
        for (int i = 0; i < figureCount; ++i) {
            changes << QStringLiteral("%1=%1%2%3").arg(QString::fromLatin1(names[i]), op, figures[i]);
            values << figures[i];
        }
        statements << QStringLiteral("update %1 set %2, hs=hs%3 1 where qj=%4 and %5")
                          .arg(QString::fromLatin1(table), changes.join(QStringLiteral(", ")), op, period, match);
        if (sign > 0) {
            QStringList columns;
            for (int i = 0; i < figureCount; ++i)
                columns << QString::fromLatin1(names[i]);
            statements << QStringLiteral("insert into %1 (qj,%2,%3,hs) select %4,%5,%6,1 where changes()=0 and %4 "
                                         "is not null")
                              .arg(QString::fromLatin1(table), keys, columns.join(QLatin1Char(',')), period, keyValues,
                                   values.join(QLatin1Char(',')));
        }
    };
    const QString goodsKeys = keyNames(kGoodsKeys), goodsValues = keyValues(kGoodsKeys, column),
                  goodsMatch = keyMatch(kGoodsKeys, column);
    if (closed) {
        keep("x_sphzb", QStringLiteral("''"), goodsKeys, goodsValues, goodsMatch, 5);
    } else {
        // A line without a date has no month (NULL): no month row.
        keep("x_sphzb", month, goodsKeys, goodsValues, goodsMatch, 5);
        keep("x_khhzb", month, keyNames(kPartyKeys), keyValues(kPartyKeys, column), keyMatch(kPartyKeys, column), 2);
    }
    return statements;
}

void CreateSalesSummaries(Connection &connection)
{
    Transaction transaction(connection);
    for (const SummaryObject &o : SalesSummaryObjects())
        connection.exec(o.sql);
    stamp(connection, QString());
    transaction.commit();
}

void RebuildSalesSummaries(Connection &connection)
{
    Transaction transaction(connection);
    connection.exec(QStringLiteral("delete from x_sphzb"));
    connection.exec(QStringLiteral("delete from x_khhzb"));
    connection.exec(QStringLiteral("delete from x_hzmxb"));
    auto line = [](const char *column) { return QString::fromLatin1(column); };
    const QString kind = QStringLiteral("djlx=%1").arg(kindLiteral());
    const QString summed = QStringLiteral("%1 and %2").arg(kind, SummedLineSql(line));
    const QString month = MonthPeriodSql(QStringLiteral("drq"));
    // The figures of a line, as the triggers take them.
    const QString margin = marginSql(line);
    const QString figures = QStringLiteral("%1 as sl,%2 as je,%3 / 1000000 as ml,%3 % 1000000 as mlr,%4 as tcje")
                                .arg(MillionthsSql(QStringLiteral("sl")), MillionthsSql(QStringLiteral("je")), margin,
                                     MillionthsSql(QStringLiteral("tcje")));
    QStringList goodsKeys;
    for (const char *k : kGoodsKeys)
        goodsKeys << QStringLiteral("%1 collate nocase as %2").arg(keyOf(line, k), QString::fromLatin1(k));
    const QString goods = keyNames(kGoodsKeys);
    const QString sums = QStringLiteral("sum(sl),sum(je),sum(ml),sum(mlr),sum(tcje)");
    // Months, straight from the lines.
    connection.exec(QStringLiteral("insert into x_sphzb (qj,%1,sl,je,ml,mlr,tcje,hs) select qj,%1,%2,count(*) from "
                                   "(select %3 as qj,%4,%5 from x_djmxb where %6 and %3 is not null) "
                                   "group by qj,%1")
                        .arg(goods, sums, month, goodsKeys.join(QLatin1Char(',')), figures, summed));
    // The closed rows: the months two behind the newest, and the lines that
    // have no month.
    Query newest(&connection);
    newest.add(QStringLiteral("select max(qj) as m from x_sphzb"));
    newest.open();
    const QDate last = QDate::fromString(newest.text(QStringLiteral("m")) + QStringLiteral("-01"), Qt::ISODate);
    const QString closed = last.isValid() ? monthOf(last.addMonths(-2)) : QString();
    Query all(&connection);
    all.add(QStringLiteral("insert into x_sphzb (qj,%1,sl,je,ml,mlr,tcje,hs) select '',%1,%2,sum(hs) from "
                           "(select %1,sl,je,ml,mlr,tcje,hs from x_sphzb where qj<>'' and qj<= :closed union all "
                           "select %3,%4,1 from x_djmxb where %5 and %6 is null) group by %1")
                .arg(goods, sums, goodsKeys.join(QLatin1Char(',')), figures, summed, month));
    all.setParam(QStringLiteral("closed"), closed);
    all.execSQL();
    QStringList partyKeys;
    for (const char *k : kPartyKeys)
        partyKeys << QStringLiteral("%1 collate nocase as %2").arg(keyOf(line, k), QString::fromLatin1(k));
    const QString party = keyNames(kPartyKeys);
    connection.exec(QStringLiteral("insert into x_khhzb (qj,%1,sl,je,hs) select qj,%1,sum(sl),sum(je),count(*) from "
                                   "(select %2 as qj,%3,%4 from x_djmxb where %5 and %2 is not null) group by qj,%1")
                        .arg(party, month, partyKeys.join(QLatin1Char(',')), figures, summed));
    // The lines left out, by their months.
    connection.exec(QStringLiteral("insert into x_hzmxb (qj,iid) select ifnull(%1,''),iid from x_djmxb where %2 and "
                                   "not %3")
                        .arg(month, kind, SummedLineSql(line)));
    stamp(connection, closed);
    transaction.commit();
}

int SalesSummaryStamp(Connection &connection)
{
    Query q(&connection);
    q.add(QStringLiteral("select count(*) as n from sqlite_master where type='table' and name='x_hzbb'"));
    q.open();
    if (q.integer(QStringLiteral("n")) == 0)
        return 0;
    q.close();
    q.clear();
    q.add(QStringLiteral("select min(bb) as low, max(bb) as high, count(*) as n from x_hzbb"));
    q.open();
    // Exactly one stamp, or none that counts.
    if (q.integer(QStringLiteral("n")) != 1)
        return 0;
    return static_cast<int>(q.integer(QStringLiteral("low")));
}

QString ClosedSalesMonth(Connection &connection)
{
    Query q(&connection);
    q.add(QStringLiteral("select yf from x_hzbb"));
    q.open();
    return q.text(QStringLiteral("yf"));
}

void CloseSalesMonthsBefore(Connection &connection, const QDate &date)
{
    if (!date.isValid())
        return;
    const QString through = monthOf(QDate(date.year(), date.month(), 1).addMonths(-2));
    const QString closed = ClosedSalesMonth(connection);
    if (through <= closed)
        return;
    Transaction transaction(connection);
    // The newly closed months' rows, summed per key, added to the closed rows.
    Query months(&connection);
    months.add(QStringLiteral("select %1,sum(sl) as sl,sum(je) as je,sum(ml) as ml,sum(mlr) as mlr,sum(tcje) as tcje,"
                              "sum(hs) as hs from x_sphzb where qj> :closed and qj<= :through group by %1")
                   .arg(keyNames(kGoodsKeys)));
    months.setParam(QStringLiteral("closed"), closed);
    months.setParam(QStringLiteral("through"), through);
    months.open();
    Query update(&connection), insert(&connection);
    update.add(QStringLiteral("update x_sphzb set sl=sl+ :sl, je=je+ :je, ml=ml+ :ml, mlr=mlr+ :mlr, tcje=tcje+ "
                              ":tcje, hs=hs+ :hs where qj='' and %1")
                   .arg(keyMatch(kGoodsKeys, [](const char *c) { return QLatin1Char(':') + QString::fromLatin1(c); })));
    insert.add(QStringLiteral("insert into x_sphzb (qj,%1,sl,je,ml,mlr,tcje,hs) values ('',%2,:sl,:je,:ml,:mlr,:tcje,"
                              ":hs)")
                   .arg(keyNames(kGoodsKeys), keyValues(kGoodsKeys, [](const char *c) {
                            return QLatin1Char(':') + QString::fromLatin1(c);
                        })));
    for (months.first(); !months.eof(); months.next()) {
        for (Query *q : {&update, &insert}) {
            for (const char *k : kGoodsKeys)
                q->setParam(QString::fromLatin1(k), months.text(QString::fromLatin1(k)));
            for (const char *f : {"sl", "je", "ml", "mlr", "tcje", "hs"})
                q->setParam(QString::fromLatin1(f), months.integer(QString::fromLatin1(f)));
        }
        update.execSQL();
        if (update.rowsAffected() == 0)
            insert.execSQL();
    }
    Query setClosed(&connection);
    setClosed.add(QStringLiteral("update x_hzbb set yf= :through"));
    setClosed.setParam(QStringLiteral("through"), through);
    setClosed.execSQL();
    transaction.commit();
}

void DropSalesSummaries(Connection &connection)
{
    Transaction transaction(connection);
    const std::vector<SummaryObject> &objects = SalesSummaryObjects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        connection.exec(
            QStringLiteral("drop %1 if exists %2").arg(QString::fromLatin1(it->type), QString::fromLatin1(it->name)));
    transaction.commit();
}
