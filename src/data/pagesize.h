#pragma once
// The page size of the database file. The program writes its files in
// 4 KiB pages; files made before were written in 1 KiB pages, which make
// the damage check and the long reports much slower (every page is
// decrypted and authenticated on its own). The encrypted file does not say
// which size it has, so a connection tries the current size first and then
// the old one, and a file of the old size is converted once.
#include <QByteArray>
#include <QString>
#include <functional>

struct sqlite3;

constexpr int kPageSize = 4096;
constexpr int kOldPageSize = 1024;

// On a connection whose key was just set, finds the page size its file was
// written with and sets it: the page size found, or 0 when the file reads
// with neither (a wrong key, a foreign or damaged file); the connection's
// error code and message then tell what the last try found.
// A file with a rollback journal beside it (a writer that was killed in
// the middle of a write, the earlier release's among them) is read only in
// the page size the journal was written in: SQLite rolls the journal back at
// the first read.
int SelectPageSize(sqlite3 *db);

// Writes everything the open database holds into the new file `target`, in
// the given page size and under the same key: schema, rows, autonumbers and
// the user version. The file is created owner-only and is on the disk when
// this returns. Throws DbError; a partial target is removed.
void WriteInPageSize(sqlite3 *db, const QString &target, const QByteArray &key, int pageSize = kPageSize);

// Where the file of the old page size is kept when it is converted: beside
// it, named by the moment of the conversion, for example
// "qvtDemo-升级前-20261211034000.mdb" for "qvtDemo.mdb".
QString PageSizeSafetyCopyPath(const QString &path, const QString &stamp);

// Told how far a conversion is while it runs (0 when it starts, 1 when it
// has ended, whatever its outcome), on the thread that opens the file: on
// the books of years it takes a while, and the program shows it.
void SetPageSizeConversionProgress(std::function<void(double)> progress);
