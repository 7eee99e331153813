#pragma once
// The benchmark database generator: a trader's books of a chosen size,
// written through the program's own schema (a supplied database made by
// MakeSuppliedDatabase) and following the program's rules for every row:
// document numbers, saved lines with detail and roll weights and page keys,
// headers whose balance equals their settlements, deposits and later
// receipts and payments with their settlement numbers and history texts,
// remembered prices, and stock rows equal to the postings of the saved
// documents. The same options and seed always give the same rows.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>

struct GenOptions {
    int years = 1; // of 300 working days each
    int parties = 2000; // customers and suppliers
    int goods = 5000; // goods keys (name and colour)
    int docsPerDay = 50; // on average
    std::uint64_t seed = 20240510;
    // The last working day of the books ("today" of the benchmarks).
    QDate lastDay = QDate(2025, 6, 30);
};

// The named sizes: "small" (1 year, about 120,000 lines, 2,000 parties,
// 5,000 goods) and "large" (10 years, about 1.2 million lines, 10,000
// parties, 20,000 goods). Throws AppError for another name.
GenOptions SizeOptions(const QString &size);

struct GenStats {
    qint64 documents = 0;
    qint64 lines = 0;
    qint64 settlements = 0;
    qint64 parties = 0;
    qint64 goods = 0;
    qint64 rememberedPrices = 0;
    qint64 negativeStockRows = 0;
    QDate firstDay, lastDay;
};

// What the rows depend on: the generator's own version, the program's
// schema and its mnemonic codes (a new pinyin table gives other codes). scripts/bench
// makes the databases again when this text changes.
QString GeneratorVersion();

// Makes the database at `path` (which must not exist) with the key.
// `progress` receives a line of text now and then. Throws AppError/DbError;
// a half-made file is removed.
GenStats GenerateDatabase(const QString &path, const QByteArray &key, const GenOptions &options,
                          const std::function<void(const QString &)> &progress = {});

// The working days of the books, oldest first: every day but Sundays and
// the two weeks of the spring break (25 January to 7 February), counted
// back from the last day.
std::vector<QDate> WorkingDays(const QDate &lastDay, int count);
