#pragma once
// Money to the fen. Every money value (line amounts, commissions, totals,
// paid and owed amounts, settlements, stock values) is rounded by this one
// function where it is computed, so that what is stored, shown, summed,
// printed in figures and written in capitals always agrees. In SQL the
// connection's round(x, n) follows the same rule (see Connection).
//
// The rule: two decimals, halves away from zero, decided on the decimal
// value as the program shows it (15 significant digits), not on the binary
// one: 1.005 -> 1.01, 2.675 -> 2.68, -1.005 -> -1.01, 0.1 + 0.2 -> 0.3.
// Weights and prices are not money and keep their decimals.

// Rounds to `decimals` places (0..15) by the rule above. NaN and infinities
// come back unchanged.
double RoundDecimal(double value, int decimals);

// RoundDecimal(value, 2).
double RoundMoney(double value);

// The largest money magnitude the capitals can write: ten integer digits.
constexpr double kMoneyLimit = 9999999999.99;

// True when the value is finite and has no more than ten integer digits.
bool IsMoneyInRange(double value);

#include <QString>

// The refusal of a number the capitals cannot write (a price, weight, amount
// or paid-now amount beyond ten integer digits): empty when the value is in
// range, else "<label>“<value>”太大了：金额、单价和重量最多只能有十位整数。"
QString MoneyRangeProblem(const QString &label, double value);
