#pragma once
// Reading the outbound lines of a date range through the sales summaries
// (data/salessummary.h): whole months, or all time, from summary rows; the
// days of a month the range covers only in part from the lines themselves,
// or the whole month less the lines of the days it does not cover, whichever
// reads fewer rows. All time less the months and days outside the range
// serves a range that covers nearly everything.
//
// The plan assumes what every writer stores: a line's date is a date
// ("yyyy-MM-dd"). A line without a date counts in all time only.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class Query;

struct PeriodPiece {
    QString period; // "yyyy-MM", or "" for all time
    int sign = 1; // +1 added, -1 taken away
};
struct DayPiece {
    QDate from, to; // the lines of these days, both included; an invalid date sets no limit
    int sign = 1;
};
struct PeriodPlan {
    std::vector<PeriodPiece> periods;
    std::vector<DayPiece> days; // in date order, adjacent days of one sign joined
};

// What reading costs, in rows of a summary: the lines of one day, the rows of
// one month, the rows of all time (0: the summary has no all-time rows).
struct PeriodCosts {
    double day = 0, month = 0, allTime = 0;
};
// The costs of the goods summary (x_sphzb) and the party summary (x_khhzb),
// as the sizes of a trader's books make them.
PeriodCosts GoodsSummaryCosts();
PeriodCosts PartySummaryCosts();

// The cheapest plan for the lines of [from, to] (an invalid date sets no
// limit) when the lines of the kind lie within [first, last]. With no limit
// at either end it is all time, when the summary has it. Without valid
// `first` and `last` it reads the lines of [from, to].
PeriodPlan PlanPeriods(const QDate &from, const QDate &to, const QDate &first, const QDate &last,
                       const PeriodCosts &costs);

// The first and last day of the saved lines of a kind (invalid when there
// are none).
void SavedLineDays(const QString &kind, QDate *first, QDate *last);

// One read of the summaries: the rows of a plan, each part with the grouping
// columns and the columns salessums takes (analysis/salessums.h): k (+1 or
// -1 for a summary row, +2 or -2 for a line, by the sign of its part of the
// plan), sl, je, tcje, a, b, and hs, the number of lines, signed. The lines
// the summaries leave out (data/salessummary.h) are read with the months
// and all time they belong to.
struct SummaryRead {
    bool goods = true; // x_sphzb, else x_khhzb
    bool margins = false; // the commission and the margin too (the goods summary only)
    QStringList groupColumns; // key columns of the summary ("spmc", "khmc", ...)
    QString condition; // a further condition on key columns (its parameters are the caller's), or empty
};
// Adds the union of the parts' rows to `q` (as one statement piece to
// select from), binds their periods and days, and registers salessums and
// salesfigure on the query's connection.
void AddSummaryRows(Query &q, const SummaryRead &read, const PeriodPlan &plan);

// The grouping of the parts' rows by the grouping columns (as the lines
// group: letter case aside), groups of no line dropped, in Chinese order
// (by gbkkey, computed once a group).
QString GroupedInChineseOrder(const QStringList &groupColumns);
