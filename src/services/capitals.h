#pragma once
#include <QString>

// An amount in Chinese capital numerals (零壹贰叁肆伍陆柒捌玖, 拾佰仟万亿,
// 元角分, "整" when there is no 分), from its number text.
QString AmountToCapitals(const QString &amount);
QString CapitalDigit(int digit);
QString IntegerPlaceUnit(int place);
QString DecimalPlaceUnit(int place);
