#pragma once
// The writer of Excel 2.1 worksheet files: a file is a sequence of BIFF2
// records (a 4-byte header of record type and data size, then the data; all
// numbers little-endian). The grid exports (services/gridexport.h) use it.
//
// Records are collected in memory and written to the file in large blocks,
// and the file only replaces an existing one of its name when XlsClose
// succeeds: a failed export never leaves a half-written file behind.
// A file that cannot be created or written throws AppError with a message
// that names the file.
#include <QByteArray>
#include <QMap>
#include <QSaveFile>
#include <QString>
#include <memory>

// What texts lost on their way into the file, by sheet column, so that the
// export can say so: nothing is ever cut or replaced silently.
struct XlsTextLosses {
    QMap<int, int> cutCells; // cells shortened to the 255 bytes a LABEL holds
    QMap<int, int> replacedChars; // characters written as "?" (no GBK form)
    QString firstReplaced; // the first such character
    bool isEmpty() const { return cutCells.isEmpty() && replacedChars.isEmpty(); }
};

// An open worksheet file and the attribute bytes of the cells written next.
struct XlsFile {
    explicit XlsFile(const QString &name) : file(name), fileName(name) {}
    QSaveFile file;
    QString fileName;
    QByteArray buffer; // records not yet written to the file
    quint8 protection = 0; // cell attribute byte 1
    quint8 fontFormat = 0; // cell attribute byte 2
    quint8 style = 0; // cell attribute byte 3
    XlsTextLosses losses; // of the LABEL cells written so far
};
using XlsHandle = std::unique_ptr<XlsFile>;

// Record types.
inline constexpr quint16 kXlsInteger = 0x0002;
inline constexpr quint16 kXlsNumber = 0x0003;
inline constexpr quint16 kXlsLabel = 0x0004;
inline constexpr quint16 kXlsBof = 0x0009;
inline constexpr quint16 kXlsEof = 0x000A;
inline constexpr quint16 kXlsFormat = 0x001E;
inline constexpr quint16 kXlsFormatCount = 0x001F;
inline constexpr quint16 kXlsCodePage = 0x0042;

// The code page of every text in the file (GBK), declared right after BOF
// so that any reader decodes the Chinese texts the same way.
inline constexpr quint16 kXlsGbkCodePage = 936;
// The most data rows a sheet holds under its header row (rows are 16-bit
// words: 0 to 65,535).
inline constexpr int kXlsMaxDataRows = 65535;
// The most bytes of a LABEL or FORMAT text (one length byte).
inline constexpr int kXlsMaxTextBytes = 255;

// Creates the file (an existing one is replaced when the file is closed),
// writes BOF (version 5, worksheet), the code page, FORMATCOUNT 21 and the
// 21 built-in FORMAT records, and resets the cell attributes to 0.
XlsHandle XlsOpen(const QString &fileName);
// Writes EOF and finishes the file. Throws AppError when it cannot be written.
void XlsClose(XlsHandle &handle);

// Cell writers. Rows and columns count from 0.
// LABEL: the text in GBK, cut to 255 bytes (see XlsLabel); what was cut or
// replaced is added to h.losses.
void XlsWriteLabel(XlsFile &h, quint16 row, quint16 column, const QString &text);
// INTEGER: an unsigned 16-bit value.
void XlsWriteInteger(XlsFile &h, quint16 row, quint16 column, quint16 value);
// NUMBER: an IEEE 754 double.
void XlsWriteNumber(XlsFile &h, quint16 row, quint16 column, double value);
// FORMAT: a length byte and the format text's bytes as given.
void XlsWriteFormat(XlsFile &h, const QByteArray &format);
void XlsWriteFormatCount(XlsFile &h, quint16 count);
void XlsWriteCodePage(XlsFile &h, quint16 codePage);

// Attribute bytes of the cells written afterwards.
// Protection: 0x80 when hidden, plus 0x40 when locked.
void XlsSetCellProtection(XlsFile &h, bool hidden, bool locked);
// Font and format: font index * 64 + format index.
void XlsSetCellFontFormat(XlsFile &h, int fontIndex, int formatIndex);
// Style: the alignment, plus 0x80 shaded, 0x40 bottom, 0x20 top, 0x10 right
// and 0x08 left border; each flag counts only when it is 1.
void XlsSetCellStyle(XlsFile &h, int shaded, int bottomBorder, int topBorder, int rightBorder, int leftBorder,
                     int alignment);

// Byte writers.
void XlsWriteRecordHeader(XlsFile &h, quint16 type, quint16 size);
void XlsWriteWord(XlsFile &h, quint16 value);
void XlsWriteByte(XlsFile &h, quint8 value);
void XlsWriteDouble(XlsFile &h, double value);
// The bytes of a text, without length or terminator.
void XlsWriteText(XlsFile &h, const QByteArray &bytes);
void XlsWriteBof(XlsFile &h, quint16 version, quint16 kind);
void XlsWriteEof(XlsFile &h);

// The bytes a LABEL carries for a text: GBK as every reader decodes it, a
// character without such a form written as "?", at most 255 bytes, never
// ending inside a two-byte character; a list whose items each end with ";"
// (detail weights) is cut after its last whole item.
struct XlsLabelText {
    QByteArray bytes;
    bool cut = false;
    int replaced = 0;
    QString firstReplaced;
};
XlsLabelText XlsLabel(const QString &text);
QByteArray XlsLabelBytes(const QString &text);
