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
// numeric boxes define it); navigation keys, Tab and Ctrl shortcuts pass.
// Install with box->installEventFilter(NumericKeyFilter::instance()).
class NumericKeyFilter : public QObject {
    Q_OBJECT
public:
    static NumericKeyFilter *instance();
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
