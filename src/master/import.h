#pragma once
// The spreadsheet import of goods and of customers and suppliers from the
// first worksheet of an .xls workbook (BIFF2 to BIFF8), read through FreeXL.
// Row 0 holds column titles and is never imported.
//
// Goods sheet:   A name, B colour, C unit, D sale price, E purchase price,
//                F stock quantity.
// Party sheet:   A name, B phone, C address, D kind, E salesperson.
//
// Each row is written inside its own savepoint, rows are committed in
// chunks: a row that fails leaves the old record as it was and is counted
// as skipped.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The cell texts of the first worksheet, trimmed: numbers in general form
// without an exponent, dates as "yyyy-MM-dd", empty cells as "".
struct SheetRows {
    std::vector<QStringList> rows; // row 0 is the title row
    // The cell (row, column), both from 0; "" outside the sheet.
    QString cell(int row, int column) const;
};

// Reads the first worksheet. Throws AppError with a message that names the
// file when it is not a readable .xls workbook.
SheetRows ReadFirstSheet(const QString &path);

// The text of a number cell: the general form, never an exponent.
QString CellNumberText(double value);

// What an import did.
struct ImportResult {
    int imported = 0;
    int skipped = 0;       // rows with content that were not written
    int firstSkipped = 0;  // its row number as the spreadsheet shows it (from 1)
    QString firstReason;
    // The closing message shown to the operator.
    QString message() const;
};

// Told the number of rows done and the total after every row; may process
// events so a progress bar moves.
using ImportProgress = std::function<void(int done, int total)>;

// Each goods row replaces the goods and stock rows of its name and colour:
// the stock quantity becomes F, the stock value 0. A text that does not
// convert to a number counts as 0. Rows without a name are skipped.
ImportResult ImportGoods(const SheetRows &sheet, const ImportProgress &progress = {});
// Each party row replaces the parties of its name and kind. Rows without a
// name or a kind are skipped.
ImportResult ImportParties(const SheetRows &sheet, const ImportProgress &progress = {});

// Deletes every customer and supplier (one transaction).
void DeleteAllParties();

// The rows committed in one transaction.
inline constexpr int kImportChunkRows = 2000;
