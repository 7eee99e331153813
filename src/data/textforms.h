#pragma once
// The text forms of numbers and dates, and the conversions of typed text,
// with the messages the operator sees when a conversion fails.
#include <QDate>
#include <QDateTime>
#include <QString>

// General form: up to 15 significant digits, no trailing zeros, never an
// exponent (1e19 is written out as twenty digits, 1.5e-6 as 0.0000015).
QString FormatGeneral(double value);
// Fixed form with two decimals ("0.00").
QString Format00(double value);
// Fixed form with the given number of decimals.
QString FormatFixed(double value, int decimals);
// Rounds to the nearest whole number, halves to the even neighbour.
double RoundHalfEven(double value);

// Conversions of typed text; each throws ConvertError whose message is a
// Chinese sentence, then the platform's text on a second line:
// "“x”不是有效的数字。\n'x' is not a valid floating point value",
// "“x”不是有效的整数。\n'x' is not a valid integer value",
// "“x”不是有效的日期（应为 年-月-日）。\n'x' is not a valid date".
double StrToFloat(const QString &text);
int StrToInt(const QString &text);
QDate StrToDate(const QString &text);
// True when StrToFloat would accept the text.
bool IsFloatText(const QString &text);

// An empty (or blank) box counts as 0, anything else must convert.
double BoxToFloat(const QString &text);

// "yyyy-MM-dd".
QString DateToText(const QDate &date);
// "yyyy-MM-dd", with " H:mm:ss" only when the time is not midnight.
QString DateTimeToText(const QDateTime &dateTime);
// Reads a stored date text ("yyyy-MM-dd" with an optional time); an invalid
// QDate for anything else.
QDate DateFromStored(const QString &stored);
