#pragma once
// The workbook stream of a compound file, the container BIFF5 and BIFF8
// workbooks are stored in: a header, sectors chained through an allocation
// table (whose own sectors the header lists, the rest in a chain of
// extension sectors), a directory, and a mini stream of 64-byte sectors for
// small streams.
//
// Plain C++ without Qt: it runs inside the workbook reader's own process
// (src/master/xlsreader.cpp) and in the tests. The bytes are untrusted:
// every count the header or the directory declares is only an upper bound,
// what is kept grows with the sectors actually read, a chain that visits a
// sector twice or leaves the file is damage, and so is a stream whose chain
// ends before its declared size.
#include <optional>
#include <string>

// The "Workbook" stream (or, in BIFF5 files, "Book") of the compound file
// `file`; the bytes themselves when they are not a compound file (the
// worksheet files of BIFF2 to BIFF4 are bare record streams). Nothing when
// the compound file is damaged or holds no workbook stream.
std::optional<std::string> WorkbookStream(std::string file);
