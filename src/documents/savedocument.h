#pragma once
// Saving the document of the entry page: the lines of the work table
// x_djmxlsb become a saved document (saved lines, header row with its
// balance, stock posting, deposit settlement).
//
// The entry page reads its boxes into a SaveDocumentInput, calls
// CheckSave (which writes nothing), shows the refusal or asks the questions
// it returns, and then calls SaveDocument, which writes everything in one
// transaction: a failure at any step leaves the database as it was.
#include <QString>
#include <QStringList>

struct SaveDocumentInput {
    // The operator's rights words, one per item (the rights memo's lines).
    QStringList rights;
    // The operator's user number (the settlement's `czy`).
    QString operatorCode;
    // True for an outbound document ("出库单"), false for an inbound one.
    bool outbound = true;
    QString date; // document date, "yyyy-MM-dd"
    QString number; // document number
    QString party; // party name
    QString phone; // party phone
    QString address; // party address
    QString handler; // 经手人
    QString salesperson; // 业务员
    QString manualNo; // 手工单号
    QString remark; // 备注说明 of the document
    QString paidNow; // amount received or paid now; empty counts as 0
    // The stock check is on (str_kc "Y"): an outbound document may not take
    // more of a goods than its stock holds.
    bool stockCheck = false;
};

struct SaveCheck {
    enum class Outcome {
        Proceed, // ask `questions` (a No to any stops), then save
        SilentStop, // nothing to save: stop without a message
        Refused, // show `message` and stop
    };
    Outcome outcome = Outcome::Proceed;
    QString message;
    QStringList questions;
    double paidNow = 0; // rounded to the fen
    // False when the document's settlements stay as they are and the typed
    // paid-now amount is not recorded (one of the questions says so).
    bool paidNowRecorded = true;
};

struct SaveResult {
    QString number;
    int lines = 0;
    double totalWeight = 0;
    double total = 0;
    double paidNow = 0;
    double rollCount = 0;
    // The deposit settlement written by this save; empty when none was.
    QString depositNo;
    // What the document's settlements hold after the save (its paid amount,
    // yfkje): the paid figure a slip printed after the save shows.
    double recordedPaid = 0;
};

// True when the number already has saved lines or a header row.
bool DocumentIsSaved(const QString &number);

// The checks before a save, in their order: the right to save, work lines
// present, date, number and party given, the right to change a saved
// document when the number is saved already, the stock of an outbound
// document when the stock check is on (CheckWorkLinesStock), the paid-now
// amount (throws
// ConvertError when it is not a number; refused beyond ten integer digits,
// as is the total of the work lines); then the questions to ask (among them, for a document
// with settlements but no deposit, that a changed paid-now amount will not
// be recorded). Reads only.
SaveCheck CheckSave(const SaveDocumentInput &input);

// Saves the document, in one transaction. Runs the checks of CheckSave
// again (a refusal throws AppError with its message, nothing to save throws
// SilentAbort) but asks nothing: the caller has asked the questions. The
// stock test runs once more inside the transaction, before the first write
// (StockRefusal). Every
// typed value is converted before the first write (ConvertError). The
// document's total weight and amount are the sums of its work lines.
SaveResult SaveDocument(const SaveDocumentInput &input);

// The roll count of the work lines: the roll weights zd1..zd10 whose value
// rounded to a whole number (halves to even) is not 0.
int WorkLinesRollCount();
