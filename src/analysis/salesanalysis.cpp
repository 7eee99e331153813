#include "analysis/salesanalysis.h"

#include "data/errors.h"
#include "data/query.h"
#include "data/textforms.h"

QString GroupingField(AnalysisGrouping grouping)
{
    switch (grouping) {
    case AnalysisGrouping::ByParty:
        return QStringLiteral("khmc");
    case AnalysisGrouping::ByGoods:
        return QStringLiteral("spmc");
    case AnalysisGrouping::BySalesperson:
        break;
    }
    return QStringLiteral("ywy");
}

QString CheckAnalysisRange(const QString &fromText, const QString &toText, QDate *from, QDate *to)
{
    if (fromText.isEmpty() || toText.isEmpty())
        return QStringLiteral("日期不能为空！");
    try {
        *from = StrToDate(fromText);
        *to = StrToDate(toText);
    } catch (const ConvertError &) {
        return QStringLiteral("日期格式不对！");
    }
    return QString();
}

namespace {

void bindRange(Query &q, const QDate &from, const QDate &to)
{
    q.setParam(QStringLiteral("rq0"), from);
    q.setParam(QStringLiteral("rq1"), to);
    q.setParam(QStringLiteral("djlx"), QStringLiteral("出库单"));
}

const char *const kRangeWhere = "from x_djmxb where drq>= :rq0 and drq<= :rq1 and djlx= :djlx ";
const char *const kSums = "sum(sl) as expr1001,round(sum(je), 2) as expr1002 ";

} // namespace

AnalysisTotals OpenSalesAnalysis(Query &list, Query &sum, AnalysisGrouping grouping, const QDate &from,
                                 const QDate &to)
{
    const QString field = GroupingField(grouping);
    list.close();
    list.clear();
    list.add(QStringLiteral("select %1, ").arg(field) + QString::fromLatin1(kSums) + QString::fromLatin1(kRangeWhere));
    list.add(QStringLiteral("group by %1 order by %1 collate GBK ").arg(field));
    bindRange(list, from, to);

    sum.close();
    sum.clear();
    sum.add(QStringLiteral("select  ") + QString::fromLatin1(kSums) + QString::fromLatin1(kRangeWhere));
    bindRange(sum, from, to);

    list.open();
    sum.open();
    AnalysisTotals totals;
    if (!sum.isEmpty()) {
        totals.weight = sum.number(QStringLiteral("expr1001"));
        totals.amount = sum.number(QStringLiteral("expr1002"));
    }
    sum.close();
    return totals;
}
