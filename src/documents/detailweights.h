#pragma once
// The detail weights of a line: the weight of each roll, kept as the text
// `mx` ("25.5;24.5;30;": each weight in general form followed by ";").
// Their number is the line's roll count and their sum its weight. The list
// is edited in the scratch table x_mxzlb, one row per roll, in iid order.
#include <QList>
#include <QString>

class Query;

// The number of empty rows offered below the loaded weights.
inline constexpr int kBlankDetailRows = 80;

// The text of a list of weights.
QString DetailWeightText(const QList<double> &weights);

// Prepares the scratch table for one editing: empties it, loads the weights
// of `mx` when `loadItems` (an empty item loads nothing, an unreadable one
// becomes a 0 row, and
// a failing insert ends the loading), and adds the empty rows.
void PrepareDetailWeights(const QString &mx, bool loadItems);

// The result of saving the list.
struct DetailWeights {
    QString mx; // the text
    int rolls = 0; // the number of weights
    double weight = 0; // their sum
};

// Saves the list: drops the empty rows and the rows holding exactly 0,
// reads the rest in iid order, then empties the scratch table.
DetailWeights SaveDetailWeights();

// Deletes one scratch row.
void DeleteDetailWeightRow(qint64 iid);

// Opens `qmxzl` (the dialog's list) on the scratch rows in iid order.
void OpenDetailWeightRows(Query &qmxzl);
