#include "stock/stocklimits.h"

#include "data/connection.h"
#include "data/datamod.h"
#include "data/query.h"
#include "data/textforms.h"
#include "stock/stock.h"

namespace {

void prepareLimitsUpdate(Query &qup)
{
    qup.close();
    qup.clear();
    qup.add(QStringLiteral("update x_jxcb set sx= :sx,xx= :xx ,zt= :zt where iid= :iid "));
}

void writeLimits(Query &qup, const Query &qtj, const StockLimits &limits)
{
    qup.setParam(QStringLiteral("sx"), limits.upper);
    qup.setParam(QStringLiteral("xx"), limits.lower);
    qup.setParam(QStringLiteral("zt"), StockStatus(qtj.number(QStringLiteral("sl")), limits.upper, limits.lower));
    qup.setParam(QStringLiteral("iid"), qtj.integer(QStringLiteral("iid")));
    qup.execSQL();
}

void reopen(Query &qtj)
{
    qtj.close();
    qtj.open();
}

} // namespace

void OpenLimitsList(Query &qtj, const QString &text)
{
    qtj.close();
    qtj.clear();
    qtj.add(QStringLiteral("select * from x_jxcb where spmc like :spmc or xhgg like :xhgg "));
    qtj.add(QStringLiteral(" order by spmc collate GBK ,xhgg collate GBK "));
    qtj.setParam(QStringLiteral("spmc"), text + QLatin1Char('%'));
    qtj.setParam(QStringLiteral("xhgg"), text + QLatin1Char('%'));
    qtj.open();
}

StockLimits ConvertLimits(const QString &upper, const QString &lower)
{
    StockLimits limits;
    limits.upper = StrToFloat(upper);
    limits.lower = StrToFloat(lower);
    return limits;
}

void SetLimitsOfCurrentRow(Query &qtj, const StockLimits &limits)
{
    Query &qup = DemoDM->qup;
    prepareLimitsUpdate(qup);
    writeLimits(qup, qtj, limits);
    reopen(qtj);
}

void SetLimitsOfListedRows(Query &qtj, const StockLimits &limits)
{
    Transaction transaction(DemoDM->democnn);
    Query &qup = DemoDM->qup;
    prepareLimitsUpdate(qup);
    for (qtj.first(); !qtj.eof(); qtj.next())
        writeLimits(qup, qtj, limits);
    transaction.commit();
    reopen(qtj);
}
