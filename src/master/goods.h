#pragma once
// Goods (x_spmcb) with their stock rows (x_jxcb): the rules behind the goods
// group of the master-data page. The goods key is name and colour together;
// the price change and the deletes of goods rows go by iid.
#include <QString>

class Query;

// The boxes of one goods row as typed (number boxes as text; an empty box
// counts as 0).
struct GoodsBoxes {
    QString spmc; // name
    QString xhgg; // colour
    QString dw; // unit
    QString dj; // sale price
    QString jhdj; // purchase price
    QString dgtcje; // commission per unit
};

// Every goods row in iid order.
void OpenAllGoods(Query &query);

// Converts the number boxes first (a box that does not convert throws
// ConvertError and nothing is written), then in one transaction replaces any
// goods and stock rows of the key with a new goods row (mnemonic code of the
// name) and an empty stock row.
void SaveGoods(const GoodsBoxes &goods);

// Deletes the stock rows of the key and the goods row, in one transaction.
void DeleteGoods(qint64 iid, const QString &spmc, const QString &xhgg);

// Converts the three boxes first, then writes the prices of one row (name,
// colour and unit are never written).
void UpdateGoodsPrices(qint64 iid, const QString &dj, const QString &jhdj, const QString &dgtcje);

// Ticks or clears the tick of every goods row in the table.
void SetAllGoodsTicks(bool ticked);

// Deletes every ticked row of the list with its stock rows, then clears all
// ticks; one transaction. Returns how many goods rows went.
int DeleteTickedGoods(const Query &list);

// The search: the name, and the colour when given, anywhere in the text.
// Returns true when a row was found.
bool SearchGoods(Query &query, const QString &name, const QString &colour);
