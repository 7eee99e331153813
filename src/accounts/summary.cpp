#include "accounts/summary.h"

#include "data/connection.h"
#include "data/query.h"
#include "data/textforms.h"

namespace {

const QString kInbound = QStringLiteral("入库单");
const QString kOutbound = QStringLiteral("出库单");

// Adds the filter's conditions to the statement on `q` after its first
// piece (the list and its totals take the same ones).
void addConditions(Query &q, const SummaryFilter &filter, const QDate &from, const QDate &to)
{
    const QString pattern = filter.party + QLatin1Char('%');
    q.setParam(QStringLiteral("khmc"), pattern);
    q.setParam(QStringLiteral("khzjh"), pattern);
    if (!filter.salesperson.isEmpty()) {
        q.add(QStringLiteral(" and ywy= :ywy "));
        q.setParam(QStringLiteral("ywy"), filter.salesperson);
    }
    if (!filter.number.isEmpty()) {
        q.add(QStringLiteral(" and djh like :djh "));
        q.setParam(QStringLiteral("djh"), QString(filter.number + QLatin1Char('%')));
    }
    // With a party typed, its documents are found by the party's name and
    // code indexes and the range only filters them ("+drq", "+djlx" keep the
    // date and kind indexes out of the plan: over ten years they would read every
    // header of the kind).
    const bool byParty = !filter.party.isEmpty();
    q.add(byParty ? QStringLiteral(" and +drq>= :rq0 ") : QStringLiteral(" and drq>= :rq0 "));
    q.setParam(QStringLiteral("rq0"), from);
    q.add(byParty ? QStringLiteral(" and +drq<= :rq1 ") : QStringLiteral(" and drq<= :rq1 "));
    q.setParam(QStringLiteral("rq1"), to);
    q.add(byParty ? QStringLiteral(" and +djlx= :djlx ") : QStringLiteral(" and djlx= :djlx "));
    q.setParam(QStringLiteral("djlx"), filter.inbound ? kInbound : kOutbound);
    switch (filter.balance) {
    case SummaryFilter::Balance::All:
        return;
    case SummaryFilter::Balance::Settled:
        q.add(QStringLiteral(" and wfkje<= :wfkje "));
        q.setParam(QStringLiteral("wfkje"), 0);
        return;
    case SummaryFilter::Balance::Owing:
        q.add(QStringLiteral(" and wfkje> :wfkje "));
        q.setParam(QStringLiteral("wfkje"), 0);
        return;
    case SummaryFilter::Balance::Returned:
        q.add(QStringLiteral(" and sfth= :sfth "));
        q.setParam(QStringLiteral("sfth"), QStringLiteral("是"));
        return;
    }
}

// The totals of the filtered headers, read on a statement of their own.
SummaryTotals readTotals(Connection *connection, const SummaryFilter &filter, const QDate &from, const QDate &to)
{
    Query sum(connection);
    sum.add(QStringLiteral(
        "select round(sum(zsl), 6) as weight,round(sum(zje),2) as amount,round(sum(tcje),2) as commission "
        "from x_djhzb where (khmc like :khmc or khzjh like :khzjh ) "));
    addConditions(sum, filter, from, to);
    sum.open();
    SummaryTotals totals;
    totals.weight = sum.number(QStringLiteral("weight"));
    totals.amount = sum.number(QStringLiteral("amount"));
    return totals;
}

} // namespace

QString SummaryDateCheck(const SummaryFilter &filter)
{
    if (filter.dateFrom.isEmpty() || filter.dateTo.isEmpty())
        return QStringLiteral("日期不能为空！");
    return QString();
}

SummaryTotals RunSummaryQuery(Query &list, const SummaryFilter &filter, qint64 backToIid)
{
    const QDate from = StrToDate(filter.dateFrom);
    const QDate to = StrToDate(filter.dateTo);

    // Ticks live until the next query over a range that holds their
    // document. Rows already without a tick are left as they are.
    list.connection()->exec(
        QStringLiteral("update x_djhzb set sfxz= :sfxz where drq>= :rq0 and drq<= :rq1 and sfxz<> :sfxz "),
        {{"sfxz", false}, {"rq0", from}, {"rq1", to}});

    list.close();
    list.clear();
    list.add(QStringLiteral("select * from x_djhzb where (khmc like :khmc or khzjh like :khzjh ) "));
    addConditions(list, filter, from, to);
    list.add(QStringLiteral(" order by djh "));
    list.open();
    LocateRow(list, backToIid);

    return readTotals(list.connection(), filter, from, to);
}

SummaryTotals RunSummaryTotals(Connection &connection, const SummaryFilter &filter)
{
    return readTotals(&connection, filter, StrToDate(filter.dateFrom), StrToDate(filter.dateTo));
}

void LoadDocumentLines(Query &lines, const QString &djh)
{
    lines.close();
    lines.clear();
    lines.add(QStringLiteral("select * from x_djmxb where djh= :djh "));
    lines.setParam(QStringLiteral("djh"), djh);
    lines.open();
}

void LoadSettlements(Query &settlements, const QString &djh, const QString &bz)
{
    settlements.close();
    settlements.clear();
    if (bz.isEmpty()) {
        settlements.add(QStringLiteral("select * from x_hkb where qkdh= :qkdh order by djrq "));
    } else {
        settlements.add(QStringLiteral("select * from x_hkb where qkdh= :qkdh and bz= :bz order by zddh "));
        settlements.setParam(QStringLiteral("bz"), bz);
    }
    settlements.setParam(QStringLiteral("qkdh"), djh);
    settlements.open();
}

void LoadSettlementsByDate(Query &settlements, const QString &djh, const QString &bz)
{
    settlements.close();
    settlements.clear();
    settlements.add(QStringLiteral("select * from x_hkb where qkdh= :qkdh and bz= :bz  order by djrq "));
    settlements.setParam(QStringLiteral("qkdh"), djh);
    settlements.setParam(QStringLiteral("bz"), bz);
    settlements.open();
}

void Reopen(Query &query)
{
    query.close();
    query.open();
}

void SetAllTicks(Query &list, bool ticked)
{
    if (!list.active() || list.isEmpty())
        return;
    try {
        Transaction transaction(*list.connection());
        for (int row = 0; row < list.recordCount(); ++row)
            list.writeBack(row, QStringLiteral("x_djhzb"), QStringLiteral("sfxz"), ticked);
        transaction.commit();
    } catch (...) {
        // The listed rows show what is stored again.
        Reopen(list);
        throw;
    }
    list.first();
}
