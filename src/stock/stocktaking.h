#pragma once
// Stocktaking: records of a counted quantity that set the stock to the
// count, their list, the stock items offered for a count, and the deletion
// of a record that gives its difference back to the stock.
#include <QDate>
#include <QString>

class Query;

// Opens the records (the records dialog's qpdcx) whose goods name or colour
// begins with the text, counted on or after `from` and on or before `to`
// (an empty box leaves that end open), ordered by goods name and date.
// The list is closed first, so a date that does not convert (ConvertError)
// leaves it closed.
void OpenStocktakingRecords(Query &qpdcx, const QString &text, const QString &from, const QString &to);

// Opens the stock rows whose goods name or colour matches the pattern (the
// caller adds the "%"), ordered by goods name and colour.
void OpenStockItems(Query &qdcsp, const QString &pattern);

struct StocktakingRecord {
    QString name; // Edit1
    QString colour; // Edit4
    QString unit; // Edit2
    double book = 0; // Edit5, the quantity shown when the item was picked
    double counted = 0; // Edit6
    QString remark; // Edit7
};
// Inserts the record (difference = counted − book, dated today) and sets
// the stock row's quantity to the count and its value to count × purchase
// price (0 without a goods row), in one transaction.
void AddStocktakingRecord(const StocktakingRecord &record);

// Deletes the record with that iid; when its difference is not 0, first
// gives it back to the stock row: quantity − difference, value − difference
// × the purchase price now. One transaction.
void DeleteStocktakingRecord(qint64 iid, const QString &name, const QString &colour, double difference);
