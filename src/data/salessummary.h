#pragma once
// The sales summaries: the saved outbound lines (x_djmxb, djlx "出库单")
// summed per month and over the closed months, so that the sales analysis
// and the sales profit of months and years read thousands of summary rows
// instead of a million lines.
//
//   x_sphzb  per goods: period qj, spmc, xhgg, dw, spzjh, ywy; each month
//            ("yyyy-MM"), and the closed months together (qj "")
//   x_khhzb  per party: period qj, khmc, ywy; months only
//   x_hzbb   the stamp: the version of this definition that built them (bb)
//            and the last closed month (yf, "" when none is)
//   x_hzmxb  the lines the summaries leave out (below): period qj (the
//            line's month, "" without one) and the line's iid
//
// A line's month is the first seven characters of its date. The rows of qj
// "" hold the lines of the closed months and the lines without a date; all
// time is they and the months after the last closed one. A save touches the
// rows of its own month only, as long as that month is open: months are
// closed two behind the newest month saved (CloseSalesMonthsBefore).
//
// Each row holds exact sums of its lines as whole numbers: the weight sl,
// the amount je and the commission tcje in millionths, the margin
// (dj - jhdj) x sl in whole millionths ml and the rest below them mlr, in
// millionths of a millionth (each line's rest lies between -999,999 and
// 999,999 and keeps the margin's sign); and hs, the number of lines. So
// adding and taking away lines in any order leaves exactly the sums a
// recount gives. The sums count a line when each of its numbers is exact in
// whole millionths (its decimal value as shown, 15 significant digits, has
// no more than six decimals) and below a thousand million, and its margin is
// below nine million yuan (SummedLineSql). Any other line is left out of the
// rows and listed in x_hzmxb, so that the readers sum it from the line
// itself, exactly (analysis/salessums.h). A row whose lines are all gone
// stays with hs 0 and every sum 0.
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
inline constexpr int kSalesSummaryVersion = 2;

// The document kind the summaries hold.
inline constexpr const char *kSummarisedKind = "出库单";

// A schema object of the summaries, with the statement that makes it.
struct SummaryObject {
    const char *type; // "table" or "trigger"
    const char *name;
    QString sql;
};
// The summary tables, the stamp table, the list of lines left out and the
// triggers, in the order they are made.
const std::vector<SummaryObject> &SalesSummaryObjects();

// SQL for a figure in millionths, a whole number (NULL counts as 0): the
// expression times a million, rounded to the nearest whole number by SQLite's
// own arithmetic, so every statement and every program computes it alike.
QString MillionthsSql(const QString &expression);
// SQL that is true when the summaries count the line (its numbers given by
// `column`) in their sums, false when they leave it out to x_hzmxb.
QString SummedLineSql(const std::function<QString(const char *column)> &column);
// SQL for the month period of a date expression ("yyyy-MM"), NULL when the
// text is no date.
QString MonthPeriodSql(const QString &date);

// SQL for the last closed month, from the stamp.
QString ClosedMonthSql();

// The statements that add a line's figures to its summary rows (sign +1) or
// take them away (-1): its month rows, or (`closed`) its closed row, which
// it has when ClosedLineSql holds. `column` gives the SQL for each of the
// line's columns (new.spmc in the triggers).
QStringList SummaryUpkeepStatements(const std::function<QString(const char *column)> &column, int sign, bool closed);
// SQL that is true when the line counts in the closed rows: its month is
// closed, or it has no date.
QString ClosedLineSql(const std::function<QString(const char *column)> &column);

// Makes the summary objects a database lacks and stamps it (a new, empty
// database: its summaries are complete as they are).
void CreateSalesSummaries(Connection &connection);
// Recomputes every summary row from the saved lines and stamps the file,
// the months closed two behind the newest. Runs in the caller's transaction
// when there is one.
void RebuildSalesSummaries(Connection &connection);
// The version the file's stamp holds; 0 when it has none.
int SalesSummaryStamp(Connection &connection);
// The last closed month ("yyyy-MM", "" when none is).
QString ClosedSalesMonth(Connection &connection);
// Closes the months up to the one two before the date's month: their rows
// are added to the closed rows (qj ""), so that saving into the date's month
// and the one before changes month rows only. Nothing when they are closed
// already. Runs in the caller's transaction (the save's).
void CloseSalesMonthsBefore(Connection &connection, const QDate &date);
// Removes the summaries: the file as the program made it before it kept
// them (the benchmark generator, tests of the upgrade).
void DropSalesSummaries(Connection &connection);
