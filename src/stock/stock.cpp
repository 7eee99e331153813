#include "stock/stock.h"

#include "data/connection.h"
#include "data/datamod.h"
#include "data/money.h"
#include "data/query.h"

namespace {

// The pieces of the list and the totals after their first piece: colour
// and status conditions with their parameters.
void AddFilterPieces(Query &q, const StockFilter &filter)
{
    q.setParam(QStringLiteral("spmc"), filter.name + QLatin1Char('%'));
    // The same prefix as a range of the goods index, so that a typed name
    // reads only its goods rows (a pattern with a bound value does not
    // always reach the index). Typed wildcards keep their LIKE meaning alone.
    if (!filter.name.isEmpty() && !filter.name.contains(QLatin1Char('%')) && !filter.name.contains(QLatin1Char('_'))) {
        q.add(QStringLiteral(" and x_spmcb.spmc >= :spmc0 and x_spmcb.spmc < :spmc1 "));
        q.setParam(QStringLiteral("spmc0"), filter.name);
        q.setParam(QStringLiteral("spmc1"), filter.name + QString::fromUcs4(U"\U0010FFFF"));
    }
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

// The status rule of StockStatus as an SQL expression (an empty quantity or
// limit counts as 0), so that all rows are rewritten by one statement.
static const QString &StockStatusSql()
{
    static const QString sql = QStringLiteral(
        "case when ifnull(sl, 0) > ifnull(sx, 0) then :excess when ifnull(sl, 0) <= ifnull(xx, 0) then :short "
        "else :normal end");
    return sql;
}

void RewriteStockStatuses()
{
    Transaction transaction(DemoDM->democnn);
    DemoDM->democnn.exec(QStringLiteral("update x_jxcb set zt= %1 where zt is null or zt<> %1").arg(StockStatusSql()),
                         {{QStringLiteral("excess"), kStatusExcess},
                          {QStringLiteral("short"), kStatusShort},
                          {QStringLiteral("normal"), kStatusNormal}});
    transaction.commit();
}

void OpenStockList(Query &qtj, const StockFilter &filter)
{
    qtj.close();
    qtj.clear();
    qtj.add(QStringLiteral("select x_spmcb.spmc,x_spmcb.xhgg,x_spmcb.dw,x_jxcb.sl,round(x_spmcb.jhdj*x_jxcb.sl, 2) "
                           "as kcje2,sx,xx,zt,x_jxcb.iid,x_jxcb.zd1,x_jxcb.zd2,x_jxcb.zd3,x_jxcb.zd4,x_jxcb.zd5,"
                           "x_jxcb.zd6,x_jxcb.zd7,x_jxcb.zd8    "));
    // "+x_spmcb.xhgg": a goods row is found by its name through the goods
    // index, never by its colour, which hundreds of goods share.
    qtj.add(QStringLiteral(" from x_jxcb,x_spmcb  where  x_jxcb.spmc=x_spmcb.spmc and  x_jxcb.xhgg=+x_spmcb.xhgg "
                           "and x_spmcb.spmc like :spmc "));
    AddFilterPieces(qtj, filter);
    qtj.add(QStringLiteral(" order by x_spmcb.spmc collate GBK "));
    qtj.open();
}

StockTotals SumStockList(const Query &qtj)
{
    // The list holds exactly the rows the totals cover (same join, same
    // filters), so they are summed from it instead of joining the tables a
    // second time.
    StockTotals totals;
    const int sl = qtj.fieldIndex(QStringLiteral("sl")), value = qtj.fieldIndex(QStringLiteral("kcje2"));
    for (int row = 0; row < qtj.recordCount(); ++row) {
        totals.weight += qtj.valueAt(row, sl).toDouble();
        totals.value += qtj.valueAt(row, value).toDouble();
    }
    totals.value = RoundMoney(totals.value);
    // A sum of many weights carries binary noise: six decimals, as the
    // weight totals summed in SQL.
    totals.weight = RoundDecimal(totals.weight, 6);
    return totals;
}

double PurchasePrice(const QString &name, const QString &colour)
{
    return DemoDM->democnn.scalar<double>(
        QStringLiteral("select jhdj from x_spmcb where spmc= :spmc and xhgg= :xhgg  "),
        {{QStringLiteral("spmc"), name}, {QStringLiteral("xhgg"), colour}});
}

void SaveOpeningStock(const OpeningStock &stock)
{
    SqlParams values = {{QStringLiteral("sl"), stock.quantity},
                        {QStringLiteral("je"), RoundMoney(PurchasePrice(stock.name, stock.colour) * stock.quantity)},
                        {QStringLiteral("spmc"), stock.name},
                        {QStringLiteral("xhgg"), stock.colour}};
    for (int i = 0; i < 8; ++i)
        values.append({QStringLiteral("t%1").arg(i + 1), stock.rolls[i]});
    DemoDM->democnn.exec(QStringLiteral("update x_jxcb set zd1= :t1,zd2= :t2,zd3= :t3,zd4= :t4,zd5= :t5,zd6= :t6,"
                                        "zd7= :t7,zd8= :t8, sl= :sl,je= :je  where spmc= :spmc and xhgg= :xhgg  "),
                         values);
}
