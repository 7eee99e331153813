#pragma once
// The first worksheet of a workbook (.xls, BIFF2 to BIFF8) as the spreadsheet
// import reads it. The file is untrusted: it is read by a program of our own
// (fabricdesk-xlsreader, beside the program) that reads the file's records
// itself, in a process of its own with limits on its memory and time, so a
// damaged file is only ever "not a readable workbook", and nothing else
// happens.
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

// The cells of the first worksheet, trimmed: numbers in general form without
// an exponent, TRUE and FALSE as 1 and 0, dates as "yyyy-MM-dd" (times as
// "HH:mm:ss", after the date when the format shows both), error values as
// their text ("#DIV/0!"), formulas as their stored results, empty cells as
// "". Only the rows up to the last one holding a value are kept.
struct SheetRows {
    std::vector<QStringList> rows; // row 0 is the title row
    // The cell (row, column), both from 0; "" outside the sheet.
    QString cell(int row, int column) const;
    // Formula cells whose result the workbook does not store (never
    // calculated, or an error): they read as "".
    bool isFormulaWithoutResult(int row, int column) const;
    QSet<qint64> formulasWithoutResult; // row * 65536 + column
};

// The columns the imports read (A to F).
inline constexpr int kImportColumns = 6;

// Reads the first `columns` columns of the first worksheet. Throws AppError
// "文件“x”不是可以读取的Excel工作簿(.xls)，没有导入任何数据。" when the file
// is not a readable workbook (whatever happened while it was read), and an
// AppError naming the reader when the reader program cannot be started.
SheetRows ReadFirstSheet(const QString &path, int columns = kImportColumns);

// The text of a number cell: the general form, never an exponent.
QString CellNumberText(double value);

// The workbook reader program: beside the running program unless set.
QString WorkbookReaderPath();
void SetWorkbookReaderPath(const QString &path);

// The limits the reader runs under, a second line of defence: its address
// space (the reader keeps about twice the file's size, whatever the file
// declares), its processor time, the time the program waits for it, and
// what it may write.
inline constexpr qint64 kReaderMemoryBytes = 640LL * 1024 * 1024;
inline constexpr int kReaderCpuSeconds = 20;
inline constexpr int kReaderWaitMilliseconds = 30000;
inline constexpr qint64 kReaderOutputBytes = 128LL * 1024 * 1024;
// How long the program waits for the reader (tests shorten it).
void SetWorkbookReaderWait(int milliseconds);
