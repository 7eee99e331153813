#pragma once
// Document and settlement numbers, and the numeric key filter.
#include <QObject>
#include <QString>

// "XS" + today as yyMMdd + a six-digit serial: one more than the highest
// saved number of that prefix ("000001" for the first of the day). Throws
// ConvertError when the highest stored serial is not a whole number, and
// AppError when the day's serials are used up.
QString NextOutboundDocumentNo();
// The same with "RK".
QString NextInboundDocumentNo();
// "HK" + today as yyMMdd + "001" + a five-digit serial over all settlements.
QString NextSettlementNo();

// Lets only "-", ".", digits and backspace through in a numeric box (as the
// numeric boxes define it); navigation keys, Tab, Esc and Ctrl shortcuts pass.
// Any other typed character (letters, blank, "+", ",", "/") is swallowed;
// text committed by an input method keeps only the allowed characters.
// Enter reaches the box itself (returnPressed fires, so the page's own Enter
// handling runs) but goes no further: it never presses a dialog's default
// button. The filter limits neither the count nor the place of "-" and ".":
// converting the box's text is the caller's concern.
// Install with box->installEventFilter(NumericKeyFilter::instance()); a
// page's own key filter for the same box is best installed after it (filters
// installed later run first).
class NumericKeyFilter : public QObject {
    Q_OBJECT
public:
    static NumericKeyFilter *instance();
    // The rule for one character: "-", ".", "0" to "9" and backspace (8).
    static bool allows(QChar key);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
