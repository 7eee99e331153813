#include "documents/detailweights.h"

#include "data/connection.h"
#include "data/datamod.h"
#include "data/errors.h"
#include "data/query.h"
#include "data/textforms.h"
#include "services/split.h"

namespace {

void emptyScratch()
{
    Query &qup = DemoDM->qup;
    qup.close();
    qup.clear();
    qup.add(QStringLiteral("delete from x_mxzlb "));
    qup.execSQL();
}

void insertRow(const QVariant &value)
{
    Query &qin = DemoDM->qin;
    qin.close();
    qin.clear();
    qin.add(QStringLiteral("insert into x_mxzlb (mxzl) values(:mxzl)"));
    qin.setParam(QStringLiteral("mxzl"), value);
    qin.execSQL();
}

} // namespace

QString DetailWeightText(const QList<double> &weights)
{
    QString text;
    for (double w : weights)
        text += FormatGeneral(w) + QLatin1Char(';');
    return text;
}

void OpenDetailWeightRows()
{
    Query &q = DemoDM->qmxzl;
    q.close();
    q.clear();
    q.add(QStringLiteral("select * from x_mxzlb order by iid "));
    q.open();
}

void PrepareDetailWeights(const QString &mx, bool loadItems)
{
    Transaction transaction(DemoDM->democnn);
    emptyScratch();
    if (loadItems) {
        try {
            for (const QString &item : SplitToList(mx, QLatin1Char(';'))) {
                // An empty item (as after the closing ";") holds no roll and
                // loads no row, so the list shows exactly the saved weights
                // above the empty rows. An item that is no number loads as 0
                // (and is dropped again when the list is saved).
                if (item.trimmed().isEmpty())
                    continue;
                const double value = IsFloatText(item) ? StrToFloat(item) : 0.0;
                insertRow(value);
            }
        } catch (const AppError &) {
            // A failing insert ends the loading; the empty rows still follow.
        }
    }
    for (int i = 0; i < kBlankDetailRows; ++i)
        insertRow(QVariant());
    transaction.commit();
    OpenDetailWeightRows();
}

DetailWeights SaveDetailWeights()
{
    Transaction transaction(DemoDM->democnn);
    Query &qup = DemoDM->qup;
    qup.close();
    qup.clear();
    qup.add(QStringLiteral("delete from x_mxzlb where mxzl is null "));
    qup.execSQL();
    qup.close();
    qup.clear();
    qup.add(QStringLiteral("delete from x_mxzlb where mxzl= :t0  "));
    qup.setParam(QStringLiteral("t0"), 0);
    qup.execSQL();

    OpenDetailWeightRows();
    Query &q = DemoDM->qmxzl;
    QList<double> weights;
    for (q.first(); !q.eof(); q.next())
        weights << q.number(QStringLiteral("mxzl"));

    DetailWeights result;
    result.mx = DetailWeightText(weights);
    result.rolls = static_cast<int>(weights.size());

    Query &qsum = DemoDM->qsum;
    qsum.close();
    qsum.clear();
    qsum.add(QStringLiteral("select sum(mxzl) as expr1001 from x_mxzlb "));
    qsum.open();
    result.weight = qsum.number(QStringLiteral("expr1001"));
    qsum.close();

    emptyScratch();
    transaction.commit();
    q.close();
    return result;
}

void DeleteDetailWeightRow(qint64 iid)
{
    Query &qup = DemoDM->qup;
    qup.close();
    qup.clear();
    qup.add(QStringLiteral("delete from x_mxzlb  where iid= :iid "));
    qup.setParam(QStringLiteral("iid"), iid);
    qup.execSQL();
    OpenDetailWeightRows();
}
