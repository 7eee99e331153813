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
    Query &qins = DemoDM->qins;
    qins.close();
    qins.clear();
    qins.add(QStringLiteral("insert into x_hkb(zddh,sddh,qkdh,zy,hkje,djrq,czy,lxdh,khmc,bz )"));
    qins.add(QStringLiteral(" values(:zddh,:sddh,:qkdh,:zy,:hkje,:djrq,:czy,:lxdh,:khmc,:bz)"));
    qins.setParam(QStringLiteral("zddh"), r.zddh);
    qins.setParam(QStringLiteral("sddh"), r.sddh);
    qins.setParam(QStringLiteral("qkdh"), r.qkdh);
    qins.setParam(QStringLiteral("zy"), r.zy);
    qins.setParam(QStringLiteral("hkje"), r.hkje);
    qins.setParam(QStringLiteral("djrq"), r.djrq);
    qins.setParam(QStringLiteral("czy"), r.czy);
    qins.setParam(QStringLiteral("lxdh"), r.lxdh);
    qins.setParam(QStringLiteral("khmc"), r.khmc);
    qins.setParam(QStringLiteral("bz"), r.bz);
    qins.execSQL();
}

void rememberPhrase(const QString &zymc)
{
    if (zymc.isEmpty())
        return;
    Query &qcx = DemoDM->qcx;
    qcx.close();
    qcx.clear();
    qcx.add(QStringLiteral("select count(*) as expr1001 from x_zyb where zymc= :zymc "));
    qcx.setParam(QStringLiteral("zymc"), zymc);
    qcx.open();
    const bool known = qcx.integer(QStringLiteral("expr1001")) != 0;
    qcx.close();
    if (known)
        return;
    Query &qins = DemoDM->qins;
    qins.close();
    qins.clear();
    qins.add(QStringLiteral("insert into x_zyb(zymc) values(:zymc)"));
    qins.setParam(QStringLiteral("zymc"), zymc);
    qins.execSQL();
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
    if (!IsMoneyInRange(r.hkje))
        throw AppError(QStringLiteral("还款金额“%1”太大：金额的整数部分不能超过十位。").arg(input.amount));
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
    insertSettlement(r);
    RecomputeDocumentBalance(r.qkdh);
    rememberPhrase(r.zy);
    transaction.commit();
}

void DeleteSettlement(const QString &zddh, const QString &qkdh)
{
    Transaction transaction(DemoDM->democnn);
    Query &qup = DemoDM->qup;
    qup.close();
    qup.clear();
    qup.add(QStringLiteral("delete from x_hkb where zddh= :zddh "));
    qup.setParam(QStringLiteral("zddh"), zddh);
    qup.execSQL();
    RecomputeDocumentBalance(qkdh);
    transaction.commit();
}

int SettleDocuments(const QStringList &numbers, bool receivable, const QString &czy)
{
    const QString kind = receivable ? kOutbound : kInbound;
    const QDate date = today();
    int settled = 0;
    Transaction transaction(DemoDM->democnn);
    Query header(&DemoDM->democnn);
    header.add(QStringLiteral("select djh,khmc,khdh,djlx,wfkje from x_djhzb where djh= :djh "));
    for (const QString &djh : numbers) {
        header.setParam(QStringLiteral("djh"), djh);
        header.open();
        if (header.isEmpty() || header.text(QStringLiteral("djlx")) != kind)
            continue;
        const double owed = RoundMoney(header.number(QStringLiteral("wfkje")));
        if (!(owed > 0))
            continue;
        SettlementRow r;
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
    return settled;
}

void FindPhrases(Query &phrases, const QString &typed)
{
    phrases.close();
    phrases.clear();
    phrases.add(QStringLiteral("select * from x_zyb where zymc like :zymc order by zymc collate GBK "));
    phrases.setParam(QStringLiteral("zymc"), QString(typed + QLatin1Char('%')));
    phrases.open();
}

void DeletePhrase(qint64 iid)
{
    Query &qup = DemoDM->qup;
    qup.close();
    qup.clear();
    qup.add(QStringLiteral("delete from x_zyb where iid= :iid "));
    qup.setParam(QStringLiteral("iid"), iid);
    qup.execSQL();
}
