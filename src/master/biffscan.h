#pragma once
// The cells of a workbook's first worksheet, read from the file's records:
// BIFF2 to BIFF4 worksheet files, and BIFF5 and BIFF8 workbooks in a
// compound file (master/compoundfile.h). Numbers (NUMBER, RK, MULRK,
// INTEGER), texts (LABEL, LABELSST from the shared strings, which may go on
// in CONTINUE records, RSTRING), TRUE/FALSE and error values (BOOLERR), and
// the last result each formula stores beside it (a price written =20*1.1
// carries 22). A number whose format shows a date or a time is given as
// that date or time.
//
// Plain C++ without Qt: it runs inside the workbook reader's own process
// (src/master/xlsreader.cpp) and in the tests. The bytes are untrusted:
// every read is checked against the end of its record, and what is kept
// (shared strings, formats) grows with the records actually there, never
// with a count a record declares.
#include "master/cellformats.h"

#include <cstdint>
#include <functional>
#include <string>

struct SheetCell {
    enum Kind : char {
        Number = 'n', // `number` (TRUE and FALSE are 1 and 0)
        Text = 't', // `text`; an error value is its text ("#DIV/0!")
        Date = 'd', // a number shown as a date or time: `text` "yyyy-MM-dd", "HH:mm:ss" or both
        FormulaNumber = 'f', // a formula's stored number, in `number`
        FormulaText = 's', // a formula's stored text, in `text`
        FormulaBoolean = 'b', // a formula's stored TRUE (1) or FALSE (0), in `number`
        FormulaNoValue = 'z', // a formula without a stored result (an error, or never calculated)
    };
    uint16_t row = 0;
    uint16_t column = 0;
    Kind kind = Number;
    double number = 0;
    std::string text; // UTF-8
};

// Reads the first worksheet of the workbook file `file` and hands each cell
// that holds a value (blank cells hold none) to `cell`, in the order the
// file holds them. False when the file is not a readable workbook: not a
// workbook of these formats, a damaged compound file, a record that runs
// past the end of its stream, a sheet that ends before its EOF record, a
// cell record too short for its fields or a shared string that is not
// there. Cells handed over before a refusal are to be dropped.
bool ReadFirstWorksheet(std::string file, const std::function<void(const SheetCell &)> &cell);
