#pragma once
// The spreadsheet import of goods and of customers and suppliers from the
// first worksheet of an .xls workbook (BIFF2 to BIFF8, read by
// master/sheetreader.h). Row 0 holds column titles and is never imported.
//
// Goods sheet:   A name, B colour, C unit, D sale price, E purchase price,
//                F stock quantity.
// Party sheet:   A name, B phone, C address, D kind, E salesperson.
//
// Each row is written inside its own savepoint, rows are committed in
// chunks: a row that fails leaves the old record as it was and is counted
// as skipped.
#include "master/sheetreader.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// What an import did.
struct ImportResult {
    int imported = 0;
    int skipped = 0; // rows with content that were not written
    int firstSkipped = 0; // its row number as the spreadsheet shows it (from 1)
    QString firstReason;
    // Number cells of the written rows taken as 0: texts that are not
    // numbers, formulas without a stored result.
    int zeroCells = 0;
    QStringList zeroExamples; // the first few: row, column title, what was there
    // The closing message shown to the operator.
    QString message() const;
};

// How the sheet's first row differs from the template's titles (for example
// "第1列是“商品名称”，应为“名称”"), or empty when it matches. Each title the
// row holds must be the template's title of its column, whatever its blanks
// and the width of its brackets; a title given without the template's
// bracketed note ("类别" for "类别(客户/供应商)") matches too. A column
// without a title differs from nothing.
QString TitleDifference(const SheetRows &sheet, const QStringList &titles);

// Told the number of rows done and the total after every row; may process
// events so a progress bar moves.
using ImportProgress = std::function<void(int done, int total)>;

// Each goods row replaces the goods and stock rows of its name and colour:
// the stock quantity becomes F, the stock value 0. A text that does not
// convert to a number counts as 0 (and is counted in the result). Rows
// without a name are skipped.
ImportResult ImportGoods(const SheetRows &sheet, const ImportProgress &progress = {});
// Each party row replaces the parties of its name and kind. Rows without a
// name or a kind are skipped.
ImportResult ImportParties(const SheetRows &sheet, const ImportProgress &progress = {});

// Deletes every customer and supplier (one transaction).
void DeleteAllParties();

// The rows committed in one transaction.
inline constexpr int kImportChunkRows = 2000;
