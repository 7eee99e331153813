#include "data/textforms.h"

#include "data/errors.h"

#include <QRegularExpression>
#include <cmath>

QString FormatGeneral(double value)
{
    if (value == 0 || std::isnan(value))
        return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e-5 && magnitude < 1e15) {
        // 15 significant digits in fixed form, then drop trailing zeros.
        const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
        const int decimals = std::max(0, 14 - exponent);
        QString text = QString::number(value, 'f', decimals);
        if (text.contains('.')) {
            while (text.endsWith('0'))
                text.chop(1);
            if (text.endsWith('.'))
                text.chop(1);
        }
        if (text == QLatin1String("-0"))
            text = QStringLiteral("0");
        return text;
    }
    // Very small or very large: mantissa and exponent ("1.5E15", "1E-6").
    QString text = QString::number(value, 'e', 14);
    const int e = text.indexOf('e');
    QString mantissa = text.left(e);
    const int exponent = text.mid(e + 1).toInt();
    if (mantissa.contains('.')) {
        while (mantissa.endsWith('0'))
            mantissa.chop(1);
        if (mantissa.endsWith('.'))
            mantissa.chop(1);
    }
    return mantissa + QStringLiteral("E") + (exponent < 0 ? QStringLiteral("-") : QString())
        + QString::number(std::abs(exponent));
}

QString FormatFixed(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    // A value that rounds to zero never shows a minus sign.
    static const QRegularExpression negativeZero(QStringLiteral("^-0(\\.0*)?$"));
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
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    return pattern.match(text).hasMatch();
}

double StrToFloat(const QString &text)
{
    if (!IsFloatText(text))
        throw ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

int StrToInt(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*[+-]?\\d+$"));
    bool ok = false;
    int value = 0;
    if (pattern.match(text).hasMatch())
        value = text.trimmed().toInt(&ok);
    if (!ok)
        throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

QDate StrToDate(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,4})-(\\d{1,2})-(\\d{1,2})\\s*$"));
    const auto match = pattern.match(text);
    QDate date;
    if (match.hasMatch()) {
        int year = match.captured(1).toInt();
        if (match.captured(1).size() <= 2)
            year += 2000;
        date = QDate(year, match.captured(2).toInt(), match.captured(3).toInt());
    }
    if (!date.isValid())
        throw ConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return date;
}

double BoxToFloat(const QString &text)
{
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
    if (dateTime.time() != QTime(0, 0))
        text += QLatin1Char(' ') + dateTime.time().toString(QStringLiteral("H:mm:ss"));
    return text;
}

QDate DateFromStored(const QString &stored)
{
    return QDate::fromString(stored.left(10), QStringLiteral("yyyy-MM-dd"));
}
