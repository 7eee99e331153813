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
    qpdcx.setParam(QStringLiteral("spmc"), text + QLatin1Char('%'));
    qpdcx.setParam(QStringLiteral("xhgg"), text + QLatin1Char('%'));
    if (!from.isEmpty()) {
        qpdcx.add(QStringLiteral(" and drq>= :rq0 "));
        qpdcx.setParam(QStringLiteral("rq0"), StrToDate(from));
    }
    if (!to.isEmpty()) {
        qpdcx.add(QStringLiteral(" and drq<= :rq1 "));
        qpdcx.setParam(QStringLiteral("rq1"), StrToDate(to));
    }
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
    Transaction transaction(DemoDM->democnn);
    Query &qin = DemoDM->qin;
    qin.close();
    qin.clear();
    qin.add(QStringLiteral("insert into x_ckpdb(spmc,xhgg,dw,jx,kcsl,pdsl,yksl,bz,drq )"));
    qin.add(QStringLiteral(" values(:spmc,:xhgg,:dw,:jx,:kcsl,:pdsl,:yksl,:bz,:drq)"));
    qin.setParam(QStringLiteral("spmc"), record.name);
    qin.setParam(QStringLiteral("xhgg"), record.colour);
    qin.setParam(QStringLiteral("dw"), record.unit);
    qin.setParam(QStringLiteral("jx"), QString());
    qin.setParam(QStringLiteral("kcsl"), record.book);
    qin.setParam(QStringLiteral("pdsl"), record.counted);
    qin.setParam(QStringLiteral("yksl"), record.counted - record.book);
    qin.setParam(QStringLiteral("bz"), record.remark);
    qin.setParam(QStringLiteral("drq"), today());
    qin.execSQL();

    const double value = RoundMoney(record.counted * PurchasePrice(record.name, record.colour));
    Query &qup = DemoDM->qup;
    qup.close();
    qup.clear();
    qup.add(QStringLiteral("update x_jxcb set sl= :sl,je= :je  where spmc= :spmc and xhgg= :xhgg  "));
    qup.setParam(QStringLiteral("sl"), record.counted);
    qup.setParam(QStringLiteral("je"), value);
    qup.setParam(QStringLiteral("spmc"), record.name);
    qup.setParam(QStringLiteral("xhgg"), record.colour);
    qup.execSQL();
    transaction.commit();
}

void DeleteStocktakingRecord(qint64 iid, const QString &name, const QString &colour, double difference)
{
    Transaction transaction(DemoDM->democnn);
    if (difference < 0 || difference > 0) {
        const double price = PurchasePrice(name, colour);
        Query &qup = DemoDM->qup;
        qup.close();
        qup.clear();
        qup.add(QStringLiteral("update x_jxcb set sl=sl+ :sl,je=round(je+ :je, 2)  where spmc= :spmc and xhgg= :xhgg  "));
        qup.setParam(QStringLiteral("sl"), -difference);
        qup.setParam(QStringLiteral("je"), RoundMoney(-difference * price));
        qup.setParam(QStringLiteral("spmc"), name);
        qup.setParam(QStringLiteral("xhgg"), colour);
        qup.execSQL();
    }
    Query &qup = DemoDM->qup;
    qup.close();
    qup.clear();
    qup.add(QStringLiteral("delete from x_ckpdb where iid= :iid "));
    qup.setParam(QStringLiteral("iid"), iid);
    qup.execSQL();
    transaction.commit();
}
