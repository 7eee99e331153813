#include "master/biffscan.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <iconv.h>

namespace {

// Little-endian reads that give 0 past the end of the bytes.
uint32_t byteAt(const std::string &b, size_t at)
{
    return at < b.size() ? static_cast<unsigned char>(b[at]) : 0;
}

uint32_t u16(const std::string &b, size_t at)
{
    return byteAt(b, at) | byteAt(b, at + 1) << 8;
}

uint32_t u32(const std::string &b, size_t at)
{
    return u16(b, at) | u16(b, at + 2) << 16;
}

bool fits(const std::string &b, size_t at, size_t size)
{
    return at <= b.size() && size <= b.size() - at;
}

// The bytes from `at` (at most `count`), empty past the end.
std::string part(const std::string &b, size_t at, size_t count)
{
    return at < b.size() ? b.substr(at, count) : std::string();
}

// --- The compound file

constexpr uint32_t kLastSpecialSector = 0xFFFFFFFA; // sector ids from here on mark ends and free sectors

struct CompoundFile {
    const std::string &file;
    size_t sectorSize = 512;
    std::vector<uint32_t> fat;

    size_t sectorOffset(uint32_t sector) const { return (static_cast<size_t>(sector) + 1) * sectorSize; }

    // The bytes of a chain of sectors of `size` bytes each, read through
    // `table` from `start`, from `source` (the file, or the mini stream).
    static std::string chain(const std::string &source, size_t base, size_t size, const std::vector<uint32_t> &table,
                             uint32_t start, size_t limit)
    {
        std::string out;
        uint32_t sector = start;
        // A chain never visits more sectors than the table has: a loop ends.
        for (size_t steps = 0; sector < kLastSpecialSector && sector < table.size() && steps <= table.size(); ++steps) {
            const size_t at = base + static_cast<size_t>(sector) * size;
            if (!fits(source, at, size) || out.size() >= limit)
                break;
            out.append(source, at, size);
            sector = table[sector];
        }
        if (out.size() > limit)
            out.resize(limit);
        return out;
    }

    std::string regularChain(uint32_t start, size_t limit) const
    {
        return chain(file, sectorSize, sectorSize, fat, start, limit);
    }
};

// Case-blind comparison of a directory entry's name with an ASCII name.
bool entryNamed(const std::string &entry, const char *name)
{
    const size_t bytes = u16(entry, 0x40);
    const size_t length = std::strlen(name);
    if (bytes != (length + 1) * 2)
        return false;
    for (size_t i = 0; i < length; ++i) {
        const uint32_t c = u16(entry, i * 2);
        const auto lower = [](uint32_t x) { return x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x; };
        if (lower(c) != lower(static_cast<unsigned char>(name[i])))
            return false;
    }
    return true;
}

// --- Text of formula results

// 8-bit text in the workbook's code page, as UTF-8 (empty when the code
// page is unknown here).
std::string fromCodePage(const std::string &bytes, uint32_t codePage)
{
    if (bytes.empty())
        return std::string();
    const std::string from = codePage == 0 || codePage == 0x8000 || codePage == 0x8001
                                 ? std::string("CP1252")
                                 : "CP" + std::to_string(codePage);
    iconv_t cd = iconv_open("UTF-8", from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string();
    std::string out(bytes.size() * 4 + 4, '\0');
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = bytes.size();
    char *outPtr = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG)
            break;
        ++in; // a byte without a character: left out
        --inLeft;
    }
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

void appendUtf8(std::string &out, uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A BIFF8 string: characters of one byte (Latin-1) or two (UTF-16).
std::string biff8Text(const std::string &data, size_t at, size_t count, bool wide)
{
    std::string out;
    if (!wide) {
        for (size_t i = 0; i < count && at + i < data.size(); ++i)
            appendUtf8(out, byteAt(data, at + i));
        return out;
    }
    for (size_t i = 0; i < count && fits(data, at + i * 2, 2); ++i) {
        uint32_t unit = u16(data, at + i * 2);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < count && fits(data, at + (i + 1) * 2, 2)) {
            const uint32_t low = u16(data, at + (i + 1) * 2);
            if (low >= 0xDC00 && low < 0xE000) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        if (unit >= 0xD800 && unit < 0xE000)
            unit = 0xFFFD;
        appendUtf8(out, unit);
    }
    return out;
}

// --- Records

constexpr uint16_t kEof = 0x000A;
constexpr uint16_t kCodePage = 0x0042;
constexpr uint16_t kBoundSheet = 0x0085;

enum class Biff { V2, V3, V4, V5, V8 };

struct Record {
    uint16_t type = 0;
    std::string data;
};

// Reads the record at `pos`; false at the end of the stream.
bool readRecord(const std::string &stream, size_t &pos, Record &record)
{
    if (!fits(stream, pos, 4))
        return false;
    record.type = static_cast<uint16_t>(u16(stream, pos));
    const size_t size = u16(stream, pos + 2);
    if (!fits(stream, pos + 4, size))
        return false;
    record.data.assign(stream, pos + 4, size);
    pos += 4 + size;
    return true;
}

// The worksheet's formula cells, from `pos` to its EOF.
void scanSheet(const std::string &stream, size_t pos, Biff biff, uint32_t codePage, std::vector<FormulaCell> &cells)
{
    const uint16_t formulaType = biff == Biff::V3 ? 0x0206 : biff == Biff::V4 ? 0x0406 : 0x0006;
    const uint16_t stringType = biff == Biff::V2 ? 0x0007 : 0x0207;
    const size_t resultAt = biff == Biff::V2 ? 7 : 6;
    Record record;
    bool textPending = false; // the last formula's text comes in the next STRING record
    while (readRecord(stream, pos, record)) {
        if (record.type == kEof)
            break;
        if (record.type == kCodePage && record.data.size() >= 2) {
            codePage = u16(record.data, 0);
        } else if (record.type == formulaType && fits(record.data, resultAt, 8)) {
            FormulaCell cell;
            cell.row = static_cast<uint16_t>(u16(record.data, 0));
            cell.column = static_cast<uint16_t>(u16(record.data, 2));
            textPending = false;
            if (u16(record.data, resultAt + 6) == 0xFFFF) {
                switch (byteAt(record.data, resultAt)) {
                case 0: // a text, in the STRING record that follows
                    cell.kind = FormulaCell::Text;
                    textPending = true;
                    break;
                case 1:
                    cell.kind = FormulaCell::Boolean;
                    cell.number = byteAt(record.data, resultAt + 2) != 0 ? 1 : 0;
                    break;
                default: // an error value, or the empty result writers leave for
                    // a formula that was never calculated
                    cell.kind = FormulaCell::NoValue;
                    break;
                }
            } else {
                double value = 0;
                uint64_t bits = 0;
                for (int i = 7; i >= 0; --i)
                    bits = bits << 8 | byteAt(record.data, resultAt + static_cast<size_t>(i));
                std::memcpy(&value, &bits, sizeof value);
                cell.kind = std::isfinite(value) ? FormulaCell::Number : FormulaCell::NoValue;
                cell.number = cell.kind == FormulaCell::Number ? value : 0;
            }
            cells.push_back(cell);
        } else if (record.type == stringType && textPending && !cells.empty()) {
            textPending = false;
            std::string &text = cells.back().text;
            if (biff == Biff::V2) {
                const size_t count = byteAt(record.data, 0);
                text = fromCodePage(part(record.data, 1, count), codePage);
            } else if (biff == Biff::V8) {
                const size_t count = u16(record.data, 0);
                text = biff8Text(record.data, 3, count, (byteAt(record.data, 2) & 1) != 0);
            } else {
                const size_t count = u16(record.data, 0);
                text = fromCodePage(part(record.data, 2, count), codePage);
            }
        } else if (textPending && record.type != 0x003C /* CONTINUE */ && record.type != 0x04BC /* SHRFMLA */
                   && record.type != 0x0221 /* ARRAY */ && record.type != 0x0236 /* TABLE */) {
            // No STRING record came: the text is not there.
            textPending = false;
            cells.back().kind = FormulaCell::NoValue;
        }
    }
    if (textPending && !cells.empty() && cells.back().text.empty())
        cells.back().kind = FormulaCell::NoValue;
}

} // namespace

std::string WorkbookStream(const std::string &file)
{
    static const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (file.size() < 8 || file.compare(0, 8, signature, 8) != 0)
        return file;
    if (file.size() < 512)
        return std::string();
    CompoundFile cf{file, 512, {}};
    const uint32_t sectorShift = u16(file, 0x1E);
    const uint32_t miniShift = u16(file, 0x20);
    if (sectorShift < 7 || sectorShift > 16 || miniShift < 2 || miniShift >= sectorShift)
        return std::string();
    cf.sectorSize = size_t(1) << sectorShift;
    const size_t miniSize = size_t(1) << miniShift;
    const size_t sectors = file.size() / cf.sectorSize;
    const uint32_t fatSectors = u32(file, 0x2C);
    const uint32_t firstDirectory = u32(file, 0x30);
    const uint32_t miniCutoff = u32(file, 0x38);
    const uint32_t firstMiniFat = u32(file, 0x3C);
    uint32_t difat = u32(file, 0x44);
    const uint32_t difatSectors = u32(file, 0x48);

    // The sectors of the allocation table: 109 in the header, the rest in a
    // chain of further sectors.
    std::vector<uint32_t> fatList;
    for (size_t i = 0; i < 109 && fatList.size() < fatSectors && fatList.size() <= sectors; ++i) {
        const uint32_t s = u32(file, 0x4C + i * 4);
        if (s >= kLastSpecialSector)
            break;
        fatList.push_back(s);
    }
    for (uint32_t n = 0; n < difatSectors && n <= sectors && difat < kLastSpecialSector; ++n) {
        const size_t at = cf.sectorOffset(difat);
        if (!fits(file, at, cf.sectorSize))
            break;
        for (size_t i = 0; i + 4 < cf.sectorSize && fatList.size() < fatSectors && fatList.size() <= sectors; i += 4) {
            const uint32_t s = u32(file, at + i);
            if (s < kLastSpecialSector)
                fatList.push_back(s);
        }
        difat = u32(file, at + cf.sectorSize - 4);
    }
    for (uint32_t s : fatList) {
        const size_t at = cf.sectorOffset(s);
        if (!fits(file, at, cf.sectorSize))
            break;
        for (size_t i = 0; i < cf.sectorSize; i += 4)
            cf.fat.push_back(u32(file, at + i));
    }
    // No table holds more entries than the file has sectors.
    if (cf.fat.size() > sectors + 1)
        cf.fat.resize(sectors + 1);

    const std::string directory = cf.regularChain(firstDirectory, file.size());
    std::string root, book;
    for (size_t at = 0; fits(directory, at, 128); at += 128) {
        const std::string entry = part(directory, at, 128);
        const uint32_t type = byteAt(entry, 0x42);
        if (type == 5 && root.empty())
            root = entry;
        else if (type == 2 && book.empty() && (entryNamed(entry, "Workbook") || entryNamed(entry, "Book")))
            book = entry;
    }
    if (book.empty())
        return std::string();
    const size_t size = std::min<size_t>(u32(book, 0x78), file.size());
    const uint32_t start = u32(book, 0x74);
    if (size >= miniCutoff)
        return cf.regularChain(start, size);
    // A small stream lies in the mini stream, in sectors of its own table.
    if (root.empty())
        return std::string();
    const std::string miniStream = cf.regularChain(u32(root, 0x74), std::min<size_t>(u32(root, 0x78), file.size()));
    const std::string miniFatBytes = cf.regularChain(firstMiniFat, file.size());
    std::vector<uint32_t> miniFat;
    for (size_t i = 0; fits(miniFatBytes, i, 4); i += 4)
        miniFat.push_back(u32(miniFatBytes, i));
    return CompoundFile::chain(miniStream, 0, miniSize, miniFat, start, size);
}

std::vector<FormulaCell> ScanFormulaCells(const std::string &file)
{
    std::vector<FormulaCell> cells;
    const std::string stream = WorkbookStream(file);
    size_t pos = 0;
    Record bof;
    if (!readRecord(stream, pos, bof))
        return cells;
    switch (bof.type) {
    case 0x0009:
        scanSheet(stream, pos, Biff::V2, 1252, cells);
        return cells;
    case 0x0209:
        scanSheet(stream, pos, Biff::V3, 1252, cells);
        return cells;
    case 0x0409:
        if (u16(bof.data, 2) == 0x0010) // a worksheet file (not a workbook of several)
            scanSheet(stream, pos, Biff::V4, 1252, cells);
        return cells;
    case 0x0809:
        break;
    default:
        return cells;
    }
    const Biff biff = u16(bof.data, 0) == 0x0600 ? Biff::V8 : Biff::V5;
    if (u16(bof.data, 2) == 0x0010) { // a single worksheet
        scanSheet(stream, pos, biff, 1252, cells);
        return cells;
    }
    // The workbook globals: the code page and where the first sheet starts.
    uint32_t codePage = 1252;
    size_t firstSheet = 0;
    bool found = false;
    Record record;
    while (readRecord(stream, pos, record) && record.type != kEof) {
        if (record.type == kCodePage && record.data.size() >= 2)
            codePage = u16(record.data, 0);
        else if (record.type == kBoundSheet && !found && record.data.size() >= 4) {
            firstSheet = u32(record.data, 0);
            found = true;
        }
    }
    if (!found || !readRecord(stream, firstSheet, bof) || bof.type != 0x0809)
        return cells;
    scanSheet(stream, firstSheet, biff, codePage, cells);
    return cells;
}
