/*
 * Checks the header boxes in the order date, number, party, stopping at the first empty one, and
 * builds the confirmation questions.
 */
#include "documents/headercheck.h"

#include "master/parties.h"

QString HeaderBoxesProblem(const QString &date, const QString &number, const QString &party, bool outbound)
{
    if (date.isEmpty())
        return QStringLiteral("日期不能为空！");
    if (number.isEmpty())
        return QStringLiteral("单据号不能为空！");
    if (party.isEmpty())
        return EmptyPartyNameMessage(outbound);
    return QString();
}

QStringList DocumentQuestions(double paidNow, bool outbound, const QString &action)
{
    QStringList questions;
    // Only an exact 0 asks; any other paid amount skips to the kind question.
    if (paidNow == 0)
        questions << QStringLiteral("已付款金额为0,确认要%1吗？").arg(action);
    questions << QStringLiteral("您选择的是%1，确认要%2吗？")
                     .arg(outbound ? QStringLiteral("出库单") : QStringLiteral("入库单"), action);
    return questions;
}
