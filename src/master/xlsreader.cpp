// fabricdesk-xlsreader: reads the first worksheet of a workbook (.xls) for
// the spreadsheet import and writes its cells on standard output. It reads
// the file's records itself (master/biffscan.h): what it keeps grows with
// the cells, strings and sectors the file actually holds, never with a
// count the file declares. It runs as a process of its own, started by the
// program with limits on its memory and time (master/sheetreader.cpp), so
// that whatever a damaged file still does (a crash, a loop, a runaway
// allocation) ends this process, never the program.
//
//   fabricdesk-xlsreader <file> <columns>
//
// Only the first <columns> columns are read, and only the cells that hold a
// value are written, in the order the file holds them (a cell written twice
// keeps the last). The output is UTF-8, one line each:
//   fabricdesk-cells 1
//   <row> TAB <column> TAB <kind> TAB <text>
//   ...
//   end
// Kinds: n number (TRUE and FALSE are 1 and 0), t text (an error value is
// its text, "#DIV/0!"), d date or time (as text), f formula with a number
// result, s formula with a text result, b formula with a TRUE/FALSE result
// (1/0), z formula without a stored result. In the text a backslash, tab,
// line feed and carriage return are written \\, \t, \n and \r. The last line
// "end" and exit status 0 say the whole sheet was read; a file that is not a
// readable workbook ends with status 3.
#include "master/biffscan.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kNotAWorkbook = 3;

void WriteCell(std::string &out, unsigned row, unsigned column, char kind, const char *text)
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

std::string NumberText(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The whole file, in a string of its size.
bool ReadFile(const char *path, std::string &bytes)
{
    std::FILE *f = std::fopen(path, "rb");
    if (!f)
        return false;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        if (size > 0)
            bytes.reserve(static_cast<size_t>(size));
        std::rewind(f);
    }
    char block[1 << 16];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0)
        bytes.append(block, n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const long wanted = std::strtol(argv[2], nullptr, 10);
    const unsigned columnsWanted = wanted < 1 ? 1 : wanted > 256 ? 256 : static_cast<unsigned>(wanted);

    std::string bytes;
    if (!ReadFile(argv[1], bytes))
        return kNotAWorkbook;
    std::string out = "fabricdesk-cells 1\n";
    const bool read = ReadFirstWorksheet(std::move(bytes), [&](const SheetCell &cell) {
        if (cell.column >= columnsWanted)
            return;
        switch (cell.kind) {
        case SheetCell::Number:
        case SheetCell::FormulaNumber:
            WriteCell(out, cell.row, cell.column, cell.kind, NumberText(cell.number).c_str());
            break;
        case SheetCell::FormulaBoolean:
            WriteCell(out, cell.row, cell.column, cell.kind, cell.number != 0 ? "1" : "0");
            break;
        default:
            WriteCell(out, cell.row, cell.column, cell.kind, cell.text.c_str());
        }
    });
    if (!read)
        return kNotAWorkbook;
    out += "end\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
