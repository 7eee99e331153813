#include "analysis/salesanalysis.h"

#include "data/errors.h"
#include "data/money.h"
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

bool IsLongRange(const QDate &from, const QDate &to)
{
    return !from.isValid() || !to.isValid() || from.daysTo(to) > kLongRangeDays;
}

AnalysisTotals OpenSalesAnalysis(Query &list, AnalysisGrouping grouping, const QDate &from, const QDate &to)
{
    const QString field = GroupingField(grouping);
    // A long range is read in group order: "+drq" keeps the date index out.
    const QString date = IsLongRange(from, to) ? QStringLiteral("+drq") : QStringLiteral("drq");
    list.close();
    list.clear();
    list.add(QStringLiteral("select %1,expr1001,round(amount, 2) as expr1002,amount from (").arg(field));
    list.add(QStringLiteral("select %1, round(sum(sl), 6) as expr1001,sum(je) as amount "
                            "from x_djmxb where %2>= :rq0 and %2<= :rq1 and djlx= :djlx ")
                 .arg(field, date));
    list.add(QStringLiteral("group by %1 ) order by %1 collate GBK ").arg(field));
    list.setParam(QStringLiteral("rq0"), from);
    list.setParam(QStringLiteral("rq1"), to);
    list.setParam(QStringLiteral("djlx"), QStringLiteral("出库单"));
    list.open();

    // The totals over the groups are the totals over the lines; the amount
    // is rounded once, at the end.
    AnalysisTotals totals;
    double amount = 0;
    for (list.first(); !list.eof(); list.next()) {
        totals.weight += list.number(QStringLiteral("expr1001"));
        amount += list.number(QStringLiteral("amount"));
    }
    totals.amount = RoundMoney(amount);
    // The group weights are rounded in SQL; their sum again, to six decimals.
    totals.weight = RoundDecimal(totals.weight, 6);
    list.first();
    return totals;
}
