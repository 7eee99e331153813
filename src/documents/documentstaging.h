#pragma once
// The print staging rows of the document on the entry page. A document is
// never printed from its own tables: the preview and the print after saving
// first give the work lines their page keys (pagekeys.h), then refill the
// two staging tables the report templates read: tb_mxb, one row per work
// line, and tb_khb, one header row per printed page (per page key).
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

class Query;

// What the entry page's boxes hold when the document is printed. The entry
// page copies its boxes into this struct, calls the printing function, and
// copies back the fields that function may change (see documentprint.h).
struct EntryPageBoxes {
    QString date; // Edit1, document date "yyyy-MM-dd"
    QString number; // Edit2, document number
    QString party; // Edit3, customer or supplier
    QString phone; // Edit4
    QString address; // Edit5
    QString handler; // ComboBox2 (经手人)
    QString salesperson; // ComboBox4 (业务员)
    QString paidNow; // Edit52, received or paid now
    QString manualNo; // Edit75 (手工单号)
    QString remark; // Edit78, document remark
    QString price; // Edit8, line price box
    QString weight; // Edit9, line weight box
    QString amount; // Edit10, line amount box
    bool outbound = true; // rrb7 selected (出库单); false: rrb8 (入库单)
    QString totalWeight; // status bar sb1 panel 1
    QString totalAmount; // status bar sb1 panel 3
};

// The header values every work line carries once the document is printed
// or saved.
struct WorkLineHeader {
    QString handler, salesperson, party, phone, address, manualNo, number;
    QDate date;
};
// Writes the header values onto every work line (one statement).
void WriteHeaderOntoWorkLines(const WorkLineHeader &header);

// The document's title after the company name: 销售单 / 销售退货单 (outbound)
// or 入库单 / 入库退货单 (inbound), the return titles for a total below 0.
QString DocumentTitle(bool outbound, double total);
// An amount's capitals: AmountToCapitals of the number's general text, with
// "负" before the capitals of the absolute value when it is below 0. An
// amount the capitals cannot write (more than ten integer digits) gives
// kCapitalsOutOfRange, never an empty line.
QString SignedCapitals(double amount);
inline constexpr const char *kCapitalsOutOfRange = "（金额超出大写范围）";

// Refills tb_khb and tb_mxb from the work table (x_djmxlsb), the boxes and
// the company settings (str_gsmc, str_gsdh, str_gsdz, stryh_r, strjlz_r).
// Run after the work lines have their page keys.
//  - tb_mxb: one row per work line in iid order, every column as text.
//  - tb_khb: one row per distinct page key in page-number order, each
//    with the whole document's figures (money to the fen, the capitals
//    written from the same figure as the total): total, capitals, the
//    balance block and the roll count of the work lines' roll weights.
// The balance block: when the work lines are the saved document of the
// number as it stands (reloaded or just saved, lines unchanged), the books'
// figures (BooksBalance; none when the document has no header row),
// whatever the paid-now box shows; otherwise (a new document, or a saved one
// whose lines or header values were changed and not yet saved) what is
// typed: paid now, the total less paid now, and the party's earlier balance
// and paid amount (over its saved documents that sort before this number
// when it is saved, else over all of them).
// The total (panel 3) and the paid-now text are converted before anything is
// written (ConvertError when one does not convert), and both tables are
// emptied and refilled in one transaction: a failure leaves the previous
// rows as they were.
void FillDocumentStaging(const EntryPageBoxes &boxes);

// The pieces both prints of a document share (the entry page's print above
// and the reprint of a saved document, reprintstaging.h), so that a slip
// printed again reads as the first one did.

// Staging values by column name.
using StagingValues = std::vector<std::pair<QString, QVariant>>;
// The tb_mxb row of the current line of `lines` (work or saved lines, which
// have the same columns): every column as text, numbers in the general
// form, roll weights "" when 0, the roll count ts and the weights mx.
StagingValues StagingLine(const Query &lines);
// The roll weights of all `lines` that round (halves to even) to a whole
// number other than 0.
int RollCount(Query &lines);

// What the party owed and paid on its other documents: those that sort
// before `documentNo` when it is saved, else all of them (to the fen).
struct EarlierFigures {
    double balance = 0;
    double paid = 0;
};
EarlierFigures PartyEarlierFigures(const QString &documentNo, const QString &party, bool saved);

// The balance block of a header row.
struct BalanceFigures {
    double paid = 0; // paid on this document (ylk)
    double unpaid = 0; // still owed on it (bcje)
    EarlierFigures earlier; // qcje; with unpaid the cumulative ljje; with paid ljhkje
};
// The balance block of a saved document as the books hold it: what was paid
// on it (yfkje, the receipts and payments recorded since the save included),
// what it still owes (wfkje), and the figures of the party's (the header's
// khmc) documents numbered before it. Nothing when the document has no
// header row: its slip then carries no balance block.
std::optional<BalanceFigures> BooksBalance(const QString &djh);
// Appends the balance block (ylk, qcje, bcje, ljje, ljhkje) when there is
// one (without it those columns stay Null and the slip prints no figures
// there, not zeros), then the bank and legend texts (yhzh, jlz) and the
// roll count zps.
void AppendBalance(StagingValues &header, const std::optional<BalanceFigures> &figures, int rolls);

// Empties both staging tables and writes the lines and one header row per
// page key (the header's values with its key), in page-number order, in one
// transaction.
void ReplaceStagingRows(const std::vector<StagingValues> &lines, const StagingValues &header, QStringList pageKeys);
