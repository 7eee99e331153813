/*
 * Copies one saved document's lines from x_djmxb and its header from x_djhzb into the staging
 * tables tb_mxb and tb_khb that a report reads. stagingText turns each saved value into the text
 * the staging columns take, and execute runs one parameterised insert through the shared
 * DemoDM->qin query. FillReprintStaging empties both tables, sums the lines, copies every line,
 * then writes one header row per page key, all in one transaction committed after the last insert.
 * The shared DemoDM queries are reused in turn, so each is closed and cleared before new SQL is
 * added.
 */
#include "printing/reprintstaging.h"

#include "data/connection.h"
#include "data/datamod.h"
#include "data/money.h"
#include "data/query.h"
#include "data/textforms.h"
#include "data/tglobal.h"
#include "printing/documentstaging.h"
#include "services/capitals.h"

#include <QDateTime>
#include <functional>

namespace {

// A saved value as the staging tables hold it: numbers in the general form,
// dates as "yyyy-MM-dd" (with the time when there is one), "" for Null.
QString stagingText(const Query &q, const QString &field)
{
    // Null is checked first, so a Null number or date gives "" rather than a zero or an invalid
    // date.
    if (q.isNull(field))
        return QString();
    switch (q.fieldKind(field)) {
    case FieldKind::Number:
        return FormatGeneral(q.number(field));
    case FieldKind::Date: {
        const QString stored = q.text(field).trimmed();
        // A value carrying a time of day keeps it; one that parses only as a date gets the date
        // form, and text that is neither passes through unchanged.
        const QDateTime moment = QDateTime::fromString(stored, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (moment.isValid())
            return DateTimeToText(moment);
        const QDate date = DateFromStored(stored);
        return date.isValid() ? DateToText(date) : stored;
    }
    default:
        return q.text(field);
    }
}

// `head` and `values` are joined into one statement; each name in `columns` must match a ":name"
// parameter in `values`, since the text `value` returns for it is bound by that name.
void execute(const QString &head, const QString &values, const QStringList &columns,
             const std::function<QString(const QString &)> &value)
{
    // qin is shared, so closing and clearing it drops the previous statement before the new one is
    // built.
    Query &qin = DemoDM->qin;
    qin.close();
    qin.clear();
    qin.add(head);
    qin.add(values);
    for (const QString &column : columns)
        qin.setParam(column, value(column));
    qin.execSQL();
}

} // namespace

void FillReprintStaging(const QString &djh)
{
    Transaction transaction(DemoDM->democnn);
    Query &qdel = DemoDM->qdel;
    // Both tables are emptied whole, not only this document's rows, so the staging holds one
    // document at a time.
    for (const char *statement : {"delete from tb_khb ", "delete from tb_mxb "}) {
        qdel.close();
        qdel.clear();
        qdel.add(QLatin1String(statement));
        qdel.execSQL();
    }

    Query &qsum = DemoDM->qsum;
    qsum.close();
    qsum.clear();
    // The money total is rounded by RoundMoney and the weight to six decimals in SQL; both are
    // taken once here and repeated in every header row.
    qsum.add(QStringLiteral("select sum(je) as expr1001,round(sum(sl), 6) as expr1002 from x_djmxb  where djh= :djh "));
    qsum.setParam(QStringLiteral("djh"), djh);
    qsum.open();
    const double total = RoundMoney(qsum.number(QStringLiteral("expr1001")));
    const double weight = qsum.number(QStringLiteral("expr1002"));
    qsum.close();

    Query &qqvt = DemoDM->qqvt;
    qqvt.close();
    qqvt.clear();
    qqvt.add(QStringLiteral("select * from x_djmxb where djh= :djh  order by iid "));
    qqvt.setParam(QStringLiteral("djh"), djh);
    qqvt.open();
    const QStringList lineColumns = {
        QStringLiteral("djh"),  QStringLiteral("khmc"), QStringLiteral("khzjh"), QStringLiteral("khdh"),
        QStringLiteral("khdz"), QStringLiteral("drq"),  QStringLiteral("jsr"),   QStringLiteral("spmc"),
        QStringLiteral("spzjh"), QStringLiteral("xhgg"), QStringLiteral("dw"),   QStringLiteral("dj"),
        QStringLiteral("sl"),   QStringLiteral("je"),   QStringLiteral("jedx"),  QStringLiteral("ylk"),
        QStringLiteral("ywy"),  QStringLiteral("sccj"), QStringLiteral("jx"),    QStringLiteral("ph"),
        QStringLiteral("zl"),   QStringLiteral("yxrq"), QStringLiteral("bz"),    QStringLiteral("zdjh"),
        QStringLiteral("zkdj")};
    for (qqvt.first(); !qqvt.eof(); qqvt.next()) {
        execute(QStringLiteral("insert into tb_mxb(djh,khmc,khzjh,khdh,khdz,drq,jsr,spmc,spzjh,xhgg,dw,dj,sl,je,jedx,"
                               "ylk,ywy,sccj,jx,ph,zl,yxrq,bz,zdjh,zkdj) "),
                QStringLiteral(" values(:djh,:khmc,:khzjh,:khdh,:khdz,:drq,:jsr,:spmc,:spzjh,:xhgg,:dw,:dj,:sl,:je,"
                               ":jedx,:ylk,:ywy,:sccj,:jx,:ph,:zl,:yxrq,:bz,:zdjh,:zkdj)"),
                lineColumns, [&qqvt](const QString &column) -> QString {
                    // khzjh is always staged empty; jedx is not read from the line but built from
                    // je in capitals, and a Null je gives the capitals of an empty text.
                    if (column == QLatin1String("khzjh"))
                        return QString();
                    if (column == QLatin1String("jedx"))
                        return qqvt.isNull(QStringLiteral("je")) ? AmountToCapitals(QString())
                                                                 : SignedCapitals(qqvt.number(QStringLiteral("je")));
                    return stagingText(qqvt, column);
                });
    }

    // The header rows: the first line's values on every page.
    qqvt.first();
    // The title chosen below depends on the document kind, read from the first line: only "出库单"
    // counts as outbound.
    const bool outbound = qqvt.text(QStringLiteral("djlx")) == QStringLiteral("出库单");
    Query &qdc = DemoDM->qdc;
    qdc.close();
    qdc.clear();
    qdc.add(QStringLiteral("select * from x_djhzb where djh= :djh "));
    qdc.setParam(QStringLiteral("djh"), qqvt.text(QStringLiteral("djh")));
    qdc.open();
    // A document without a header row gets an empty salesperson instead of an error.
    const QString salesperson = qdc.isEmpty() ? QString() : qdc.text(QStringLiteral("ywy"));
    qdc.close();

    Query &qz = DemoDM->qz;
    qz.close();
    qz.clear();
    // The distinct zdjh values, in text order, decide how many header rows are written: one per
    // key.
    qz.add(QStringLiteral("select distinct zdjh from x_djmxb where djh= :djh order by zdjh "));
    qz.setParam(QStringLiteral("djh"), djh);
    qz.open();
    const QStringList headerColumns = {
        QStringLiteral("khmc"), QStringLiteral("khdh"),  QStringLiteral("khdz"),  QStringLiteral("gsmc"),
        QStringLiteral("jsr"),  QStringLiteral("drq"),   QStringLiteral("djh"),   QStringLiteral("gsdh"),
        QStringLiteral("gsdz"), QStringLiteral("ylk"),   QStringLiteral("ywy"),   QStringLiteral("zjedx"),
        QStringLiteral("zdjh"), QStringLiteral("zje"),   QStringLiteral("zsl"),   QStringLiteral("sgdh")};
    for (qz.first(); !qz.eof(); qz.next()) {
        const QString key = qz.text(QStringLiteral("zdjh"));
        execute(QStringLiteral("insert into tb_khb(khmc,khdh,khdz,gsmc,jsr,drq,djh,gsdh,gsdz,ylk,ywy,zjedx,zdjh,zje,"
                               "zsl,sgdh) "),
                QStringLiteral(" values(:khmc,:khdh,:khdz,:gsmc,:jsr,:drq,:djh,:gsdh,:gsdz,:ylk,:ywy,:zjedx,:zdjh,"
                               ":zje,:zsl,:sgdh )"),
                headerColumns, [&](const QString &column) -> QString {
                    // Only these columns are computed; the rest repeat the first line's values,
                    // and the whole document's total and weight are not split by key.
                    if (column == QLatin1String("gsmc"))
                        return Global->str_gsmc + DocumentTitle(outbound, total);
                    if (column == QLatin1String("gsdh"))
                        return Global->str_gsdh;
                    if (column == QLatin1String("gsdz"))
                        return Global->str_gsdz;
                    if (column == QLatin1String("ywy"))
                        return salesperson;
                    if (column == QLatin1String("zjedx"))
                        return SignedCapitals(total);
                    if (column == QLatin1String("zdjh"))
                        return key;
                    if (column == QLatin1String("zje"))
                        return Format00(total);
                    if (column == QLatin1String("zsl"))
                        return FormatGeneral(weight);
                    return stagingText(qqvt, column);
                });
    }
    // Committing after the last insert makes the deletes and inserts take effect together.
    transaction.commit();

    qz.close();
    qqvt.close();
    DemoDM->qkh.close();
    DemoDM->qdd.close();
}
