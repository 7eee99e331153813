/*
 * Builds a BIFF2 worksheet byte by byte. Every writer goes through put, which appends to
 * XlsFile::buffer and writes the buffer to the QSaveFile once it reaches kFlushSize. XlsOpen
 * writes the header records. The cell writers use the three attribute bytes last set by the
 * XlsSetCell functions. XlsClose writes EOF, flushes the rest and commits. Label text passes
 * through XlsLabel, whose cut and replacement counts add up per column in XlsFile::losses.
 */
#include "services/xlswriter.h"

#include "data/errors.h"
#include "data/gbk.h"

#include <QDir>
#include <cstring>

namespace {

// Records are written to the file in blocks of about this size.
constexpr qsizetype kFlushSize = 256 * 1024;

// The built-in formats, in their order, with these exact bytes ("/" stands
// where the spreadsheet's own notation has a backslash).
const char *const kBuiltInFormats[] = {
    "General",
    "0",
    "0.00",
    "#,##0",
    "#,##0.00",
    R"f(/"$/"#,##0_);//(/"$/"#,##0//))f",
    R"f(/"$/"#,##0_);[Red]//(/"$/"#,##0//))f",
    R"f(/"$/"#,##0.00_);//(/"$/"#,##0.00//))f",
    R"f(/"$/"#,##0.00_);[Red]//(/"$/"#,##0.00//))f",
    "0%",
    "0.00%",
    "0.00E+00",
    "m/d/yy",
    "d//-mmm//-yy",
    "d//-mmm",
    "mmm//-yy",
    "h:mm// AM/PM",
    "h:mm:ss// AM/PM",
    "h:mm",
    "h:mm:ss",
    "m/d/yy// h:mm",
};
constexpr quint16 kBuiltInFormatCount = sizeof(kBuiltInFormats) / sizeof(kBuiltInFormats[0]);
// Holds the array at 21 entries, the count that FORMATCOUNT declares for it.
static_assert(kBuiltInFormatCount == 21);

QString nativeName(const XlsFile &h)
{
    return QDir::toNativeSeparators(h.fileName);
}

void flush(XlsFile &h)
{
    if (h.buffer.isEmpty())
        return;
    // A short write throws before the buffer is cleared, so the unwritten records stay in it.
    if (h.file.write(h.buffer) != h.buffer.size())
        throw AppError(QStringLiteral("无法写入文件“%1”。\n%2").arg(nativeName(h), h.file.errorString()));
    h.buffer.clear();
}

void put(XlsFile &h, const char *bytes, qsizetype size)
{
    h.buffer.append(bytes, size);
    // The flush comes after the append, so the buffer can pass kFlushSize by up to one put, at
    // most 254 bytes for a 255-byte text.
    if (h.buffer.size() >= kFlushSize)
        flush(h);
}

// Cuts GBK bytes to at most `limit` bytes without splitting a two-byte
// character (a lead byte is 0x81 or above; single bytes are ASCII).
QByteArray cutGbk(const QByteArray &bytes, int limit)
{
    if (bytes.size() <= limit)
        return bytes;
    int end = 0;
    while (end < bytes.size()) {
        const int width = static_cast<unsigned char>(bytes[end]) >= 0x81 ? 2 : 1;
        // Walks one character at a time, and a byte of 0x81 or more takes two. With limit 255 and
        // a lead byte at offset 254, the loop stops at 254 rather than keep half a character.
        if (end + width > limit)
            break;
        end += width;
    }
    return bytes.left(end);
}

void writeCellStart(XlsFile &h, quint16 type, quint16 size, quint16 row, quint16 column)
{
    XlsWriteRecordHeader(h, type, size);
    XlsWriteWord(h, row);
    XlsWriteWord(h, column);
    // The three attribute bytes come from the XlsSetCell calls made before this cell.
    XlsWriteByte(h, h.protection);
    XlsWriteByte(h, h.fontFormat);
    XlsWriteByte(h, h.style);
}

} // namespace

XlsLabelText XlsLabel(const QString &text)
{
    XlsLabelText label;
    // Plain ASCII is its own GBK form; most cells are, and skip the converter.
    bool ascii = true;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    // For non-ASCII text the converter reports how many characters became "?" and which one was
    // the first.
    const QByteArray whole = ascii ? text.toLatin1() : ToGbkReplacing(text, &label.replaced, &label.firstReplaced);
    label.bytes = cutGbk(whole, kXlsMaxTextBytes);
    label.cut = label.bytes.size() < whole.size();
    // A list of items each ended by ";" keeps whole items only: a weight is
    // never cut through.
    if (label.cut && whole.endsWith(';')) {
        // For example "25.5;24.5;…" cut at 255 bytes inside an item is shortened to end at the
        // last ";" still kept. If the kept bytes hold no ";", the plain cut stands.
        const qsizetype lastItem = label.bytes.lastIndexOf(';');
        if (lastItem >= 0)
            label.bytes.truncate(lastItem + 1);
    }
    return label;
}

QByteArray XlsLabelBytes(const QString &text)
{
    return XlsLabel(text).bytes;
}

XlsHandle XlsOpen(const QString &fileName)
{
    auto h = std::make_unique<XlsFile>(fileName);
    // When the folder does not let a temporary file be made beside the
    // target, the file is written in place.
    h->file.setDirectWriteFallback(true);
    if (!h->file.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("无法创建文件“%1”。\n%2").arg(nativeName(*h), h->file.errorString()));
    // Leaves room for the block size plus one more put, so the buffer does not grow before its
    // first flush.
    h->buffer.reserve(kFlushSize + 512);
    XlsWriteBof(*h, 5, 0x0010);
    XlsSetCellProtection(*h, false, false);
    XlsSetCellFontFormat(*h, 0, 0);
    XlsSetCellStyle(*h, 0, 0, 0, 0, 0, 0);
    XlsWriteCodePage(*h, kXlsGbkCodePage);
    XlsWriteFormatCount(*h, kBuiltInFormatCount);
    for (const char *format : kBuiltInFormats)
        XlsWriteFormat(*h, QByteArray(format));
    return h;
}

void XlsClose(XlsHandle &handle)
{
    // An empty handle, already closed or never opened, is ignored.
    if (!handle)
        return;
    XlsFile &h = *handle;
    XlsWriteEof(h);
    flush(h);
    if (!h.file.commit())
        throw AppError(QStringLiteral("无法保存文件“%1”。\n%2").arg(nativeName(h), h.file.errorString()));
    handle.reset();
}

void XlsWriteLabel(XlsFile &h, quint16 row, quint16 column, const QString &text)
{
    const XlsLabelText label = XlsLabel(text);
    const QByteArray &bytes = label.bytes;
    if (label.cut)
        ++h.losses.cutCells[column];
    if (label.replaced > 0) {
        // Only the first replaced character of the whole file is kept.
        if (h.losses.replacedChars.isEmpty())
            h.losses.firstReplaced = label.firstReplaced;
        h.losses.replacedChars[column] += label.replaced;
    }
    // Data size is row 2, column 2, three attribute bytes and a length byte of 1, then the text,
    // so a 255-byte text gives 263.
    writeCellStart(h, kXlsLabel, static_cast<quint16>(bytes.size() + 8), row, column);
    XlsWriteByte(h, static_cast<quint8>(bytes.size()));
    XlsWriteText(h, bytes);
}

void XlsWriteInteger(XlsFile &h, quint16 row, quint16 column, quint16 value)
{
    // 9 is 7 bytes of cell header plus the 2-byte value; NUMBER below uses 7 + 8 = 15.
    writeCellStart(h, kXlsInteger, 9, row, column);
    XlsWriteWord(h, value);
}

void XlsWriteNumber(XlsFile &h, quint16 row, quint16 column, double value)
{
    writeCellStart(h, kXlsNumber, 15, row, column);
    XlsWriteDouble(h, value);
}

void XlsWriteFormat(XlsFile &h, const QByteArray &format)
{
    // A format longer than 255 bytes is cut without splitting a two-byte character.
    const QByteArray bytes = cutGbk(format, kXlsMaxTextBytes);
    XlsWriteRecordHeader(h, kXlsFormat, static_cast<quint16>(bytes.size() + 1));
    XlsWriteByte(h, static_cast<quint8>(bytes.size()));
    XlsWriteText(h, bytes);
}

void XlsWriteFormatCount(XlsFile &h, quint16 count)
{
    XlsWriteRecordHeader(h, kXlsFormatCount, 2);
    XlsWriteWord(h, count);
}

void XlsWriteCodePage(XlsFile &h, quint16 codePage)
{
    XlsWriteRecordHeader(h, kXlsCodePage, 2);
    XlsWriteWord(h, codePage);
}

void XlsSetCellProtection(XlsFile &h, bool hidden, bool locked)
{
    h.protection = static_cast<quint8>((hidden ? 0x80 : 0) | (locked ? 0x40 : 0));
}

void XlsSetCellFontFormat(XlsFile &h, int fontIndex, int formatIndex)
{
    // Font index 1 with format 2 gives 66.
    h.fontFormat = static_cast<quint8>(fontIndex * 64 + formatIndex);
}

void XlsSetCellStyle(XlsFile &h, int shaded, int bottomBorder, int topBorder, int rightBorder, int leftBorder,
                     int alignment)
{
    int style = alignment;
    // For example, shaded with a bottom border and alignment 1 gives 0x80 + 0x40 + 1 = 0xC1; a
    // flag of 2 adds nothing.
    if (shaded == 1)
        style += 0x80;
    if (bottomBorder == 1)
        style += 0x40;
    if (topBorder == 1)
        style += 0x20;
    if (rightBorder == 1)
        style += 0x10;
    if (leftBorder == 1)
        style += 0x08;
    h.style = static_cast<quint8>(style);
}

void XlsWriteRecordHeader(XlsFile &h, quint16 type, quint16 size)
{
    XlsWriteWord(h, type);
    XlsWriteWord(h, size);
}

void XlsWriteWord(XlsFile &h, quint16 value)
{
    // Low byte first: 0x1234 is written as 0x34, 0x12.
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    put(h, bytes, 2);
}

void XlsWriteByte(XlsFile &h, quint8 value)
{
    const char byte = static_cast<char>(value);
    put(h, &byte, 1);
}

void XlsWriteDouble(XlsFile &h, double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[8];
    // The double's IEEE bits are written low byte first, whatever the host's byte order.
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    put(h, bytes, 8);
}

void XlsWriteText(XlsFile &h, const QByteArray &bytes)
{
    put(h, bytes.constData(), bytes.size());
}

void XlsWriteBof(XlsFile &h, quint16 version, quint16 kind)
{
    XlsWriteRecordHeader(h, kXlsBof, 4);
    XlsWriteWord(h, version);
    XlsWriteWord(h, kind);
}

void XlsWriteEof(XlsFile &h)
{
    XlsWriteRecordHeader(h, kXlsEof, 0);
}
