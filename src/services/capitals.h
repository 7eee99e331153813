#pragma once
#include <QString>

// An amount in Chinese capital numerals (零壹贰叁肆伍陆柒捌玖, 拾佰仟万亿,
// 元角分, "整" when there is no 分), from its number text.
//
// The input form is the general number text of a non-negative amount:
// digits, at most one point, no sign, no exponent, at most ten integer
// digits ("" gives "整", "0" gives "元整", "12.05" gives 壹拾贰元零伍分).
// The walk is over the characters; the text is never turned into a number.
// Other text, so that the result is never silently wrong:
//  - blanks around it, a leading "+", leading zeros of the integer part and
//    an empty integer part before the point (".5") are read as the plain
//    form would write them;
//  - an exponent ("1.5E-6", "3e2") is written out in plain digits first;
//  - a leading "-" gives "负" before the capitals of the rest ("-0" and other
//    zeros give no "负");
//  - anything else (more than ten integer digits, letters, a second point,
//    a sign alone) gives the empty text.
QString AmountToCapitals(const QString &amount);
// 零 to 玖 for 0 to 9; the empty text for anything else.
QString CapitalDigit(int digit);
// The unit of an integer digit by the number of integer digits to its right:
// 元拾佰仟万拾佰仟亿拾 for 0 to 9; the empty text beyond.
QString IntegerPlaceUnit(int place);
// 角 for the first decimal, 分 for the second, the empty text from the third.
QString DecimalPlaceUnit(int place);
