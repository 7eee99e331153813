#pragma once
// The optional date limits of the query pages: a from-date and a to-date box
// either of which may be left empty (no limit on that side).
#include <QDate>
#include <QString>

class Query;

struct DateBounds {
    QDate from, to; // invalid when the box was empty
};

// Converts the boxes' texts; an empty box sets no limit, any other text must
// convert (ConvertError otherwise).
DateBounds ConvertDateBounds(const QString &fromText, const QString &toText);

// Adds " and <column>>= :rq0 " and " and <column><= :rq1 " for the limits
// that are set, with their values (both days included).
void AddDateBounds(Query &q, const QString &column, const DateBounds &bounds);
