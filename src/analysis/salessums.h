#pragma once
// The exact sums of the sales analysis and the sales profit, summed in SQL
// by two functions registered on the connection:
//
//   salessums(k, sl, je, tcje, a, b)  an aggregate over the parts of a read
//       (analysis/salesperiods.h): a summary row when k is +1 or -1 (its
//       weight, amount and commission in millionths, its margin in the
//       whole millionths a and the rest b in millionths of a millionth,
//       data/salessummary.h), a line when k is +2 or -2 (its weight,
//       amount, commission, price a and purchase price b as stored), added
//       or taken away by the sign of k. It gives the group's sums as a blob.
//   salesfigure(sums, figure, decimals)  one figure of such a blob: rounded
//       to the fen (decimals 2, the money rule) or, with decimals -1, the
//       double nearest to the exact sum.
//
// A line's figures are the exact decimals of its numbers as the program
// shows them (15 significant digits): whole millionths (and the margin whole
// millionths of a millionth) wherever its numbers have no more than six
// decimals, and an exact decimal of any length otherwise, so that a sum is
// the exact sum over its lines, rounded once.
#include "analysis/exactdecimal.h"

#include <QByteArray>
#include <QString>

#include <optional>

class Connection;
class Query;

// The figures of the sums, as salesfigure numbers them.
enum class SalesFigure { Weight = 0, Amount = 1, Commission = 2, Profit = 3 };

// Registers salessums and salesfigure on the connection, once for the life
// of its handle.
void RegisterSalesSums(Connection &connection);

// "salessums(k,sl,je,tcje,a,b)": the sums of a group of parts.
QString SalesSumsSql();
// "salesfigure(salessums(...),<figure>,<decimals>)".
QString SalesFigureSql(SalesFigure figure, int decimals);

// The numbers of a line as stored (no value: NULL). A NULL weight, amount or
// commission counts as 0; the margin (dj - jhdj) x sl is 0 when one of its
// numbers is NULL.
struct SalesLine {
    std::optional<double> sl = {}, je = {}, tcje = {}, dj = {}, jhdj = {};
};

// Exact sums of summary rows, lines and groups.
class SalesSums {
public:
    // A summary row's figures (data/salessummary.h), added (sign +1) or taken
    // away (-1).
    void addSummaryRow(int sign, qint64 sl, qint64 je, qint64 tcje, qint64 ml, qint64 mlr);
    void addLine(int sign, const SalesLine &line);
    // Adds the sums of a group as salessums gives them (toBlob); an empty
    // blob adds nothing.
    void add(const QByteArray &sums);
    QByteArray toBlob() const;

    // The figure rounded to `decimals` places (halves away from zero), or,
    // with -1, the double nearest to it.
    double figure(SalesFigure which, int decimals) const;

private:
    // Weight, amount and commission in millionths; the margin in millionths
    // of a millionth.
    __int128 m_fixed[4] = {};
    // What the lines beyond those units add, exactly (by figure, the margin
    // last); used only when m_hasApart.
    ExactDecimal m_apart[4];
    bool m_hasApart = false;
};

// The sums of every row of an open list that has the column `sums`
// (salessums), without moving its current row.
SalesSums SumsOfList(const Query &list);
