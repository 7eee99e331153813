/*
 * Lists stock rows for the limits dialog and writes new upper and lower limits to one row or to
 * every listed row. Each write also stores the status that StockStatus gives for the row's listed
 * quantity against the new limits. The list is then reopened so that the grid shows the stored
 * values.
 */
#include "stock/stocklimits.h"

#include "data/connection.h"
#include "data/datamod.h"
#include "data/query.h"
#include "data/textforms.h"
#include "stock/stock.h"

namespace {

// Writes the limits and the status they give to the list's current row.
void WriteLimits(const Query &qtj, const StockLimits &limits)
{
    // The update is keyed by iid, so rows that share a name and colour are each updated on their
    // own.
    DemoDM->democnn.exec(
        QStringLiteral("update x_jxcb set sx= :sx,xx= :xx ,zt= :zt where iid= :iid "),
        {{QStringLiteral("sx"), limits.upper},
         {QStringLiteral("xx"), limits.lower},
         {QStringLiteral("zt"), StockStatus(qtj.number(QStringLiteral("sl")), limits.upper, limits.lower)},
         {QStringLiteral("iid"), qtj.integer(QStringLiteral("iid"))}});
}

void Reopen(Query &qtj)
{
    qtj.close();
    // This reads the same SQL and parameters again, so the last search's filter still applies.
    qtj.open();
}

} // namespace

void OpenLimitsList(Query &qtj, const QString &text)
{
    qtj.close();
    qtj.clear();
    // The one text is a prefix for either column: "A" lists rows whose name or whose colour starts
    // with A.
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
    WriteLimits(qtj, limits);
    Reopen(qtj);
}

void SetLimitsOfListedRows(Query &qtj, const StockLimits &limits)
{
    Transaction transaction(DemoDM->democnn);
    // This walks qtj's own cursor to its end, so each write reads that row's sl and iid.
    for (qtj.first(); !qtj.eof(); qtj.next())
        WriteLimits(qtj, limits);
    transaction.commit();
    Reopen(qtj);
}
