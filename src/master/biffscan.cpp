#include "master/biffscan.h"

#include "master/compoundfile.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <iconv.h>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using Bytes = std::string_view;

// Little-endian reads; the caller checks that the bytes are there.
uint32_t U8(Bytes b, size_t at)
{
    return static_cast<unsigned char>(b[at]);
}

uint32_t U16(Bytes b, size_t at)
{
    return U8(b, at) | U8(b, at + 1) << 8;
}

uint32_t U32(Bytes b, size_t at)
{
    return U16(b, at) | U16(b, at + 2) << 16;
}

double F64(Bytes b, size_t at)
{
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | U8(b, at + static_cast<size_t>(i));
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// An RK value: a number in 30 bits, an integer or the high bits of a
// double, divided by 100 when its lowest bit says so.
double RkValue(uint32_t rk)
{
    double value;
    if (rk & 2) {
        value = static_cast<double>(static_cast<int32_t>(rk) >> 2);
    } else {
        const uint64_t bits = static_cast<uint64_t>(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 1 ? value / 100 : value;
}

void AppendUtf8(std::string &out, uint32_t code)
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

// UTF-16 as UTF-8; a surrogate without its pair becomes U+FFFD.
void AppendUtf16(std::string &out, const std::u16string &units)
{
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t unit = units[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
            unit = 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00);
        else if (unit >= 0xD800 && unit < 0xE000)
            unit = 0xFFFD;
        AppendUtf8(out, unit);
    }
}

// 8-bit texts in the workbook's code page (BIFF2 to BIFF5), as UTF-8.
class CodePage {
public:
    CodePage() = default;
    CodePage(const CodePage &) = delete;
    CodePage &operator=(const CodePage &) = delete;
    ~CodePage() { close(); }

    void set(uint32_t page)
    {
        if (page != m_page) {
            close();
            m_page = page;
        }
    }

    std::string text(Bytes bytes)
    {
        std::string out;
        if (bytes.empty())
            return out;
        if (m_cd == kClosed)
            open();
        if (m_cd == kClosed) {
            for (const char c : bytes)
                AppendUtf8(out, static_cast<unsigned char>(c));
            return out;
        }
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        out.resize(bytes.size() * 4 + 4);
        char *in = const_cast<char *>(bytes.data());
        size_t inLeft = bytes.size();
        char *outPtr = out.data();
        size_t outLeft = out.size();
        while (inLeft > 0) {
            if (iconv(m_cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) || errno == E2BIG)
                break;
            ++in; // a byte without a character: left out
            --inLeft;
        }
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    static inline const iconv_t kClosed = reinterpret_cast<iconv_t>(-1);

    void open()
    {
        // 0x8000 is the Macintosh page; 0 and 0x8001 (and any page this
        // system does not know) the Windows Latin page.
        const std::string name = m_page == 0x8000 || m_page == 10000 ? std::string("MACINTOSH")
                                 : m_page == 0 || m_page == 0x8001   ? std::string("CP1252")
                                                                     : "CP" + std::to_string(m_page);
        m_cd = iconv_open("UTF-8", name.c_str());
        if (m_cd == kClosed)
            m_cd = iconv_open("UTF-8", "CP1252");
    }

    void close()
    {
        if (m_cd != kClosed)
            iconv_close(m_cd);
        m_cd = kClosed;
    }

    uint32_t m_page = 1252;
    iconv_t m_cd = kClosed;
};

// --- Records

struct Record {
    uint16_t type = 0;
    Bytes data;
};

constexpr uint16_t kEof = 0x000A;
constexpr uint16_t kContinue = 0x003C;

bool IsBof(uint16_t type)
{
    return type == 0x0009 || type == 0x0209 || type == 0x0409 || type == 0x0809;
}

// The records of a stream from a position.
class Records {
public:
    enum Next { Read, End, Damaged };
    Records(Bytes stream, size_t pos) : m_stream(stream), m_pos(pos) {}

    Next next(Record &record)
    {
        if (m_pos >= m_stream.size())
            return End;
        if (m_stream.size() - m_pos < 4)
            return Damaged;
        record.type = static_cast<uint16_t>(U16(m_stream, m_pos));
        const size_t size = U16(m_stream, m_pos + 2);
        if (m_stream.size() - m_pos - 4 < size)
            return Damaged; // runs past the end of the stream
        record.data = m_stream.substr(m_pos + 4, size);
        m_pos += 4 + size;
        return Read;
    }

    // The CONTINUE records right after the last one read, taken.
    void continues(std::vector<Bytes> &parts)
    {
        Record record;
        Records ahead = *this;
        while (ahead.next(record) == Read && record.type == kContinue) {
            parts.push_back(record.data);
            *this = ahead;
        }
    }

private:
    Bytes m_stream;
    size_t m_pos;
};

// Bytes that go on from a record into the CONTINUE records after it (the
// shared strings, a formula's long text). Characters cut by a record's end
// go on after a flag byte saying whether they take one byte or two.
class Pieces {
public:
    explicit Pieces(std::vector<Bytes> parts) : m_parts(std::move(parts)) {}

    bool atEnd()
    {
        settle();
        return m_part >= m_parts.size();
    }

    // A little-endian number of `count` (at most 4) bytes.
    bool number(size_t count, uint32_t &value)
    {
        value = 0;
        for (size_t i = 0; i < count; ++i) {
            settle();
            if (m_part >= m_parts.size())
                return false;
            value |= U8(m_parts[m_part], m_at++) << (8 * i);
        }
        return true;
    }

    bool skip(size_t count)
    {
        while (count > 0) {
            settle();
            if (m_part >= m_parts.size())
                return false;
            const size_t n = std::min(count, m_parts[m_part].size() - m_at);
            m_at += n;
            count -= n;
        }
        return true;
    }

    bool characters(size_t count, bool wide, std::u16string &out)
    {
        while (count > 0) {
            if (m_part >= m_parts.size())
                return false;
            if (m_at == m_parts[m_part].size()) {
                if (++m_part >= m_parts.size() || m_parts[m_part].empty())
                    return false;
                wide = (U8(m_parts[m_part], 0) & 1) != 0;
                m_at = 1;
                continue;
            }
            const Bytes part = m_parts[m_part];
            const size_t n = std::min(count, (part.size() - m_at) / (wide ? 2 : 1));
            if (n == 0)
                return false; // a character cut in two
            for (size_t i = 0; i < n; ++i)
                out.push_back(static_cast<char16_t>(wide ? U16(part, m_at + 2 * i) : U8(part, m_at + i)));
            m_at += n * (wide ? 2 : 1);
            count -= n;
        }
        return true;
    }

    // A BIFF8 string: its count (of `countBytes` bytes), flags, formatting
    // runs and phonetic block are read past; its characters become UTF-8.
    bool unicodeString(size_t countBytes, std::string &out)
    {
        uint32_t count = 0, flags = 0, runs = 0, phonetic = 0;
        if (!number(countBytes, count) || !number(1, flags) || ((flags & 8) && !number(2, runs))
            || ((flags & 4) && !number(4, phonetic)))
            return false;
        std::u16string units;
        if (!characters(count, (flags & 1) != 0, units) || !skip(static_cast<size_t>(runs) * 4) || !skip(phonetic))
            return false;
        AppendUtf16(out, units);
        return true;
    }

private:
    // Moves past the ends of parts with no bytes left.
    void settle()
    {
        while (m_part < m_parts.size() && m_at == m_parts[m_part].size()) {
            ++m_part;
            m_at = 0;
        }
    }

    std::vector<Bytes> m_parts;
    size_t m_part = 0;
    size_t m_at = 0;
};

const char *ErrorText(uint32_t code)
{
    switch (code) {
    case 0x00:
        return "#NULL!";
    case 0x07:
        return "#DIV/0!";
    case 0x0F:
        return "#VALUE!";
    case 0x17:
        return "#REF!";
    case 0x1D:
        return "#NAME?";
    case 0x24:
        return "#NUM!";
    default:
        return "#N/A";
    }
}

// --- The workbook

class Workbook {
public:
    Workbook(Bytes stream, const std::function<void(const SheetCell &)> &sink) : m_stream(stream), m_sink(sink) {}

    bool read()
    {
        Records records(m_stream, 0);
        Record bof;
        if (records.next(bof) != Records::Read || bof.data.size() < 4)
            return false;
        const uint32_t kind = U16(bof.data, 2);
        switch (bof.type) {
        case 0x0009:
            m_version = 2;
            return readSheet(records);
        case 0x0209:
            m_version = 3;
            return readSheet(records);
        case 0x0409:
            m_version = 4;
            return kind == 0x0010 && readSheet(records); // a workbook of several sheets is not read
        case 0x0809:
            m_version = U16(bof.data, 0) >= 0x0600 ? 8 : 5;
            break;
        default:
            return false;
        }
        if (kind == 0x0010) // a single worksheet
            return readSheet(records);
        size_t firstSheet = 0;
        if (kind != 0x0005 || !readGlobals(records, firstSheet))
            return false;
        Records sheet(m_stream, firstSheet);
        return sheet.next(bof) == Records::Read && bof.type == 0x0809 && readSheet(sheet);
    }

private:
    // The workbook globals of BIFF5 and BIFF8, to their EOF: the code page,
    // the date system, the formats, the XFs, the shared strings and where
    // the first worksheet starts.
    bool readGlobals(Records &records, size_t &firstSheet)
    {
        bool found = false;
        Record r;
        for (;;) {
            if (records.next(r) != Records::Read)
                return false;
            if (r.type == kEof)
                return found;
            if (r.type == 0x0085) { // BOUNDSHEET: the first whose kind is a worksheet
                if (r.data.size() < 6)
                    return false;
                if (!found && U8(r.data, 5) == 0) {
                    firstSheet = U32(r.data, 0);
                    found = true;
                }
            } else if (r.type == 0x00FC && m_version == 8) {
                std::vector<Bytes> parts{r.data};
                records.continues(parts);
                readSharedStrings(std::move(parts));
            } else if (!formatRecord(r)) {
                return false;
            }
        }
    }

    // The shared strings: as many as the record holds, however many it
    // declares (the declared count only bounds them).
    void readSharedStrings(std::vector<Bytes> parts)
    {
        Pieces pieces(std::move(parts));
        uint32_t total = 0, unique = 0;
        if (!pieces.number(4, total) || !pieces.number(4, unique))
            return;
        for (uint32_t i = 0; i < unique && !pieces.atEnd(); ++i) {
            const size_t start = m_pool.size();
            if (!pieces.unicodeString(2, m_pool)) {
                m_pool.resize(start);
                return;
            }
            m_strings.push_back(static_cast<uint32_t>(start));
        }
    }

    std::string sharedString(size_t index) const
    {
        const size_t end = index + 1 < m_strings.size() ? m_strings[index + 1] : m_pool.size();
        return m_pool.substr(m_strings[index], end - m_strings[index]);
    }

    // Code page, date system, formats and XFs, wherever they come (the
    // globals, or the one stream of a BIFF2 to BIFF4 worksheet). False when
    // such a record is too short.
    bool formatRecord(const Record &r)
    {
        const Bytes d = r.data;
        switch (r.type) {
        case 0x0042: // CODEPAGE
            if (d.size() < 2)
                return false;
            m_codePage.set(U16(d, 0));
            return true;
        case 0x0022: // DATEMODE
            if (d.size() < 2)
                return false;
            m_from1904 = U16(d, 0) == 1;
            return true;
        case 0x001E: // FORMAT of BIFF2 and BIFF3: counted in order
        case 0x041E: { // FORMAT of BIFF4 (counted in order) and BIFF5 and BIFF8 (numbered)
            const size_t at = r.type == 0x001E ? 0 : 2;
            std::string text;
            if (m_version == 8 && r.type == 0x041E) {
                if (d.size() < 2 || !Pieces({d.substr(2)}).unicodeString(2, text))
                    return false;
            } else {
                if (d.size() < at + 1 || d.size() < at + 1 + U8(d, at))
                    return false;
                text = m_codePage.text(d.substr(at + 1, U8(d, at)));
            }
            if (r.type == 0x041E && m_version >= 5)
                m_numbered[U16(d, 0)] = ClassifyFormat(text);
            else
                m_listed.push_back(ClassifyFormat(text));
            return true;
        }
        case 0x0243: // XF of BIFF3
        case 0x0443: // XF of BIFF4
            if (d.size() < 2)
                return false;
            m_xfFormat.push_back(static_cast<uint16_t>(U8(d, 1)));
            return true;
        case 0x00E0: // XF of BIFF5 and BIFF8
            if (d.size() < 4)
                return false;
            m_xfFormat.push_back(static_cast<uint16_t>(U16(d, 2)));
            return true;
        default:
            return true;
        }
    }

    // What a cell's format shows: the format of its XF (BIFF3 on, the XF's
    // number at 4), or the format its attributes name (BIFF2, at 5).
    FormatShows shows(Bytes cell) const { return showsOfXf(m_version == 2 ? U8(cell, 5) & 0x3F : U16(cell, 4)); }

    FormatShows showsOfXf(unsigned xf) const
    {
        const unsigned format = m_version == 2 ? xf : xf < m_xfFormat.size() ? m_xfFormat[xf] : 0;
        if (m_version < 5) {
            if (m_listed.empty())
                return BuiltInFormat(format, true);
            return format < m_listed.size() ? m_listed[format] : FormatShows::Number;
        }
        const auto own = m_numbered.find(format);
        return own != m_numbered.end() ? own->second : BuiltInFormat(format, false);
    }

    void emit(SheetCell &cell) { m_sink(cell); }

    void text(Bytes d, SheetCell::Kind kind, std::string text)
    {
        SheetCell cell;
        cell.row = static_cast<uint16_t>(U16(d, 0));
        cell.column = static_cast<uint16_t>(U16(d, 2));
        cell.kind = kind;
        cell.text = std::move(text);
        emit(cell);
    }

    // A number cell, shown as a date when its format says so.
    void number(Bytes d, uint16_t column, double value, FormatShows shows, bool formula)
    {
        SheetCell cell;
        cell.row = static_cast<uint16_t>(U16(d, 0));
        cell.column = column;
        if (DateText(value, m_from1904, shows, cell.text)) {
            cell.kind = SheetCell::Date;
        } else if (!std::isfinite(value)) {
            cell.kind = formula ? SheetCell::FormulaNoValue : SheetCell::Text;
            cell.text = formula ? "" : "#NUM!";
        } else {
            cell.kind = formula ? SheetCell::FormulaNumber : SheetCell::Number;
            cell.number = value;
        }
        emit(cell);
    }

    void number(Bytes d, double value, bool formula = false)
    {
        number(d, static_cast<uint16_t>(U16(d, 2)), value, shows(d), formula);
    }

    // A formula's cell: its stored result, or (for a text) wait for the
    // STRING record after it.
    bool formula(const Record &r)
    {
        const Bytes d = r.data;
        const size_t at = m_version == 2 ? 7 : 6; // the result's eight bytes
        if (d.size() < at + 8)
            return false;
        if (U16(d, at + 6) != 0xFFFF) {
            number(d, F64(d, at), true);
            return true;
        }
        SheetCell cell;
        cell.row = static_cast<uint16_t>(U16(d, 0));
        cell.column = static_cast<uint16_t>(U16(d, 2));
        switch (U8(d, at)) {
        case 0:
            cell.kind = SheetCell::FormulaText;
            m_pending = cell;
            return true;
        case 1:
            cell.kind = SheetCell::FormulaBoolean;
            cell.number = U8(d, at + 2) != 0 ? 1 : 0;
            break;
        default:
            // An error value, or the empty result writers leave for a
            // formula that was never calculated.
            cell.kind = SheetCell::FormulaNoValue;
            break;
        }
        emit(cell);
        return true;
    }

    // The STRING record after a formula with a text result.
    bool formulaText(const Record &r, Records &records)
    {
        const Bytes d = r.data;
        std::string &text = m_pending->text;
        if (m_version == 8) {
            std::vector<Bytes> parts{d};
            records.continues(parts);
            if (!Pieces(std::move(parts)).unicodeString(2, text))
                return false;
        } else {
            const size_t countBytes = r.type == 0x0007 ? 1 : 2;
            if (d.size() < countBytes)
                return false;
            const size_t count = countBytes == 1 ? U8(d, 0) : U16(d, 0);
            if (d.size() - countBytes < count)
                return false;
            text = m_codePage.text(d.substr(countBytes, count));
        }
        emit(*m_pending);
        m_pending.reset();
        return true;
    }

    // A cell record, or a record about formats; false when it is damaged.
    bool cellRecord(const Record &r, Records &records)
    {
        const Bytes d = r.data;
        // The record sizes below are each kind's fixed part.
        const auto fits = [&](size_t size) { return d.size() >= size; };
        switch (r.type) {
        case 0x0002: // INTEGER (BIFF2)
            if (!fits(9))
                return false;
            number(d, U16(d, 7));
            return true;
        case 0x0003: // NUMBER (BIFF2)
            if (!fits(15))
                return false;
            number(d, F64(d, 7));
            return true;
        case 0x0203: // NUMBER
            if (!fits(14))
                return false;
            number(d, F64(d, 6));
            return true;
        case 0x027E: // RK
            if (!fits(10))
                return false;
            number(d, RkValue(U32(d, 6)));
            return true;
        case 0x00BD: { // MULRK: a row of RK values, each with its XF
            if (!fits(12))
                return false;
            const uint32_t first = U16(d, 2);
            for (size_t i = 0; 4 + i * 6 + 6 <= d.size() - 2 && first + i <= 0xFFFF; ++i)
                number(d, static_cast<uint16_t>(first + i), RkValue(U32(d, 4 + i * 6 + 2)),
                       showsOfXf(U16(d, 4 + i * 6)), false);
            return true;
        }
        case 0x0004: // LABEL (BIFF2)
            if (!fits(8) || d.size() - 8 < U8(d, 7))
                return false;
            text(d, SheetCell::Text, m_codePage.text(d.substr(8, U8(d, 7))));
            return true;
        case 0x0204: // LABEL
        case 0x00D6: { // RSTRING: a text with formatting runs after it
            if (!fits(8))
                return false;
            std::string value;
            if (m_version == 8) {
                if (!Pieces({d.substr(6)}).unicodeString(2, value))
                    return false;
            } else {
                if (d.size() - 8 < U16(d, 6))
                    return false;
                value = m_codePage.text(d.substr(8, U16(d, 6)));
            }
            text(d, SheetCell::Text, std::move(value));
            return true;
        }
        case 0x00FD: // LABELSST
            if (!fits(10) || U32(d, 6) >= m_strings.size())
                return false;
            text(d, SheetCell::Text, sharedString(U32(d, 6)));
            return true;
        case 0x0005: // BOOLERR (BIFF2)
        case 0x0205: { // BOOLERR
            const size_t at = r.type == 0x0005 ? 7 : 6;
            if (!fits(at + 2))
                return false;
            if (U8(d, at + 1) != 0) {
                text(d, SheetCell::Text, ErrorText(U8(d, at)));
            } else {
                SheetCell cell;
                cell.row = static_cast<uint16_t>(U16(d, 0));
                cell.column = static_cast<uint16_t>(U16(d, 2));
                cell.number = U8(d, at) != 0 ? 1 : 0;
                emit(cell);
            }
            return true;
        }
        case 0x0006: // FORMULA (BIFF2, BIFF5, BIFF8)
        case 0x0206: // FORMULA (BIFF3)
        case 0x0406: // FORMULA (BIFF4)
            return formula(r);
        case 0x0007: // STRING (BIFF2)
        case 0x0207: // STRING
            return !m_pending || formulaText(r, records);
        default:
            return formatRecord(r);
        }
    }

    // The cells of a worksheet from `records` to its EOF; the substreams of
    // charts on the sheet are passed over.
    bool readSheet(Records &records)
    {
        int depth = 0;
        Record r;
        for (;;) {
            if (records.next(r) != Records::Read)
                return false; // the sheet ends before its EOF
            if (IsBof(r.type)) {
                ++depth;
                continue;
            }
            if (r.type == kEof && depth > 0) {
                --depth;
                continue;
            }
            if (depth > 0)
                continue;
            // A formula's text comes in the STRING record after it, perhaps
            // after the records of a shared or array formula or a table.
            const bool string = r.type == 0x0007 || r.type == 0x0207;
            if (m_pending && !string && r.type != kContinue && r.type != 0x04BC && r.type != 0x00BC && r.type != 0x0221
                && r.type != 0x0021 && r.type != 0x0236 && r.type != 0x0036) {
                m_pending->kind = SheetCell::FormulaNoValue;
                emit(*m_pending);
                m_pending.reset();
            }
            if (r.type == kEof)
                return true;
            if (!cellRecord(r, records))
                return false;
        }
    }

    Bytes m_stream;
    const std::function<void(const SheetCell &)> &m_sink;
    int m_version = 8;
    CodePage m_codePage;
    bool m_from1904 = false;
    std::vector<FormatShows> m_listed; // BIFF2 to BIFF4: the formats in the order listed
    std::unordered_map<uint32_t, FormatShows> m_numbered; // BIFF5 and BIFF8: by their numbers
    std::vector<uint16_t> m_xfFormat; // the format of each XF
    std::string m_pool; // the shared strings, one after another
    std::vector<uint32_t> m_strings; // where each starts in m_pool
    std::optional<SheetCell> m_pending; // a formula waiting for its text
};

} // namespace

bool ReadFirstWorksheet(std::string file, const std::function<void(const SheetCell &)> &cell)
{
    const std::optional<std::string> stream = WorkbookStream(std::move(file));
    return stream && Workbook(*stream, cell).read();
}
