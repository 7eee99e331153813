#include "services/capitals.h"

namespace {

// Brings text outside the general number form into it where that can be done
// exactly, working on the characters only (never through a double):
// surrounding blanks are dropped, a leading "+" is dropped, an exponent is
// written out by moving the point, leading zeros of the integer part are
// dropped (one "0" stays) and an empty integer part before a point becomes
// "0". Returns false when the text still is not digits with at most one
// point. `negative` tells whether a leading "-" stood before it.
bool normalize(QString text, QString &out, bool &negative)
{
    text = text.trimmed();
    negative = false;
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        negative = text.startsWith(QLatin1Char('-'));
        text.remove(0, 1);
    }
    if (text.isEmpty())
        return false;

    // Exponent form: mantissa digits with at most one point, then E and a
    // whole number.
    const qsizetype e = text.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    int exponent = 0;
    if (e >= 0) {
        const QString expText = text.mid(e + 1);
        bool ok = false;
        exponent = expText.toInt(&ok);
        if (!ok || expText.isEmpty() || exponent > 40 || exponent < -40)
            return false;
        text.truncate(e);
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString intPart = point < 0 ? text : text.left(point);
    QString decPart = point < 0 ? QString() : text.mid(point + 1);
    if (intPart.isEmpty() && decPart.isEmpty())
        return false;
    for (const QString *part : {&intPart, &decPart})
        for (QChar c : *part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
    if (e >= 0 && (intPart + decPart).isEmpty())
        return false;

    // Move the point by the exponent.
    if (exponent > 0) {
        const QString moved = decPart.left(exponent).leftJustified(exponent, QLatin1Char('0'));
        intPart += moved;
        decPart = decPart.mid(exponent);
    } else if (exponent < 0) {
        const int shift = -exponent;
        const QString padded = intPart.rightJustified(shift, QLatin1Char('0'));
        decPart = padded.right(shift) + decPart;
        intPart = padded.left(padded.size() - shift);
    }

    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0')))
        intPart.remove(0, 1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    out = point < 0 && e < 0 ? intPart : intPart + QLatin1Char('.') + decPart;
    return true;
}

bool allZero(const QString &digits)
{
    for (QChar c : digits)
        if (c != QLatin1Char('0') && c != QLatin1Char('.'))
            return false;
    return true;
}

// The defined walk over a text in the input form.
QString capitalsOf(const QString &amount)
{
    if (amount.isEmpty())
        return QStringLiteral("整");
    const qsizetype point = amount.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? amount : amount.left(point);
    const QString decPart = point < 0 ? QString() : amount.mid(point + 1);

    QString out;
    bool pendingZero = false;
    for (qsizetype i = 0; i < intPart.size(); ++i) {
        const int place = static_cast<int>(intPart.size() - 1 - i);
        const int digit = intPart.at(i).digitValue();
        if (digit == 0) {
            pendingZero = true;
            if (place == 4 && !out.endsWith(QStringLiteral("亿")))
                out += QStringLiteral("万");
            if (place == 8)
                out += QStringLiteral("亿");
            if (place == 0)
                out += QStringLiteral("元");
        } else {
            if (pendingZero)
                out += QStringLiteral("零");
            out += CapitalDigit(digit) + IntegerPlaceUnit(place);
            pendingZero = false;
        }
    }
    for (qsizetype i = 0; i < decPart.size(); ++i) {
        const int place = static_cast<int>(i + 1);
        const int digit = decPart.at(i).digitValue();
        if (digit == 0) {
            pendingZero = true;
        } else {
            if (pendingZero && place != 1)
                out += QStringLiteral("零");
            out += CapitalDigit(digit) + DecimalPlaceUnit(place);
            pendingZero = false;
        }
    }
    if (out.contains(QStringLiteral("分")))
        return out;
    return out + QStringLiteral("整");
}

} // namespace

QString CapitalDigit(int digit)
{
    static const char16_t capitals[] = u"零壹贰叁肆伍陆柒捌玖";
    if (digit < 0 || digit > 9)
        return QString();
    return QString(QChar(capitals[digit]));
}

QString IntegerPlaceUnit(int place)
{
    static const char16_t units[] = u"元拾佰仟万拾佰仟亿拾";
    if (place < 0 || place > 9)
        return QString();
    return QString(QChar(units[place]));
}

QString DecimalPlaceUnit(int place)
{
    if (place == 1)
        return QStringLiteral("角");
    if (place == 2)
        return QStringLiteral("分");
    return QString();
}

QString AmountToCapitals(const QString &amount)
{
    // The empty text is in the input form and gives "整".
    if (amount.isEmpty())
        return capitalsOf(amount);
    QString plain;
    bool negative = false;
    if (!normalize(amount, plain, negative))
        return QString();
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    if ((point < 0 ? plain.size() : point) > 10)
        return QString();
    const QString capitals = capitalsOf(plain);
    if (negative && !allZero(plain))
        return QStringLiteral("负") + capitals;
    return capitals;
}
