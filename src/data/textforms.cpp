/*
 * Turns doubles into text, either in a general form that never uses an exponent or in fixed forms,
 * and turns typed text into numbers and dates. A conversion that fails throws ConvertError with a
 * two-line message. Each parser first checks the text against a regular expression, so the pattern
 * decides which shapes are accepted and Qt's conversion then supplies the value. Dates are written
 * and read as year-month-day.
 */
#include "data/textforms.h"

#include "data/errors.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// Drops the trailing zeros of the decimals, and the point when none is left.
void dropTrailingZeros(QString &text)
{
    // Without a point the zeros are integer digits: "1200" must stay as it is.
    if (!text.contains(QLatin1Char('.')))
        return;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
}

// A failed conversion: the sentence the clerk reads, then the platform's
// text on a second line.
ConvertError conversionError(const QString &sentence, const QString &platform)
{
    return ConvertError(sentence + QLatin1Char('\n') + platform);
}

} // namespace

QString FormatGeneral(double value)
{
    // Both signs of zero and NaN come out as "0", because -0 == 0 is true.
    if (value == 0 || std::isnan(value))
        return QStringLiteral("0");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e15) {
        // Fifteen significant digits written out in full: never an exponent.
        const QString scientific = QString::number(magnitude, 'e', 14);
        const int e = scientific.indexOf(QLatin1Char('e'));
        QString digits = scientific.left(e);
        digits.remove(QLatin1Char('.'));
        const int exponent = scientific.mid(e + 1).toInt();
        // A number with exponent e has e+1 integer digits, so zeros pad the 15 digits up to that
        // count. For 1e19 the text is "1.00000000000000e+19", the digits are "100000000000000",
        // and 19+1-15 = 5 zeros make twenty digits. Since the magnitude is at least 1e15, the
        // count is at least 1.
        digits += QString(exponent + 1 - digits.size(), QLatin1Char('0'));
        return value < 0 ? QLatin1Char('-') + digits : digits;
    }
    // 15 significant digits in fixed form, then drop trailing zeros; very
    // small values too are written out ("0.0000015").
    const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    // The decimals are chosen so that 15 significant digits survive. For 1.5e-6, log10 gives
    // -5.82, the floor is -6 and the decimals are 20, so "0.00000150000000000000" trims to
    // "0.0000015". For 123.45 the decimals are 12. At exponent 14 and above the decimals are 0.
    const int decimals = std::clamp(14 - exponent, 0, 340);
    QString text = QString::number(value, 'f', decimals);
    dropTrailingZeros(text);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QString FormatFixed(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    // A value that rounds to zero never shows a minus sign.
    static const QRegularExpression negativeZero(QStringLiteral("^-0(\\.0*)?$"));
    // Matches "-0" and "-0.00" but not "-0.01": -0.004 with 2 decimals gives "-0.00", which
    // becomes "0.00".
    if (negativeZero.match(text).hasMatch())
        text.remove(0, 1);
    return text;
}

QString Format00(double value)
{
    return FormatFixed(value, 2);
}

double RoundHalfEven(double value)
{
    return std::nearbyint(value); // the default rounding mode: halves to even
}

bool IsFloatText(const QString &text)
{
    // Accepts "1.", ".5", "+2e-3" and surrounding blanks. Rejects ".", empty text, "1e" and words
    // such as "inf" or "nan".
    static const QRegularExpression pattern(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    return pattern.match(text).hasMatch();
}

double StrToFloat(const QString &text)
{
    if (!IsFloatText(text))
        throw conversionError(QStringLiteral("“%1”不是有效的数字。").arg(text),
                              QStringLiteral("'%1' is not a valid floating point value").arg(text));
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // "1e999" passes the pattern but overflows to infinity, so it is refused here as well.
    if (!ok || !std::isfinite(value))
        throw conversionError(QStringLiteral("“%1”不是有效的数字。").arg(text),
                              QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

int StrToInt(const QString &text)
{
    // Leading blanks pass but trailing ones do not. Digits beyond the int range pass the pattern
    // and fail in toInt, which leaves ok false.
    static const QRegularExpression pattern(QStringLiteral("^\\s*[+-]?\\d+$"));
    bool ok = false;
    int value = 0;
    if (pattern.match(text).hasMatch())
        value = text.trimmed().toInt(&ok);
    if (!ok)
        throw conversionError(QStringLiteral("“%1”不是有效的整数。").arg(text),
                              QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

QDate StrToDate(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,4})-(\\d{1,2})-(\\d{1,2})\\s*$"));
    const auto match = pattern.match(text);
    QDate date;
    if (match.hasMatch()) {
        int year = match.captured(1).toInt();
        // A year of one or two digits falls in the 2000s: "24-3-5" gives 2024-03-05 and "5-1-1"
        // gives 2005-01-01. A three-digit year such as "999" stays as written. An impossible day
        // like 2023-2-30 makes the QDate invalid and throws below.
        if (match.captured(1).size() <= 2)
            year += 2000;
        date = QDate(year, match.captured(2).toInt(), match.captured(3).toInt());
    }
    if (!date.isValid())
        throw conversionError(QStringLiteral("“%1”不是有效的日期（应为 年-月-日）。").arg(text),
                              QStringLiteral("'%1' is not a valid date").arg(text));
    return date;
}

double BoxToFloat(const QString &text)
{
    // Only a blank box maps to 0; text that is there but malformed still throws.
    if (text.trimmed().isEmpty())
        return 0;
    return StrToFloat(text);
}

QString DateToText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString DateTimeToText(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return QString();
    QString text = DateToText(dateTime.date());
    // A midnight time is left out, so a date-only value reads back as a plain date.
    if (dateTime.time() != QTime(0, 0))
        text += QLatin1Char(' ') + dateTime.time().toString(QStringLiteral("H:mm:ss"));
    return text;
}

QDate DateFromStored(const QString &stored)
{
    // The first ten characters are the date part of "yyyy-MM-dd HH:mm:ss", so any time is ignored.
    return QDate::fromString(stored.left(10), QStringLiteral("yyyy-MM-dd"));
}
