#pragma once
// An exact decimal number of any size: a whole number times a power of ten.
// The sales figures sum lines whose prices and weights have more decimals
// than the sales summaries' units hold with it (analysis/salessums.h), so
// that a sum is the exact sum of the decimals as stored, rounded once.
#include <QByteArray>

#include <cstdint>
#include <vector>

class ExactDecimal {
public:
    ExactDecimal() = default; // 0

    // units x 10^-scale.
    static ExactDecimal fromScaled(__int128 units, int scale);
    // The decimal value of a stored number as the program shows it: its 15
    // significant digits (data/money.h decides money on the same value). A
    // value that is no finite number counts as 0.
    static ExactDecimal fromShown(double value);
    // The text toText writes ("-1234e-7"); anything else reads as 0.
    static ExactDecimal fromText(const QByteArray &text);

    // Digits and a power of ten, read back by fromText and by strtod.
    QByteArray toText() const;

    bool isZero() const { return m_digits.empty(); }
    ExactDecimal &operator+=(const ExactDecimal &other);
    ExactDecimal &operator-=(const ExactDecimal &other);
    friend ExactDecimal operator*(const ExactDecimal &a, const ExactDecimal &b);

    // The double nearest to the value.
    double toDouble() const;
    // The value rounded to `decimals` places, halves away from zero (the
    // money rule), as the double nearest to that.
    double rounded(int decimals) const;

private:
    void add(const ExactDecimal &other, bool negate);
    void trim();

    bool m_negative = false;
    // The whole number in base 10^9, least significant first; empty for 0.
    std::vector<std::uint32_t> m_digits;
    int m_exponent = 0; // the power of ten
};
