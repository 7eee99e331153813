/*
 * Writes the settlement rows of x_hkb and the remembered phrases of x_zyb on DemoDM->democnn, and
 * reads both. Recording, deleting and batch settling each open a Transaction, change rows, call
 * RecomputeDocumentBalance for the document so its owed and paid amounts follow from its
 * settlements, and commit last; an exception before commit() skips it. insertSettlement is the one
 * insert shared by the dialog path and the batch.
 */
#include "accounts/settlements.h"

#include "data/connection.h"
#include "data/datamod.h"
#include "data/errors.h"
#include "data/money.h"
#include "data/query.h"
#include "data/textforms.h"
#include "documents/postings.h"
#include "services/clock.h"
#include "services/numbers.h"

namespace {

const QString kInbound = QStringLiteral("入库单");
const QString kOutbound = QStringLiteral("出库单");

struct SettlementRow {
    QString zddh, sddh, qkdh, zy;
    double hkje = 0;
    QDate djrq;
    QString czy, lxdh, khmc, bz;
};

void insertSettlement(const SettlementRow &r)
{
    DemoDM->democnn.exec(QStringLiteral("insert into x_hkb(zddh,sddh,qkdh,zy,hkje,djrq,czy,lxdh,khmc,bz ) "
                                        "values(:zddh,:sddh,:qkdh,:zy,:hkje,:djrq,:czy,:lxdh,:khmc,:bz)"),
                         {{"zddh", r.zddh},
                          {"sddh", r.sddh},
                          {"qkdh", r.qkdh},
                          {"zy", r.zy},
                          {"hkje", r.hkje},
                          {"djrq", r.djrq},
                          {"czy", r.czy},
                          {"lxdh", r.lxdh},
                          {"khmc", r.khmc},
                          {"bz", r.bz}});
}

// A phrase typed for the first time is remembered for the lookup.
void rememberPhrase(const QString &zymc)
{
    // Empty phrases are not stored, and the existence check keeps one row per phrase text.
    if (zymc.isEmpty())
        return;
    const SqlParams phrase{{"zymc", zymc}};
    if (DemoDM->democnn.exists(QStringLiteral("select 1 from x_zyb where zymc= :zymc "), phrase))
        return;
    DemoDM->democnn.exec(QStringLiteral("insert into x_zyb(zymc) values(:zymc)"), phrase);
}

} // namespace

QString SettlementCheck(const SettlementInput &input)
{
    if (input.qkdh.isEmpty())
        return QStringLiteral("欠款单号不能为空！");
    if (input.khmc.isEmpty())
        return QStringLiteral("客户名称单号不能为空！");
    if (input.amount.isEmpty())
        return QStringLiteral("还款金额不能为空！");
    return QString();
}

void RecordSettlement(const SettlementInput &input)
{
    SettlementRow r;
    r.hkje = RoundMoney(StrToFloat(input.amount));
    // More than ten integer digits, as in 12345678901, throw AppError here, before the transaction
    // opens.
    if (!IsMoneyInRange(r.hkje))
        throw AppError(QStringLiteral("还款金额“%1”太大：金额的整数部分不能超过十位。").arg(input.amount));
    // StrToDate can throw ConvertError, still before any write.
    r.djrq = StrToDate(input.date);
    r.zddh = input.zddh;
    r.sddh = input.sddh;
    r.qkdh = input.qkdh;
    r.zy = input.zy;
    r.czy = input.czy;
    r.lxdh = input.lxdh;
    r.khmc = input.khmc;
    r.bz = input.receivable ? kReceipt : kPayment;

    Transaction transaction(DemoDM->democnn);
    // The insert comes first so that RecomputeDocumentBalance sees the new settlement among the
    // document's rows; the phrase is remembered inside the same transaction.
    insertSettlement(r);
    RecomputeDocumentBalance(r.qkdh);
    rememberPhrase(r.zy);
    transaction.commit();
}

void DeleteSettlement(const QString &zddh, const QString &qkdh)
{
    Transaction transaction(DemoDM->democnn);
    // Deletes by settlement number alone; qkdh comes from the caller, not from the deleted row, so
    // it must name that settlement's document.
    DemoDM->democnn.exec(QStringLiteral("delete from x_hkb where zddh= :zddh "), {{"zddh", zddh}});
    RecomputeDocumentBalance(qkdh);
    transaction.commit();
}

int SettleDocuments(const QStringList &numbers, bool receivable, const QString &czy)
{
    const QString kind = receivable ? kOutbound : kInbound;
    const QDate date = Today();
    int settled = 0;
    Transaction transaction(DemoDM->democnn);
    // One statement is reused for every number: only the parameter is rebound before each open.
    Query header(&DemoDM->democnn);
    header.add(QStringLiteral("select djh,khmc,khdh,djlx,wfkje from x_djhzb where djh= :djh "));
    for (const QString &djh : numbers) {
        header.setParam(QStringLiteral("djh"), djh);
        header.open();
        // Unknown numbers and documents of the other kind are passed over without a message.
        if (header.isEmpty() || header.text(QStringLiteral("djlx")) != kind)
            continue;
        const double owed = RoundMoney(header.number(QStringLiteral("wfkje")));
        // Skips settled (0) and overpaid (below 0) documents; the negated test also skips a NaN.
        if (!(owed > 0))
            continue;
        SettlementRow r;
        // A fresh number per document, drawn inside the transaction; sddh stays empty in batch
        // rows.
        r.zddh = NextSettlementNo();
        r.qkdh = djh;
        r.zy = receivable ? QStringLiteral("批量还款") : QStringLiteral("批量付款");
        r.hkje = owed;
        r.djrq = date;
        r.czy = czy;
        r.lxdh = header.text(QStringLiteral("khdh"));
        r.khmc = header.text(QStringLiteral("khmc"));
        r.bz = receivable ? kReceipt : kPayment;
        insertSettlement(r);
        RecomputeDocumentBalance(djh);
        ++settled;
    }
    transaction.commit();
    // Counts only the documents that received a settlement row.
    return settled;
}

void FindPhrases(Query &phrases, const QString &typed)
{
    phrases.close();
    phrases.clear();
    phrases.add(QStringLiteral("select * from x_zyb where zymc like :zymc order by zymc collate GBK "));
    // Prefix match: an empty text lists every remembered phrase.
    phrases.setParam(QStringLiteral("zymc"), QString(typed + QLatin1Char('%')));
    phrases.open();
}

void DeletePhrase(qint64 iid)
{
    DemoDM->democnn.exec(QStringLiteral("delete from x_zyb where iid= :iid "), {{"iid", iid}});
}
