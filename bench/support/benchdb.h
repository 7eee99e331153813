#pragma once
// The benchmarks' database: a working copy of a generated database
// (bench/data/<size>.mdb), opened the way the program opens its own (program
// folder, settings object, data module, Reconnect with the key), with the
// administrator logged in and the clock at the books' last day. Write
// benchmarks change only the copy; it is removed when another size is
// opened and at the end.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Session;
struct sqlite3;

namespace bench {

// The folder of the generated databases (bench/data).
void SetDataDir(const QString &dir);
QString DataDir();
// The generated database of a size.
QString SourcePath(const QString &size);

// The session of the benchmarks: the administrator, with every right.
Session &BenchSession();

// Opens the working copy of the size unless it is open already.
void UseDatabase(const QString &size);
// Closes the data module and removes the working copy.
void CloseDatabase();
QString CurrentSize();
// The data module's connection handle (for the floors).
sqlite3 *Handle();

// Runs the function and returns the number of statements it ran on the
// data module's connection (every one prepared, bound and stepped).
int CountStatements(const std::function<void()> &fn);

// Runs the function and returns every statement it ran on the data module's
// connection, with its values written into the text (for floors that run
// exactly the program's statements bare).
std::vector<QByteArray> RecordStatements(const std::function<void()> &fn);

// The books' last day: the clock of the benchmarks.
QDate BooksToday();

// What one database holds, for the table's heading.
struct Census {
    qint64 documents = 0, lines = 0, settlements = 0, parties = 0, goods = 0, prices = 0;
    double megabytes = 0;
    QDate firstDay, lastDay;
};
Census CensusOf(const QString &size);

struct PartyRow {
    QString khmc, khdh, khdz, pyzjh;
};
struct GoodsRow {
    QString spmc, xhgg, dw, pyzjh;
    double dj = 0, stock = 0;
};
// Rows taken evenly from the open database (the same ones on every run).
struct Samples {
    std::vector<PartyRow> customers;
    std::vector<GoodsRow> goodsInStock; // goods with at least 500 in stock
    QStringList partyTyped; // starts of party names and codes, as typed
    QStringList goodsTyped; // parts of goods names and colours, as typed
};
const Samples &CurrentSamples();

} // namespace bench
