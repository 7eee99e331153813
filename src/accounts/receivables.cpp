/*
 * Builds the list and grand-total statements behind the receivables and payables queries: owed
 * sums per party from x_djhzb, and settlements from x_hkb. Each function closes, clears, rebuilds
 * and opens the caller's list query. It then runs a local total query on the same connection and
 * discards it after one read. Both statements of a pair take the same condition text and the same
 * bound values, so the total covers the rows the list selects.
 */
#include "accounts/receivables.h"

#include "data/query.h"
#include "services/datebounds.h"

QString DocumentKindOf(AccountSide side)
{
    return side == AccountSide::Receivable ? QStringLiteral("出库单") : QStringLiteral("入库单");
}

// The value matches kReceipt and kPayment, which RecordSettlement writes into x_hkb.bz, so the
// settlement list finds what the dialog recorded.
QString SettlementKindOf(AccountSide side)
{
    return side == AccountSide::Receivable ? QStringLiteral("应收款") : QStringLiteral("应付款");
}

namespace {

// The conditions and values both statements of the per-party sums share.
const char *const kOwedWhere =
    "from x_djhzb where (khmc like :khmc or khzjh like :khzjh ) and wfkje<> :wfkje and djlx= :djlx and sfth= :sfth ";

// Name and mnemonic code take the same prefix, so a party matches when either starts with the
// text; an empty text matches every party.
void bindOwed(Query &q, AccountSide side, const QString &partyText)
{
    q.setParam(QStringLiteral("khmc"), partyText + QLatin1Char('%'));
    q.setParam(QStringLiteral("khzjh"), partyText + QLatin1Char('%'));
    q.setParam(QStringLiteral("wfkje"), 0);
    q.setParam(QStringLiteral("djlx"), DocumentKindOf(side));
    q.setParam(QStringLiteral("sfth"), QStringLiteral("否"));
}

// Runs a one-row total and reads its only column.
double readTotal(Query &sum, const QString &field)
{
    sum.open();
    return sum.isEmpty() ? 0 : sum.number(field);
}

} // namespace

double OpenOwedSums(Query &list, AccountSide side, const QString &partyText)
{
    list.close();
    list.clear();
    list.add(QStringLiteral("select khmc ,round(sum(wfkje), 2) as wfkje  ") + QString::fromLatin1(kOwedWhere));
    list.add(QStringLiteral("group by khmc order by khmc collate GBK"));
    bindOwed(list, side, partyText);
    list.open();

    Query sum(list.connection());
    sum.add(QStringLiteral("select round(sum(wfkje), 2) as wfkje  ") + QString::fromLatin1(kOwedWhere));
    bindOwed(sum, side, partyText);
    // The total is rounded once over all documents, so it can differ from adding up the rounded
    // per-party column: two parties owing 0.004 each show 0 and 0, while the total 0.008 rounds to
    // 0.01.
    return readTotal(sum, QStringLiteral("wfkje"));
}

double OpenSettlements(Query &list, const SettlementFilter &filter)
{
    // Both dates convert before anything is run.
    const DateBounds dates = ConvertDateBounds(filter.from, filter.to);

    auto build = [&](Query &q, const QString &head) {
        q.close();
        q.clear();
        q.add(head + QStringLiteral("from x_hkb where khmc like :khmc "));
        q.setParam(QStringLiteral("khmc"), filter.party + QLatin1Char('%'));
        AddDateBounds(q, QStringLiteral("djrq"), dates);
        q.add(QStringLiteral(" and bz= :bz "));
        q.setParam(QStringLiteral("bz"), SettlementKindOf(filter.side));
    };
    build(list, QStringLiteral("select * "));
    list.add(filter.byParty ? QStringLiteral(" order by khmc collate GBK ") : QStringLiteral(" order by djrq "));
    Query sum(list.connection());
    build(sum, QStringLiteral("select round(sum(hkje), 2) as total "));
    list.open();
    return readTotal(sum, QStringLiteral("total"));
}
