/*
 * Builds the stocktaking queries and writes their effects on stock. The two list openers close and
 * clear the given query, then rebuild its text and parameters from scratch, so each call replaces
 * the previous search. Adding a record writes it to x_ckpdb and overwrites the matching x_jxcb row
 * with the count. Deleting a record first reverses its difference on that row and then removes it.
 * Each pair of writes runs on the data module's connection inside one transaction, which is
 * committed after both statements.
 */
#include "stock/stocktaking.h"

#include "data/connection.h"
#include "data/datamod.h"
#include "data/money.h"
#include "data/query.h"
#include "data/textforms.h"
#include "services/clock.h"
#include "stock/stock.h"

void OpenStocktakingRecords(Query &qpdcx, const QString &text, const QString &from, const QString &to)
{
    qpdcx.close();
    qpdcx.clear();
    qpdcx.add(QStringLiteral("select * from x_ckpdb where (spmc like :spmc or xhgg like :xhgg )"));
    // Both parameters get the same prefix pattern, so the text "红" becomes "红%" and a row is
    // listed when either its name or its colour starts with it; an empty box gives "%".
    qpdcx.setParam(QStringLiteral("spmc"), text + QLatin1Char('%'));
    qpdcx.setParam(QStringLiteral("xhgg"), text + QLatin1Char('%'));
    if (!from.isEmpty()) {
        // Both date bounds are inclusive, so setting from and to to the same day lists that day's
        // records.
        qpdcx.add(QStringLiteral(" and drq>= :rq0 "));
        qpdcx.setParam(QStringLiteral("rq0"), StrToDate(from));
    }
    if (!to.isEmpty()) {
        qpdcx.add(QStringLiteral(" and drq<= :rq1 "));
        qpdcx.setParam(QStringLiteral("rq1"), StrToDate(to));
    }
    // Names sort by the GBK collation, and the records of each name sort by date.
    qpdcx.add(QStringLiteral(" order by  spmc collate GBK ,drq "));
    qpdcx.open();
}

void OpenStockItems(Query &qdcsp, const QString &pattern)
{
    qdcsp.close();
    qdcsp.clear();
    qdcsp.add(QStringLiteral("select * from x_jxcb where  "));
    qdcsp.add(QStringLiteral("  (spmc like :spmc or xhgg like :xhgg) "));
    qdcsp.add(QStringLiteral(" order by spmc collate GBK ,xhgg collate GBK "));
    qdcsp.setParam(QStringLiteral("spmc"), pattern);
    qdcsp.setParam(QStringLiteral("xhgg"), pattern);
    qdcsp.open();
}

void AddStocktakingRecord(const StocktakingRecord &record)
{
    Connection &db = DemoDM->democnn;
    Transaction transaction(db);
    // The difference is counted minus book, so book 10 and counted 7 store yksl −3. The date comes
    // from Today() at the moment of saving.
    db.exec(QStringLiteral("insert into x_ckpdb(spmc,xhgg,dw,jx,kcsl,pdsl,yksl,bz,drq )"
                           " values(:spmc,:xhgg,:dw,:jx,:kcsl,:pdsl,:yksl,:bz,:drq)"),
            {{QStringLiteral("spmc"), record.name},
             {QStringLiteral("xhgg"), record.colour},
             {QStringLiteral("dw"), record.unit},
             {QStringLiteral("jx"), QString()},
             {QStringLiteral("kcsl"), record.book},
             {QStringLiteral("pdsl"), record.counted},
             {QStringLiteral("yksl"), record.counted - record.book},
             {QStringLiteral("bz"), record.remark},
             {QStringLiteral("drq"), Today()}});
    // The row's quantity is replaced by the count, not adjusted. Its value becomes the rounded
    // count times PurchasePrice, e.g. 7 × 2.5 = 17.5. Rows are matched by name and colour
    // together.
    db.exec(QStringLiteral("update x_jxcb set sl= :sl,je= :je  where spmc= :spmc and xhgg= :xhgg  "),
            {{QStringLiteral("sl"), record.counted},
             {QStringLiteral("je"), RoundMoney(record.counted * PurchasePrice(record.name, record.colour))},
             {QStringLiteral("spmc"), record.name},
             {QStringLiteral("xhgg"), record.colour}});
    transaction.commit();
}

void DeleteStocktakingRecord(qint64 iid, const QString &name, const QString &colour, double difference)
{
    Connection &db = DemoDM->democnn;
    Transaction transaction(db);
    // Only a nonzero difference touches the stock row; a record with yksl 0 is simply deleted.
    // Adding −difference undoes the record: for −3 at a current price of 2.5, sl grows by 3 and je
    // by 7.5, and je is rounded again to 2 places in SQL.
    if (difference < 0 || difference > 0)
        db.exec(
            QStringLiteral("update x_jxcb set sl=sl+ :sl,je=round(je+ :je, 2)  where spmc= :spmc and xhgg= :xhgg  "),
            {{QStringLiteral("sl"), -difference},
             {QStringLiteral("je"), RoundMoney(-difference * PurchasePrice(name, colour))},
             {QStringLiteral("spmc"), name},
             {QStringLiteral("xhgg"), colour}});
    // The record is removed by its iid after the stock update, inside the same transaction.
    db.exec(QStringLiteral("delete from x_ckpdb where iid= :iid "), {{QStringLiteral("iid"), iid}});
    transaction.commit();
}
