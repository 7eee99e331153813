#pragma once
// Saved documents as the entry page works with them after they were saved:
// deleting a whole document, returning it, and loading its saved lines back
// into the work table (browsing today's numbers and the reload from the
// detail query). Everything here takes values and returns results or
// throws; nothing touches a widget.
#include <QDate>
#include <QString>
#include <optional>

class Query;

// --- Deleting a whole document

// Deletes the document in one transaction: its settlements, its stock
// effect (the reversal of the saving rules), its saved lines and header,
// and every work line.
void DeleteWholeDocument(const QString &djh);

// --- The return of a whole document

inline constexpr const char *kAlreadyReturned = "此单已是退货单了！";
inline constexpr const char *kReturnNotSaved = "此单还没有保存，不能退货！";
inline constexpr const char *kReturnDone = "退货成功！";

// Why a document cannot be returned: the message to show, or nothing when
// it can (it has a header that is not marked returned).
std::optional<QString> ReturnRefusal(const QString &djh);

// Returns the document in one transaction: its weight and value go back
// into the stock (outbound) or out of it (inbound) at the current purchase
// price, its roll weights stay; the header and the saved lines are marked
// returned ("是"); every work line is deleted. A refused document throws
// AppError with the refusal and changes nothing.
void ReturnWholeDocument(const QString &djh);

// --- Loading saved lines into the work table

// The header values a saved or work line carries.
struct LineHeaderValues {
    QString djh, djlx, drq, khmc, khdh, khdz, jsr, sgdh, ywy, ylk, sccj, jx, ph, yxrq, zl;
};
// The values of the query's current row (dates as "yyyy-MM-dd", an empty
// text for none).
LineHeaderValues LineHeaderValuesOf(const Query &row);

// Moves an open list to the row of `iid` (the session's last clicked row),
// or to its first row when that is 0 or not in the list.
void LocateRow(Query &list, qint64 iid);
// The first work line's values; all empty when the work table is empty.
LineHeaderValues FirstWorkLineValues();

// The kind (`djlx`) of the number's first saved line; empty when it has none.
QString SavedDocumentKind(const QString &djh);

// Replaces every work line by the saved lines of the number (with all their
// columns, iid included), in one transaction.
void LoadSavedLinesIntoWork(const QString &djh);

// The number `step` serials away from `current` within today's numbers of
// the kind: the prefix ("XS" or "RK"), today as yyMMdd and the serial (the
// six characters from the ninth of `current`) plus `step`, padded to six
// digits. Throws ConvertError when that serial is not a whole number.
// Returns an empty text when the serial would be 0 or less.
QString SteppedDocumentNo(bool outbound, const QDate &today, const QString &current, int step);

// True when `number` sorts after every work line's number of its prefix
// (always so for an empty work table): the next button went past the last
// saved document of the day.
bool PastLastWorkNumber(const QString &number, const QString &prefix);

// --- Unsaved work

// True when the work table holds lines that are not a saved document as it
// stands: a line of a number never saved, a line added to, changed on or
// deleted from a reloaded document. (The page key and the returned mark
// are not compared: printing and the return change them on the saved lines
// alone.) An empty work table holds nothing to lose.
bool WorkLinesUnsaved();
