#pragma once
// The logic of the document entry page: the lookups of parties, goods and
// manufacturers, the stock test, and the writes of the work lines
// (x_djmxlsb) with the party, manufacturer and remembered-price records that
// go with them. Everything here takes values (the boxes' texts) and returns
// results or throws; nothing touches a widget.
#include "data/errors.h"

#include <QString>
#include <QStringList>
#include <optional>

class Query;

// The kind of the document being entered (the radios rrb7 / rrb8).
enum class DocumentKind { Outbound, Inbound };

// "出库单" / "入库单": the line's djlx.
QString DocumentKindWord(DocumentKind kind);
// "客户" / "供应商": the party's bz.
QString PartyKindWord(DocumentKind kind);
// "销售单" / "进货单": the remembered price's bz.
QString PriceKindWord(DocumentKind kind);

// A failed check of the entry page. The page shows the text in a plain
// message box and the action stops; nothing has been written. (Should one
// ever escape the page, runAction shows it in the error box.)
class EntryNotice : public AppError {
public:
    using AppError::AppError;
};

// The stock test refused an outbound weight: "库存不足不能出库！". The page
// puts the focus back on the weight, its text selected.
class StockRefusal : public EntryNotice {
public:
    StockRefusal();
};

// The header boxes of the page, as typed.
struct DocumentHeader {
    QString drq; // date (Edit1), yyyy-MM-dd
    QString djh; // document number (Edit2)
    QString khmc; // party (Edit3)
    QString khdh; // phone (Edit4)
    QString khdz; // address (Edit5)
    QString jsr; // handler (ComboBox2)
    QString ywy; // salesperson (ComboBox4)
    QString ylk; // storage (ComboBox5)
    QString sgdh; // manual number (Edit75)
    DocumentKind kind = DocumentKind::Outbound;
};

// The line boxes, as typed; numbers are still text.
struct LineTexts {
    QString spmc; // goods name
    QString xhgg; // colour
    QString dw; // unit
    QString dj; // unit price
    QString sl; // weight
    QString je; // amount
    QString sccj; // manufacturer
    QString jx; // dosage form
    QString ph; // batch number
    QString zl; // quality
    QString yxrq; // expiry date, empty for none
    QString bz; // line remark
    QString zkl; // discount factor
    QString zkdj; // discounted price
    QString dgtcje; // commission per unit
    QString tcje; // line commission
    QString ts; // roll count
    QString mx; // detail weights ("25.5;24.5;")
    QString zd[10]; // roll weights 1 to 10
};

// The two options of the settings that adding a line follows.
struct EntryOptions {
    bool stockCheck = false; // str_kc is "Y": outbound weights are tested against the stock
    bool priceMemory = false; // strjydj is "Y": prices are remembered per party and goods
};
EntryOptions EntryOptionsFromSettings();

// --- Lookups. Each runs on the given query (the one a picker will show) and
// leaves it open with its rows. Typed text is always bound; "%" and "_"
// typed by the operator act as LIKE wildcards. Blanks around the typed text
// are not searched for: the lines and the save keep names without them.

// Parties of one kind whose name or mnemonic code begins with the text,
// ordered by name.
void FindParties(Query &query, const QString &typed, bool customers);
// Goods that have a stock row and whose name, mnemonic code or colour
// matches the LIKE pattern ("%text%" or "text%"), ordered by name and colour.
void FindGoodsInStock(Query &query, const QString &pattern);
// Goods on file (stock row or not) whose name, code or colour begins with
// the text.
void FindGoodsOnFile(Query &query, const QString &typed);

// A computed line amount (weight × price, or weight × commission per unit)
// as its box shows it: rounded to the fen, in the general form.
QString LineAmountText(double weight, double price);

// What a goods row chosen in the picker puts into the line boxes.
struct PickedGoods {
    QString dgtcje; // commission per unit: the goods' for outbound, "0" for inbound
    QString zkl; // discount factor: "1"
    QString xhgg, spmc, dw;
    QString dj; // sale price (outbound) or purchase price (inbound)
    QString jx;
};
PickedGoods PickedGoodsOf(const Query &goodsRow, DocumentKind kind);

// The remembered price of this party for these goods and kind; 0 when none.
// The names are looked up without the blanks around them.
double RememberedPrice(const QString &khmc, const QString &spmc, const QString &xhgg, DocumentKind kind);

// The stock weight of the goods: the stock row's sl, 0 when there is none.
double StockWeight(const QString &spmc, const QString &xhgg);

// The stock test of an outbound document (run when the stock check is on):
// the weight of one goods (name and colour, the key of its stock row) over
// all the work lines, with `weight` for a line being added (`replacing` 0)
// or for the work line `replacing` (a line being changed), must not pass
// what the stock holds for this document: the stock row's weight, plus what
// the document's own saved lines took out when it was saved before (its
// re-save puts that back first). An equal weight passes; weights are
// compared to six decimals. Throws StockRefusal. Reads only.
void CheckGoodsStock(const QString &djh, const QString &spmc, const QString &xhgg, double weight, qint64 replacing = 0);
// The same test for every goods of the work lines as they stand (the save).
void CheckWorkLinesStock(const QString &djh);

// --- Lists of the page.

// Staff names in the order they are stored (the handler and salesperson
// lists of the page).
QStringList StaffNameList();
// The distinct units of the goods table.
QStringList GoodsUnits();

// --- The work table.

// The first failed required box of adding a line, in the order the page
// checks them (date, number, party, colour, goods name); throws EntryNotice.
void CheckLineBoxes(const DocumentHeader &header, const LineTexts &line);
// Date, number and party (changing a line); throws EntryNotice.
void CheckHeaderBoxes(const DocumentHeader &header);

// Adds one work line. An empty numeric box counts as 0. A price, weight,
// amount or commission beyond ten integer digits, or an amount that takes the
// document total there, is refused (EntryNotice); the amount and the
// commission are stored rounded to the fen. Outbound lines pass the stock
// test (CheckGoodsStock) when the stock check is on.
// Every conversion is made before the first write; then the line, the party
// (created, or its phone and address replaced), a new manufacturer and the
// remembered price are written in one transaction. Returns the line's iid.
qint64 AddWorkLine(const DocumentHeader &header, const LineTexts &line, const EntryOptions &options);

// Rewrites a work line from the header and the line-edit dialog's boxes
// (salesperson, storage, manual number and purchase price keep their
// values). Every numeric box must convert (an empty one does not); nothing
// is written when one fails. An outbound line passes the stock test
// (CheckGoodsStock, in place of what it held) when the stock check is on.
void UpdateWorkLine(qint64 iid, const DocumentHeader &header, const LineTexts &line, const EntryOptions &options = {});

// Deletes one work line.
void DeleteWorkLine(qint64 iid);

// Empties the work table (a new document).
void EmptyWorkTable();

// The sums over the work lines (0 when there are none).
struct WorkTotals {
    double weight = 0; // sum(sl)
    double amount = 0; // sum(je)
    double commission = 0; // sum(tcje)
};
WorkTotals ReadWorkTotals();

// (Re)opens the entry page's work-line list on x_djmxlsb in iid order, on
// its first row.
void OpenWorkLines(Query &qsplsb);

// --- Saved documents, as the line editing needs them.

// The document number has a header row (it was saved).
bool DocumentHasHeader(const QString &djh);
// The document number has saved lines.
bool DocumentHasSavedLines(const QString &djh);

// The saved header's values the double click shows on the page.
struct SavedHeader {
    QString ywy; // salesperson
    QString yfkje; // paid so far, general form
    QString sfth; // returned
    QString zbz; // document remark
};
std::optional<SavedHeader> ReadSavedHeader(const QString &djh);
// The amount of the document's first settlement (firstxh 1), when it has one.
std::optional<double> FirstSettlementAmount(const QString &djh);
