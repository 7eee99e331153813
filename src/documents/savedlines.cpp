#include "documents/savedlines.h"

#include "data/connection.h"
#include "data/datamod.h"
#include "data/errors.h"
#include "data/schema.h"
#include "data/query.h"
#include "data/textforms.h"
#include "documents/postings.h"

namespace {

const QString kOutbound = QStringLiteral("出库单");
const QString kInbound = QStringLiteral("入库单");

void runOn(Query &q, const QString &sql, const QString &name = QString(), const QString &value = QString())
{
    q.close();
    q.clear();
    q.add(sql);
    if (!name.isEmpty())
        q.setParam(name, value);
    q.execSQL();
}

QString dateText(const Query &q, const QString &field)
{
    const QDate date = q.date(field);
    return date.isValid() ? DateToText(date) : q.text(field);
}

} // namespace

// --- Deleting

void DeleteWholeDocument(const QString &djh)
{
    Transaction transaction(DemoDM->democnn);
    Query &qup = DemoDM->qup;
    runOn(qup, QStringLiteral("delete from x_hkb where qkdh= :qkdh "), QStringLiteral("qkdh"), djh);
    ReverseDocumentStock(djh);
    runOn(qup, QStringLiteral("delete from x_djmxb where djh= :djh "), QStringLiteral("djh"), djh);
    runOn(qup, QStringLiteral("delete from x_djhzb where djh= :djh "), QStringLiteral("djh"), djh);
    runOn(qup, QStringLiteral("delete from x_djmxlsb "));
    transaction.commit();
}

// --- The return

std::optional<QString> ReturnRefusal(const QString &djh)
{
    Query &qcx = DemoDM->qcx;
    qcx.close();
    qcx.clear();
    qcx.add(QStringLiteral("select * from  x_djhzb  where djh= :djh "));
    qcx.setParam(QStringLiteral("djh"), djh);
    qcx.open();
    std::optional<QString> refusal;
    if (qcx.isEmpty())
        refusal = QString::fromUtf8(kReturnNotSaved);
    else if (qcx.text(QStringLiteral("sfth")) == QStringLiteral("是"))
        refusal = QString::fromUtf8(kAlreadyReturned);
    qcx.close();
    return refusal;
}

void ReturnWholeDocument(const QString &djh)
{
    if (const auto refusal = ReturnRefusal(djh))
        throw AppError(*refusal);

    Transaction transaction(DemoDM->democnn);
    const QString kind = SavedDocumentKind(djh);
    if (kind == kOutbound)
        ApplyDocumentToStock(djh, 1, StockColumns::WeightAndValue);
    else if (kind == kInbound)
        ApplyDocumentToStock(djh, -1, StockColumns::WeightAndValue);

    Query &qup = DemoDM->qup;
    for (const QString &sql : {QStringLiteral("update   x_djhzb set sfth= :sfth where djh= :djh "),
                               QStringLiteral("update   x_djmxb set sfth= :sfth where djh= :djh ")}) {
        qup.close();
        qup.clear();
        qup.add(sql);
        qup.setParam(QStringLiteral("sfth"), QStringLiteral("是"));
        qup.setParam(QStringLiteral("djh"), djh);
        qup.execSQL();
    }
    runOn(qup, QStringLiteral("delete from x_djmxlsb "));
    transaction.commit();
}

// --- Loading

LineHeaderValues LineHeaderValuesOf(const Query &row)
{
    LineHeaderValues v;
    if (!row.active() || row.recNo() < 0)
        return v;
    v.djh = row.text(QStringLiteral("djh"));
    v.djlx = row.text(QStringLiteral("djlx"));
    v.drq = dateText(row, QStringLiteral("drq"));
    v.khmc = row.text(QStringLiteral("khmc"));
    v.khdh = row.text(QStringLiteral("khdh"));
    v.khdz = row.text(QStringLiteral("khdz"));
    v.jsr = row.text(QStringLiteral("jsr"));
    v.sgdh = row.text(QStringLiteral("sgdh"));
    v.ywy = row.text(QStringLiteral("ywy"));
    v.ylk = row.text(QStringLiteral("ylk"));
    v.sccj = row.text(QStringLiteral("sccj"));
    v.jx = row.text(QStringLiteral("jx"));
    v.ph = row.text(QStringLiteral("ph"));
    v.yxrq = row.isNull(QStringLiteral("yxrq")) ? QString() : dateText(row, QStringLiteral("yxrq"));
    v.zl = row.text(QStringLiteral("zl"));
    return v;
}

LineHeaderValues FirstWorkLineValues()
{
    Query q;
    q.add(QStringLiteral("select * from x_djmxlsb order by iid "));
    q.open();
    return LineHeaderValuesOf(q);
}

QString SavedDocumentKind(const QString &djh)
{
    Query &qyy = DemoDM->qyy;
    qyy.close();
    qyy.clear();
    qyy.add(QStringLiteral("select * from x_djmxb where djh= :djh "));
    qyy.setParam(QStringLiteral("djh"), djh);
    qyy.open();
    const QString kind = qyy.isEmpty() ? QString() : qyy.text(QStringLiteral("djlx"));
    qyy.close();
    return kind;
}

void LoadSavedLinesIntoWork(const QString &djh)
{
    Transaction transaction(DemoDM->democnn);
    runOn(DemoDM->qup, QStringLiteral("delete from x_djmxlsb "));
    runOn(DemoDM->qin, QStringLiteral(" insert into x_djmxlsb select * from x_djmxb where djh= :djh "),
          QStringLiteral("djh"), djh);
    transaction.commit();
}

QString SteppedDocumentNo(bool outbound, const QDate &today, const QString &current, int step)
{
    const int serial = StrToInt(current.mid(8, 6)) + step;
    if (serial <= 0)
        return QString();
    const QString prefix = (outbound ? QStringLiteral("XS") : QStringLiteral("RK")) + today.toString(QStringLiteral("yyMMdd"));
    return prefix + QStringLiteral("%1").arg(serial, 6, 10, QLatin1Char('0'));
}

bool PastLastWorkNumber(const QString &number, const QString &prefix)
{
    Query &qmax = DemoDM->qmax;
    qmax.close();
    qmax.clear();
    qmax.add(QStringLiteral("select max(djh) as expr1001 from x_djmxlsb where djh like :djh "));
    qmax.setParam(QStringLiteral("djh"), prefix + QLatin1Char('%'));
    qmax.open();
    const QString last = qmax.text(QStringLiteral("expr1001"));
    qmax.close();
    return number > last;
}

// --- Unsaved work

bool WorkLinesUnsaved()
{
    QStringList same;
    for (const ColumnDef &column : LineColumns()) {
        const QString name = QString::fromLatin1(column.name);
        if (name != QLatin1String("zdjh") && name != QLatin1String("sfth"))
            same << QStringLiteral("s.%1 is w.%1").arg(name);
    }
    const QString statements[] = {
        // A work line without its saved twin...
        QStringLiteral("select count(*) as expr1001 from x_djmxlsb w where not exists "
                       "(select 1 from x_djmxb s where s.iid = w.iid and %1)")
            .arg(same.join(QLatin1String(" and "))),
        // ...or a saved line of the document that left the work table.
        QStringLiteral("select count(*) as expr1001 from x_djmxb s where s.djh in (select djh from x_djmxlsb) "
                       "and not exists (select 1 from x_djmxlsb w where w.iid = s.iid)"),
    };
    for (const QString &sql : statements) {
        Query q;
        q.add(sql);
        q.open();
        if (q.integer(QStringLiteral("expr1001")) != 0)
            return true;
    }
    return false;
}
