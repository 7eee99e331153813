#pragma once
// Sales profit: the saved outbound lines that pass the filters, per goods
// (name, colour, unit): weight sl2, sales amount je2 and commission expr1008
// (each to the fen), and profit llje = sum((price - purchase price) x
// weight) - sum(commission), each the exact sum over the group's lines of
// whatever decimals (analysis/salessums.h): the grid shows the profit
// rounded to a whole number, once. Reserved to the administrator (the page
// asks the session).
#include <QString>

class Query;

// The filters as typed: goods is the start of the goods name or mnemonic
// code, party and salesperson match whole, the dates are inclusive; an empty
// box sets no limit.
struct ProfitFilter {
    QString goods, party, from, to, salesperson;
};

struct ProfitTotals {
    double amount = 0, commission = 0, profit = 0; // each rounded to the fen
};

// "您不是001操作员不能使用本功能！"
QString ProfitRefusalMessage();
// "提示:只有001操作员能查利润！"
QString ProfitHintText();

// Closes `list`, converts the dates (ConvertError leaves the list closed),
// then lists the goods groups on `list` in Chinese order (with the column
// sums, the groups' exact sums) and returns the totals over them, taken
// from the same rows and rounded once, at the end.
// Whole months come from the sales summaries and the other days from the
// lines (analysis/salesperiods.h); with a party, everything from the lines.
ProfitTotals OpenProfit(Query &list, const ProfitFilter &filter);
