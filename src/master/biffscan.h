#pragma once
// The formula cells of a workbook's first worksheet, read from the file's
// bytes: the spreadsheet library the workbook reader uses passes formula
// cells over, but a workbook stores each formula's last result beside it
// (a price written =20*1.1 carries 22). This scanner reads those results.
//
// Plain C++ without Qt: it runs inside the workbook reader's own process
// (src/master/xlsreader.cpp) and in the tests. The bytes are untrusted:
// every read is checked against their end, every chain of sectors against
// loops, and a damaged structure ends the scan with what was found so far.
#include <cstdint>
#include <string>
#include <vector>

struct FormulaCell {
    enum Kind {
        Number, // the result is a number
        Text, // the result is a text (UTF-8)
        Boolean, // the result is TRUE (1) or FALSE (0), in `number`
        NoValue, // no result is stored (an error value, or an empty result: never calculated)
    };
    uint16_t row = 0;
    uint16_t column = 0;
    Kind kind = NoValue;
    double number = 0;
    std::string text;
};

// The formula cells of the first worksheet of a workbook file (BIFF2 to
// BIFF4 worksheet files, BIFF5 and BIFF8 workbooks in a compound file), in
// the order the file holds them.
std::vector<FormulaCell> ScanFormulaCells(const std::string &file);

// The workbook stream of a compound file ("Workbook" or "Book"), or the
// bytes themselves when they are not a compound file; empty when the
// compound file is damaged or holds no such stream.
std::string WorkbookStream(const std::string &file);
