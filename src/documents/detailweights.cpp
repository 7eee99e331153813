#include "documents/detailweights.h"

#include "data/connection.h"
#include "data/datamod.h"
#include "data/errors.h"
#include "data/query.h"
#include "data/textforms.h"
#include "services/split.h"

namespace {

Connection &db()
{
    return DemoDM->democnn;
}

void emptyScratch()
{
    db().exec(QStringLiteral("delete from x_mxzlb "), {});
}

void insertRow(const QVariant &value)
{
    db().exec(QStringLiteral("insert into x_mxzlb (mxzl) values(:mxzl)"), {{QStringLiteral("mxzl"), value}});
}

} // namespace

QString DetailWeightText(const QList<double> &weights)
{
    QString text;
    for (double w : weights)
        text += FormatGeneral(w) + QLatin1Char(';');
    return text;
}

void OpenDetailWeightRows(Query &q)
{
    q.close();
    q.clear();
    q.add(QStringLiteral("select * from x_mxzlb order by iid "));
    q.open();
}

void PrepareDetailWeights(const QString &mx, bool loadItems)
{
    Transaction transaction(db());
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
}

DetailWeights SaveDetailWeights()
{
    Transaction transaction(db());
    db().exec(QStringLiteral("delete from x_mxzlb where mxzl is null "), {});
    db().exec(QStringLiteral("delete from x_mxzlb where mxzl= :t0  "), {{QStringLiteral("t0"), 0}});

    Query q(&db());
    OpenDetailWeightRows(q);
    QList<double> weights;
    for (q.first(); !q.eof(); q.next())
        weights << q.number(QStringLiteral("mxzl"));

    DetailWeights result;
    result.mx = DetailWeightText(weights);
    result.rolls = static_cast<int>(weights.size());

    result.weight = db().scalar<double>(QStringLiteral("select sum(mxzl) from x_mxzlb "));

    q.close();
    emptyScratch();
    transaction.commit();
    return result;
}

void DeleteDetailWeightRow(qint64 iid)
{
    db().exec(QStringLiteral("delete from x_mxzlb  where iid= :iid "), {{QStringLiteral("iid"), iid}});
}
