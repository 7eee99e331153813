#pragma once
// The stock report: the status of every stock row from its quantity and its
// limits, the page's list of stock rows with their goods rows, its totals,
// and the opening-stock overwrite of one row's quantity.
#include <QColor>
#include <QString>

class Query;

inline const QString kStatusNormal = QStringLiteral("正常");
inline const QString kStatusShort = QStringLiteral("不足");
inline const QString kStatusExcess = QStringLiteral("过量");

// "过量" above the upper limit; otherwise "不足" at or below the lower
// limit; otherwise "正常". With no limits (both 0) every positive stock is
// excess and every other one short.
QString StockStatus(double quantity, double upper, double lower);

// The font colour of a row with that status: green for excess, red for
// short, invalid (the grid's default, black) for anything else.
QColor StockStatusColour(const QString &status);

// Recomputes and stores the status of every stock row, whatever the page's
// filters, by the rule of StockStatus, in one statement. Rows whose stored
// status already fits are left as they are (the stored result is the same).
void RewriteStockStatuses();

// The page's filters: goods-name prefix, colour prefix and status.
enum class StatusFilter { All, Normal, Short, Excess };
struct StockFilter {
    QString name; // Edit41
    QString colour; // Edit42
    StatusFilter status = StatusFilter::All;
};

// Opens the page's list on `qtj`: the stock rows that have a goods row,
// with unit and stock value (purchase price × quantity, to the fen) in
// kcje2, ordered by goods name.
void OpenStockList(Query &qtj, const StockFilter &filter);

struct StockTotals {
    double weight = 0;
    double value = 0; // to the fen
};
// The total weight and value of the rows the list shows.
StockTotals SumStockList(const Query &qtj);

// The opening stock of one stock row (by goods name and colour): the new
// quantity, the roll stocks written back as they were, and the stock value
// purchase price × quantity (0 without a goods row).
struct OpeningStock {
    QString name; // Edit1
    QString colour; // Edit4
    double quantity = 0;
    double rolls[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};
void SaveOpeningStock(const OpeningStock &stock);

// The purchase price of the goods row (0 when there is none).
double PurchasePrice(const QString &name, const QString &colour);
