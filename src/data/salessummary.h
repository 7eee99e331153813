#pragma once
// The sales summaries: the saved outbound lines (x_djmxb, djlx "出库单")
// summed per month and over the closed months, so that the sales analysis
// and the sales profit of months and years read thousands of summary rows
// instead of a million lines.
//
//   x_sphzb  per goods: period qj, spmc, xhgg, dw, spzjh, ywy; each closed
//            month ("yyyy-MM"), and the closed months together (qj "")
//   x_khhzb  per party: period qj, khmc, ywy; every month
//   x_hzbb   the stamp: the version of this definition that built them (bb)
//            and the last closed month (yf, "" when none is)
//
// A line's month is the first seven characters of its date. The month
// being entered stays open: its goods are read from its lines (a month of
// lines, through the date index), so that saving a document into it
// changes one party row and no goods row. The first save of a month closes
// the month before it (CloseSalesMonthsBefore): its goods rows are made from
// its lines and added to the closed rows. The rows of qj "" hold the lines
// of the closed months and the lines without a date.
//
// Each row holds the sums of its lines' weight sl, amount je, margin
// ml = (dj - jhdj) * sl and commission tcje, each line's figure taken in
// millionths as a whole number (MillionthsSql), so that adding and taking
// away lines in any order leaves exactly the sums a recount gives; and hs,
// the number of lines. A row whose lines are all gone stays with hs 0 and
// every sum 0.
//
// Triggers on x_djmxb keep the rows in step inside the transaction of every
// statement that inserts, deletes or changes a saved line, whoever runs it.
// They use nothing but SQLite's own functions.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Connection;

// Raise it whenever the summaries' definition changes: a file stamped with
// another version builds its summaries anew when it is opened.
inline constexpr int kSalesSummaryVersion = 1;

// The document kind the summaries hold.
inline constexpr const char *kSummarisedKind = "出库单";

// A schema object of the summaries, with the statement that makes it.
struct SummaryObject {
    const char *type; // "table" or "trigger"
    const char *name;
    QString sql;
};
// The summary tables, the stamp table and the triggers, in the order they
// are made.
const std::vector<SummaryObject> &SalesSummaryObjects();

// SQL for a figure in millionths, a whole number (NULL counts as 0): the
// expression times a million, rounded to the nearest whole number by SQLite's
// own arithmetic, so every statement and every program computes it alike.
QString MillionthsSql(const QString &expression);
// SQL for the month period of a date expression ("yyyy-MM"), NULL when the
// text is no date.
QString MonthPeriodSql(const QString &date);

// SQL for the last closed month, from the stamp.
QString ClosedMonthSql();

// The statements that add a line's figures to its summary rows (sign +1) or
// take them away (-1): its party's month row, or (`closed`) its goods rows,
// which it has when ClosedLineSql holds. `column` gives the SQL for each of the
// line's columns (new.spmc in the triggers).
QStringList SummaryUpkeepStatements(const std::function<QString(const char *column)> &column, int sign, bool closed);
// SQL that is true when the line counts in the goods rows: its month is
// closed, or it has no date.
QString ClosedLineSql(const std::function<QString(const char *column)> &column);

// Makes the summary objects a database lacks and stamps it (a new, empty
// database: its summaries are complete as they are).
void CreateSalesSummaries(Connection &connection);
// Recomputes every summary row from the saved lines and stamps the file,
// the months closed up to the one before the newest. Runs in the caller's
// transaction when there is one.
void RebuildSalesSummaries(Connection &connection);
// The version the file's stamp holds; 0 when it has none.
int SalesSummaryStamp(Connection &connection);
// The last closed month ("yyyy-MM", "" when none is).
QString ClosedSalesMonth(Connection &connection);
// Closes the months up to the one before the date's month: their goods rows
// are made from their lines and added to the closed rows (qj ""), so that
// saving into the date's month changes no goods row. Nothing when they are
// closed already. Runs in the caller's transaction (the save's).
void CloseSalesMonthsBefore(Connection &connection, const QDate &date);
// Removes the summaries: the file as the program made it before it kept
// them (the benchmark generator, tests of the upgrade).
void DropSalesSummaries(Connection &connection);
