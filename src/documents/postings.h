#pragma once
// The postings a saved document makes outside its own lines, shared by every
// action that saves, deletes or returns a document or changes its
// settlements:
// - the stock posting of a saved document and its reversal;
// - the settlement history text `sfrq` of a document header;
// - the document balance (`yfkje` paid so far, `wfkje` still owed).
// Each function runs its statements on the data module's connection and
// joins the caller's transaction when one is open; errors are thrown
// (DbError), never shown.
#include <QString>

// Applies every saved line of the document (x_djmxb, by `djh`) to the stock
// row of its goods key: the roll weights zd1..zd8, the weight `sl` and the
// value `je` (weight × the goods' purchase price `jhdj` as it is now, 0 when
// the goods are not on file, rounded to the fen) are added times `sign`. A goods key without a
// stock row changes nothing; no stock row is created. Returns the number of
// saved lines applied.
int ApplyDocumentToStock(const QString &djh, int sign);

// Which stock columns a posting moves: all of them, the weight and value
// only (the return of a whole document), or the roll weights only (what a
// returned document still holds in the stock).
enum class StockColumns { All, WeightAndValue, Rolls };
int ApplyDocumentToStock(const QString &djh, int sign, StockColumns columns);

// The stock posting of a saved document: an outbound document ("出库单")
// takes its lines out of the stock, an inbound one puts them in.
int PostDocumentStock(const QString &djh, bool outbound);

// Undoes the stock posting of a saved document. The kind is the `djlx` of
// its first saved line and holds for all of them: "出库单" puts the lines
// back, "入库单" takes them out, any other kind (or no saved lines)
// reverses nothing. A returned document (its header's `sfth` "是") had its
// weight and value taken back by the return: only its roll weights are
// reversed then. Returns the number of saved lines applied.
int ReverseDocumentStock(const QString &djh);

// The weight ReverseDocumentStock(djh) puts back into the stock row of one
// goods key: the saved lines' weight of those goods for an outbound
// document, minus it for an inbound one, 0 for a returned document (the
// return took its weight back already), another kind or no saved lines.
double ReversedWeight(const QString &djh, const QString &spmc, const QString &xhgg);

// True when the document's header is marked returned (`sfth` "是").
bool DocumentIsReturned(const QString &djh);

// The settlement history of a document: for each of its settlements (x_hkb
// with `qkdh` = the number) in settlement-number order, the date (with the
// time only when it is not midnight), " 金额:", the amount in general number
// form and ";", joined without separators. Empty when there is none.
QString SettlementHistoryText(const QString &djh);

// Writes the settlement history text into the document's header row.
void RebuildSettlementHistory(const QString &djh);

// The sum of the document's settlements to the fen (0 when there is none).
double SettlementSum(const QString &djh);

// Recomputes the balance of the document's header from all its
// settlements: `yfkje` := their sum, `wfkje` := `zje` − that sum (both to
// the fen), and the
// history text rebuilt.
void RecomputeDocumentBalance(const QString &djh);
