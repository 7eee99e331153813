#include "accounts/summary.h"

#include "data/connection.h"
#include "data/datamod.h"
#include "data/query.h"
#include "data/textforms.h"

namespace {

const QString kInbound = QStringLiteral("入库单");
const QString kOutbound = QStringLiteral("出库单");

// Adds a piece to both statements and binds its parameter on both.
void addBoth(Query &list, Query &sum, const QString &piece, const QString &sumPiece, const QString &name,
             const QVariant &value)
{
    list.add(piece);
    sum.add(sumPiece);
    list.setParam(name, value);
    sum.setParam(name, value);
}

// Writes the list's statement and the totals' statement for the filter
// (both unopened, the list without its order).
void buildSummaryQueries(Query &list, Query &sum, const SummaryFilter &filter, const QDate &from, const QDate &to)
{
    list.close();
    list.clear();
    sum.close();
    sum.clear();
    list.add(QStringLiteral("select * from x_djhzb where (khmc like :khmc or khzjh like :khzjh ) "));
    sum.add(QStringLiteral("select round(sum(zsl), 6) as expr1001,round(sum(zje),2) as expr1002,round(sum(tcje),2) as expr1003 "
                           "from x_djhzb where (khmc like :khmc or khzjh like :khzjh ) "));
    const QString pattern = filter.party + QLatin1Char('%');
    for (Query *q : {&list, &sum}) {
        q->setParam(QStringLiteral("khmc"), pattern);
        q->setParam(QStringLiteral("khzjh"), pattern);
    }
    if (!filter.salesperson.isEmpty()) {
        const QString piece = QStringLiteral(" and ywy= :ywy ");
        addBoth(list, sum, piece, piece, QStringLiteral("ywy"), filter.salesperson);
    }
    if (!filter.number.isEmpty()) {
        const QString piece = QStringLiteral(" and djh like :djh ");
        addBoth(list, sum, piece, piece, QStringLiteral("djh"), QString(filter.number + QLatin1Char('%')));
    }
    // With a party typed, its documents are found by the party's name and
    // code indexes and the range only filters them ("+drq", "+djlx" keep the
    // date and kind indexes out of the plan: over ten years they would read every
    // header of the kind).
    const QString lower = filter.party.isEmpty() ? QStringLiteral(" and drq>= :rq0 ") : QStringLiteral(" and +drq>= :rq0 ");
    const QString upper = filter.party.isEmpty() ? QStringLiteral(" and drq<= :rq1 ") : QStringLiteral(" and +drq<= :rq1 ");
    addBoth(list, sum, lower, lower, QStringLiteral("rq0"), from);
    addBoth(list, sum, upper, upper, QStringLiteral("rq1"), to);
    const QString kind = filter.party.isEmpty() ? QStringLiteral(" and djlx= :djlx ") : QStringLiteral(" and +djlx= :djlx ");
    addBoth(list, sum, kind, kind, QStringLiteral("djlx"), filter.inbound ? kInbound : kOutbound);
    switch (filter.balance) {
    case SummaryFilter::Balance::All:
        break;
    case SummaryFilter::Balance::Settled:
        addBoth(list, sum, QStringLiteral(" and wfkje<= :wfkje "), QStringLiteral("  and wfkje<= :wfkje  "),
                QStringLiteral("wfkje"), 0);
        break;
    case SummaryFilter::Balance::Owing:
        addBoth(list, sum, QStringLiteral(" and wfkje> :wfkje "), QStringLiteral("  and wfkje> :wfkje  "),
                QStringLiteral("wfkje"), 0);
        break;
    case SummaryFilter::Balance::Returned:
        addBoth(list, sum, QStringLiteral(" and sfth= :sfth "), QStringLiteral("  and sfth= :sfth  "),
                QStringLiteral("sfth"), QStringLiteral("是"));
        break;
    }
}

SummaryTotals readTotals(Query &sum)
{
    sum.open();
    SummaryTotals totals;
    totals.weight = sum.number(QStringLiteral("expr1001"));
    totals.amount = sum.number(QStringLiteral("expr1002"));
    sum.close();
    return totals;
}

} // namespace

QString SummaryDateCheck(const SummaryFilter &filter)
{
    if (filter.dateFrom.isEmpty() || filter.dateTo.isEmpty())
        return QStringLiteral("日期不能为空！");
    return QString();
}

SummaryTotals RunSummaryQuery(Query &list, const SummaryFilter &filter)
{
    const QDate from = StrToDate(filter.dateFrom);
    const QDate to = StrToDate(filter.dateTo);

    // Ticks live until the next query over a range that holds their
    // document. Rows already without a tick are left as they are.
    Query &qup = DemoDM->qup;
    qup.close();
    qup.clear();
    qup.add(QStringLiteral("update x_djhzb set sfxz= :sfxz where drq>= :rq0 and drq<= :rq1 and sfxz<> :sfxz "));
    qup.setParam(QStringLiteral("sfxz"), false);
    qup.setParam(QStringLiteral("rq0"), from);
    qup.setParam(QStringLiteral("rq1"), to);
    qup.execSQL();

    Query &sum = DemoDM->qsum;
    buildSummaryQueries(list, sum, filter, from, to);
    list.add(QStringLiteral(" order by djh "));
    list.open();
    list.first();
    LocateLastRow(list);

    return readTotals(sum);
}

SummaryTotals RunSummaryTotals(const SummaryFilter &filter)
{
    Query list(&DemoDM->democnn);
    buildSummaryQueries(list, DemoDM->qsum, filter, StrToDate(filter.dateFrom), StrToDate(filter.dateTo));
    return readTotals(DemoDM->qsum);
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
        Transaction transaction(DemoDM->democnn);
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

QStringList SalespersonNames()
{
    Query &qcx = DemoDM->qcx;
    qcx.close();
    qcx.clear();
    qcx.add(QStringLiteral("select  * from zgxxb "));
    qcx.open();
    QStringList names;
    for (qcx.first(); !qcx.eof(); qcx.next())
        names << qcx.text(QStringLiteral("zgxm"));
    qcx.close();
    return names;
}
