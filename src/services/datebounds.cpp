/*
 * Turns the two date-box texts into optional limits and adds a filter clause with a bound
 * parameter for each limit that is set.
 */
#include "services/datebounds.h"

#include "data/query.h"
#include "data/textforms.h"

DateBounds ConvertDateBounds(const QString &fromText, const QString &toText)
{
    DateBounds bounds;
    // An empty text leaves the invalid default QDate, which AddDateBounds reads as no limit.
    if (!fromText.isEmpty())
        bounds.from = StrToDate(fromText);
    if (!toText.isEmpty())
        bounds.to = StrToDate(toText);
    return bounds;
}

void AddDateBounds(Query &q, const QString &column, const DateBounds &bounds)
{
    if (bounds.from.isValid()) {
        q.add(QStringLiteral(" and %1>= :rq0 ").arg(column));
        q.setParam(QStringLiteral("rq0"), bounds.from);
    }
    if (bounds.to.isValid()) {
        q.add(QStringLiteral(" and %1<= :rq1 ").arg(column));
        q.setParam(QStringLiteral("rq1"), bounds.to);
    }
}
