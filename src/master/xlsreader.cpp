// fabricdesk-xlsreader: reads the first worksheet of a workbook (.xls) for
// the spreadsheet import and writes its cells on standard output. It runs as
// a process of its own, started by the program with limits on its memory and
// time (master/sheetreader.cpp): whatever a damaged file does to the
// spreadsheet library (a crash, a loop, a runaway allocation) ends this
// process, never the program.
//
//   fabricdesk-xlsreader <file> <columns>
//
// Only the first <columns> columns are read, and only the cells that exist
// are written. The output is UTF-8, one line each:
//   fabricdesk-cells 1
//   <row> TAB <column> TAB <kind> TAB <text>
//   ...
//   end
// Kinds: n number, t text, d date or time (as text), f formula with a number
// result, s formula with a text result, b formula with a TRUE/FALSE result
// (1/0), z formula without a stored result. In the text a backslash, tab,
// line feed and carriage return are written \\, \t, \n and \r. The last line
// "end" and exit status 0 say the whole sheet was read; a file that is not a
// readable workbook ends with status 3.
#include "master/biffscan.h"

#include <cstdio>
#include <cstdlib>
#include <freexl.h>
#include <string>
#include <vector>

namespace {

constexpr int kNotAWorkbook = 3;

void writeCell(std::string &out, unsigned row, unsigned column, char kind, const char *text)
{
    out += std::to_string(row);
    out += '\t';
    out += std::to_string(column);
    out += '\t';
    out += kind;
    out += '\t';
    for (const char *p = text; p && *p; ++p) {
        switch (*p) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += *p;
        }
    }
    out += '\n';
    // Written in blocks: a long sheet never sits whole in memory here.
    if (out.size() >= 1 << 16) {
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
    }
}

std::string numberText(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The whole file (the formula results are read from its bytes).
bool readFile(const char *path, std::string &bytes)
{
    std::FILE *f = std::fopen(path, "rb");
    if (!f)
        return false;
    char block[1 << 16];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0)
        bytes.append(block, n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

struct Workbook {
    const void *handle = nullptr;
    ~Workbook()
    {
        if (handle)
            freexl_close(handle);
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const long wanted = std::strtol(argv[2], nullptr, 10);
    const unsigned columnsWanted = wanted < 1 ? 1 : wanted > 256 ? 256 : static_cast<unsigned>(wanted);

    Workbook book;
    // freexl_open can report success without a handle.
    if (freexl_open(argv[1], &book.handle) != FREEXL_OK || !book.handle)
        return kNotAWorkbook;
    std::string out = "fabricdesk-cells 1\n";
    // A worksheet file of the oldest formats that holds no cell reports no
    // sheet at all: that is an empty sheet.
    unsigned int version = 0, sheets = 0;
    if (freexl_get_info(book.handle, FREEXL_BIFF_VERSION, &version) == FREEXL_OK && version <= FREEXL_BIFF_VER_4
        && freexl_get_info(book.handle, FREEXL_BIFF_SHEET_COUNT, &sheets) == FREEXL_OK && sheets == 0) {
        out += "end\n";
        std::fwrite(out.data(), 1, out.size(), stdout);
        return 0;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(book.handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(book.handle, &rows, &columns) != FREEXL_OK)
        return kNotAWorkbook;
    const unsigned read = columns < columnsWanted ? columns : columnsWanted;

    // The cells the library gives; formula cells it passes over come after.
    std::vector<bool> present(static_cast<size_t>(rows) * read, false);
    for (unsigned r = 0; r < rows; ++r) {
        for (unsigned c = 0; c < read; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(book.handle, r, static_cast<unsigned short>(c), &v) != FREEXL_OK)
                return kNotAWorkbook;
            switch (v.type) {
            case FREEXL_CELL_INT:
                writeCell(out, r, c, 'n', std::to_string(v.value.int_value).c_str());
                break;
            case FREEXL_CELL_DOUBLE:
                writeCell(out, r, c, 'n', numberText(v.value.double_value).c_str());
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                writeCell(out, r, c, 't', v.value.text_value);
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                writeCell(out, r, c, 'd', v.value.text_value);
                break;
            default:
                continue;
            }
            present[static_cast<size_t>(r) * read + c] = true;
        }
    }

    std::string bytes;
    if (!readFile(argv[1], bytes))
        return kNotAWorkbook;
    // The library sizes a sheet by the cells it knows, so a formula may lie
    // past the rows and columns it reported.
    std::vector<bool> formulaSeen;
    for (const FormulaCell &cell : ScanFormulaCells(bytes)) {
        if (cell.column >= columnsWanted)
            continue;
        const size_t at = static_cast<size_t>(cell.row) * columnsWanted + cell.column;
        if ((cell.row < rows && cell.column < read && present[static_cast<size_t>(cell.row) * read + cell.column])
            || (at < formulaSeen.size() && formulaSeen[at]))
            continue;
        if (at >= formulaSeen.size())
            formulaSeen.resize(at + 1, false);
        formulaSeen[at] = true;
        switch (cell.kind) {
        case FormulaCell::Number:
            writeCell(out, cell.row, cell.column, 'f', numberText(cell.number).c_str());
            break;
        case FormulaCell::Text:
            writeCell(out, cell.row, cell.column, 's', cell.text.c_str());
            break;
        case FormulaCell::Boolean:
            writeCell(out, cell.row, cell.column, 'b', cell.number != 0 ? "1" : "0");
            break;
        case FormulaCell::NoValue:
            writeCell(out, cell.row, cell.column, 'z', "");
            break;
        }
    }
    out += "end\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
