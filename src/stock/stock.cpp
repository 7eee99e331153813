#include "stock/stock.h"

#include "data/connection.h"
#include "data/datamod.h"
#include "data/money.h"
#include "data/query.h"

namespace {

// The pieces of the list and the totals after their first piece: colour
// and status conditions with their parameters.
void addFilterPieces(Query &q, const StockFilter &filter)
{
    q.setParam(QStringLiteral("spmc"), filter.name + QLatin1Char('%'));
    if (!filter.colour.isEmpty()) {
        q.add(QStringLiteral(" and x_spmcb.xhgg like :xhgg "));
        q.setParam(QStringLiteral("xhgg"), filter.colour + QLatin1Char('%'));
    }
    QString status;
    switch (filter.status) {
    case StatusFilter::Normal:
        status = kStatusNormal;
        break;
    case StatusFilter::Short:
        status = kStatusShort;
        break;
    case StatusFilter::Excess:
        status = kStatusExcess;
        break;
    case StatusFilter::All:
        break;
    }
    if (!status.isEmpty()) {
        q.add(QStringLiteral(" and zt= :zt "));
        q.setParam(QStringLiteral("zt"), status);
    }
}

} // namespace

QString StockStatus(double quantity, double upper, double lower)
{
    if (quantity > upper)
        return kStatusExcess;
    if (quantity <= lower)
        return kStatusShort;
    return kStatusNormal;
}

QColor StockStatusColour(const QString &status)
{
    if (status == kStatusExcess)
        return QColor(0, 128, 0);
    if (status == kStatusShort)
        return QColor(255, 0, 0);
    return QColor();
}

void RewriteStockStatuses()
{
    Transaction transaction(DemoDM->democnn);
    Query &qcx = DemoDM->qcx;
    qcx.close();
    qcx.clear();
    qcx.add(QStringLiteral("select iid, sl, sx, xx, zt from x_jxcb order by iid "));
    qcx.open();
    Query &qup = DemoDM->qup;
    qup.close();
    qup.clear();
    qup.add(QStringLiteral("update x_jxcb set  zt= :zt where iid= :iid "));
    const int sl = qcx.fieldIndex(QStringLiteral("sl")), sx = qcx.fieldIndex(QStringLiteral("sx")),
              xx = qcx.fieldIndex(QStringLiteral("xx")), zt = qcx.fieldIndex(QStringLiteral("zt")),
              iid = qcx.fieldIndex(QStringLiteral("iid"));
    for (int row = 0; row < qcx.recordCount(); ++row) {
        const QString status = StockStatus(qcx.valueAt(row, sl).toDouble(), qcx.valueAt(row, sx).toDouble(),
                                           qcx.valueAt(row, xx).toDouble());
        const QVariant stored = qcx.valueAt(row, zt);
        if (!stored.isNull() && stored.toString() == status)
            continue;
        qup.setParam(QStringLiteral("zt"), status);
        qup.setParam(QStringLiteral("iid"), qcx.valueAt(row, iid).toLongLong());
        qup.execSQL();
    }
    qcx.close();
    transaction.commit();
}

void OpenStockList(Query &qtj, const StockFilter &filter)
{
    qtj.close();
    qtj.clear();
    qtj.add(QStringLiteral("select x_spmcb.spmc,x_spmcb.xhgg,x_spmcb.dw,x_jxcb.sl,round(x_spmcb.jhdj*x_jxcb.sl, 2) "
                           "as kcje2,sx,xx,zt,x_jxcb.iid,x_jxcb.zd1,x_jxcb.zd2,x_jxcb.zd3,x_jxcb.zd4,x_jxcb.zd5,"
                           "x_jxcb.zd6,x_jxcb.zd7,x_jxcb.zd8    "));
    qtj.add(QStringLiteral(" from x_jxcb,x_spmcb  where  x_jxcb.spmc=x_spmcb.spmc and  x_jxcb.xhgg=x_spmcb.xhgg "
                           "and x_spmcb.spmc like :spmc "));
    addFilterPieces(qtj, filter);
    qtj.add(QStringLiteral(" order by x_spmcb.spmc collate GBK "));
    qtj.open();
}

StockTotals ReadStockTotals(const StockFilter &filter)
{
    Query &qsum = DemoDM->qsum;
    qsum.close();
    qsum.clear();
    // The value is the sum of the rounded row values the list shows.
    qsum.add(QStringLiteral("select sum(sl) as expr1001 ,sum(round(sl*jhdj, 2)) as expr1002 from x_jxcb,x_spmcb "
                            "where  x_jxcb.spmc=x_spmcb.spmc and  x_jxcb.xhgg=x_spmcb.xhgg and x_spmcb.spmc like "
                            ":spmc  "));
    addFilterPieces(qsum, filter);
    qsum.open();
    StockTotals totals;
    totals.weight = qsum.number(QStringLiteral("expr1001"));
    totals.value = RoundMoney(qsum.number(QStringLiteral("expr1002")));
    qsum.close();
    return totals;
}

double PurchasePrice(const QString &name, const QString &colour)
{
    Query &qy = DemoDM->qy;
    qy.close();
    qy.clear();
    qy.add(QStringLiteral("select * from x_spmcb where spmc= :spmc and xhgg= :xhgg  "));
    qy.setParam(QStringLiteral("spmc"), name);
    qy.setParam(QStringLiteral("xhgg"), colour);
    qy.open();
    const double price = qy.isEmpty() ? 0 : qy.number(QStringLiteral("jhdj"));
    qy.close();
    return price;
}

void SaveOpeningStock(const OpeningStock &stock)
{
    const double value = RoundMoney(PurchasePrice(stock.name, stock.colour) * stock.quantity);
    Query &qup = DemoDM->qup;
    qup.close();
    qup.clear();
    qup.add(QStringLiteral("update x_jxcb set zd1= :t1,zd2= :t2,zd3= :t3,zd4= :t4,zd5= :t5,zd6= :t6,zd7= :t7,"
                           "zd8= :t8, sl= :sl,je= :je  where spmc= :spmc and xhgg= :xhgg  "));
    for (int i = 0; i < 8; ++i)
        qup.setParam(QStringLiteral("t%1").arg(i + 1), stock.rolls[i]);
    qup.setParam(QStringLiteral("sl"), stock.quantity);
    qup.setParam(QStringLiteral("je"), value);
    qup.setParam(QStringLiteral("spmc"), stock.name);
    qup.setParam(QStringLiteral("xhgg"), stock.colour);
    qup.execSQL();
}
