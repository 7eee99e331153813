#pragma once
// Receipts on outbound documents and payments on inbound ones (x_hkb rows),
// with the document balance and settlement history kept in step, the
// remembered summary phrases (x_zyb), and the batch settlement of ticked
// documents. Every write is one transaction: a failure leaves the database
// as it was.
#include <QString>
#include <QStringList>

class Query;

inline const QString kReceipt = QStringLiteral("应收款");
inline const QString kPayment = QStringLiteral("应付款");

// What the settlement dialog holds when "保存" is pressed (the boxes' texts).
struct SettlementInput {
    QString zddh; // settlement number drawn when the dialog opened
    QString sddh; // manual number
    QString qkdh; // document number
    QString zy; // summary phrase
    QString amount; // the amount typed
    QString date; // "yyyy-MM-dd"
    QString czy; // the operator's user number
    QString lxdh; // the document's phone
    QString khmc; // the party
    bool receivable = true;
};

// The message for a required box left empty, in the dialog's order
// (document number, party, amount); empty when all are given.
QString SettlementCheck(const SettlementInput &input);

// Converts the amount (to the fen; more than ten integer digits are
// refused) and the date, then in one transaction records the settlement,
// recomputes the document's paid and owed amounts and its history text from
// its settlements, and remembers a new summary phrase. Any amount is taken
// as typed (zero, negative, above what is owed). Throws ConvertError or
// AppError before the first write, DbError from a statement.
void RecordSettlement(const SettlementInput &input);

// Deletes the settlement(s) with this number and recomputes the balance and
// history of their document `qkdh`, in one transaction.
void DeleteSettlement(const QString &zddh, const QString &qkdh);

// The batch: for each document number in order, inside one transaction,
// reads the document as stored now; a document of the other kind or owing
// nothing is passed over; otherwise one settlement of what it owes now is
// recorded (today, "批量还款" or "批量付款") and its balance recomputed.
// Returns the number of documents settled.
int SettleDocuments(const QStringList &numbers, bool receivable, const QString &czy);

// The phrase lookup: opens `phrases` on the remembered phrases that start
// with the text, in order.
void FindPhrases(Query &phrases, const QString &typed);
// Deletes one remembered phrase.
void DeletePhrase(qint64 iid);
