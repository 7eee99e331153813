/*
 * Holds an exact decimal as a sign, a whole number in base 10^9 limbs (least significant first)
 * and a power of ten, and does arithmetic on it with no rounding. Values come in from a scaled
 * integer, from the 15 significant digits of a double, or from the text toText writes. They leave
 * as that text, as the nearest double, or rounded once to a number of places. Every constructor
 * and operation ends in trim, so neither end limb is zero and zero is the empty limb list with
 * exponent 0, which isZero, compare and rounded rely on.
 */
#include "analysis/exactdecimal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Digits = std::vector<std::uint32_t>;
// Each limb holds 9 decimal digits, so a limb times a limb plus a carry fits in 64 bits, and two
// limbs plus a carry fit in 32.
constexpr std::uint32_t kBase = 1000000000; // 10^9

// 10^0 to 10^8, indexed by the part of a shift that is smaller than a whole limb.
constexpr std::uint32_t kSmallPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// Multiplies in place by a factor below kBase; the final carry is also below kBase and becomes a
// new top limb.
void multiplySmall(Digits &d, std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t &limb : d) {
        const std::uint64_t v = static_cast<std::uint64_t>(limb) * factor + carry;
        limb = static_cast<std::uint32_t>(v % kBase);
        carry = v / kBase;
    }
    if (carry)
        d.push_back(static_cast<std::uint32_t>(carry));
}

// d x 10^k.
void scaleUp(Digits &d, int k)
{
    if (d.empty() || k <= 0)
        return;
    // Whole limbs of the shift become zero limbs inserted at the low end; e.g. k = 11 inserts one
    // limb, then multiplies by 100.
    d.insert(d.begin(), static_cast<std::size_t>(k / 9), 0);
    if (k % 9)
        multiplySmall(d, kSmallPowers[k % 9]);
}

int compare(const Digits &a, const Digits &b)
{
    // Comparing limb counts first is valid only while neither number has a zero top limb, as trim
    // and scaleUp keep them.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

void addTo(Digits &a, const Digits &b)
{
    if (a.size() < b.size())
        a.resize(b.size(), 0);
    std::uint32_t carry = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // At most 2 x (10^9 - 1) + 1, below 2^32, so the 32-bit sum cannot wrap.
        const std::uint32_t v = a[i] + (i < b.size() ? b[i] : 0) + carry;
        carry = v >= kBase;
        a[i] = carry ? v - kBase : v;
    }
    if (carry)
        a.push_back(carry);
}

// a - b, with a >= b.
void subtractFrom(Digits &a, const Digits &b)
{
    // Since a >= b, the final borrow is zero; high limbs that become zero are left for trim to
    // drop.
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::int64_t v = static_cast<std::int64_t>(a[i]) - (i < b.size() ? b[i] : 0) - borrow;
        borrow = v < 0;
        if (borrow)
            v += kBase;
        a[i] = static_cast<std::uint32_t>(v);
    }
}

// The decimal digits of a whole number, most significant first ("0" for none).
std::string decimalDigits(const Digits &d)
{
    if (d.empty())
        return "0";
    std::string out = std::to_string(d.back());
    char limb[16];
    for (std::size_t i = d.size() - 1; i-- > 0;) {
        // Lower limbs are padded to 9 digits so zeros inside the number survive; only the top limb
        // is written without padding.
        std::snprintf(limb, sizeof limb, "%09u", d[i]);
        out += limb;
    }
    return out;
}

Digits fromDecimalDigits(const std::string &digits)
{
    Digits d;
    // Cuts 9-digit chunks from the right, so the first limb pushed is the least significant and
    // only the leftmost chunk may be shorter.
    for (std::size_t end = digits.size(); end > 0;) {
        const std::size_t start = end >= 9 ? end - 9 : 0;
        d.push_back(static_cast<std::uint32_t>(std::stoul(digits.substr(start, end - start))));
        end = start;
    }
    return d;
}

} // namespace

ExactDecimal ExactDecimal::fromScaled(__int128 units, int scale)
{
    ExactDecimal x;
    x.m_negative = units < 0;
    // The magnitude is taken in unsigned arithmetic, so even the most negative __int128 is negated
    // without overflow.
    unsigned __int128 m = x.m_negative ? -static_cast<unsigned __int128>(units) : static_cast<unsigned __int128>(units);
    while (m) {
        x.m_digits.push_back(static_cast<std::uint32_t>(m % kBase));
        m /= kBase;
    }
    x.m_exponent = -scale;
    x.trim();
    return x;
}

ExactDecimal ExactDecimal::fromShown(double value)
{
    if (!std::isfinite(value) || value == 0)
        return {};
    // "d.dddddddddddddde+XX": the 15 significant digits, rounded from the
    // binary value with halves to even, as the program's number forms take
    // them.
    char text[48];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(value));
    // Reads the digit before the point and the 14 after it, skipping the point at index 1; the
    // exponent text starts after the 'e', at index 17.
    std::int64_t whole = text[0] - '0';
    for (int i = 2; i < 16; ++i)
        whole = whole * 10 + (text[i] - '0');
    int scale = 14 - std::atoi(text + 17);
    // Strips trailing zeros; e.g. 1.5 prints as 1.50000000000000e+00, giving 150000000000000 at
    // scale 14, then 15 at scale 1.
    while (whole % 10 == 0) {
        whole /= 10;
        --scale;
    }
    return fromScaled(value < 0 ? -whole : whole, scale);
}

ExactDecimal ExactDecimal::fromText(const QByteArray &text)
{
    ExactDecimal x;
    const qsizetype e = text.indexOf('e');
    QByteArray digits = e < 0 ? text : text.left(e);
    if (digits.startsWith('-')) {
        x.m_negative = true;
        digits.remove(0, 1);
    }
    // A lone "-", an empty mantissa or any non-digit gives zero, which also drops the sign set
    // above.
    if (digits.isEmpty() || !std::all_of(digits.cbegin(), digits.cend(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    x.m_digits = fromDecimalDigits(digits.toStdString());
    x.m_exponent = e < 0 ? 0 : text.mid(e + 1).toInt();
    x.trim();
    return x;
}

QByteArray ExactDecimal::toText() const
{
    if (isZero())
        return "0";
    QByteArray text = m_negative ? "-" : "";
    text += decimalDigits(m_digits).c_str();
    if (m_exponent != 0)
        text += 'e' + QByteArray::number(m_exponent);
    return text;
}

void ExactDecimal::trim()
{
    while (!m_digits.empty() && m_digits.back() == 0)
        m_digits.pop_back();
    // Whole limbs of trailing zeros go into the exponent.
    std::size_t zeros = 0;
    while (zeros < m_digits.size() && m_digits[zeros] == 0)
        ++zeros;
    if (zeros) {
        m_digits.erase(m_digits.begin(), m_digits.begin() + static_cast<std::ptrdiff_t>(zeros));
        m_exponent += static_cast<int>(9 * zeros);
    }
    if (m_digits.empty()) {
        m_negative = false;
        m_exponent = 0;
    }
}

void ExactDecimal::add(const ExactDecimal &other, bool negate)
{
    if (other.isZero())
        return;
    const bool otherNegative = other.m_negative != negate;
    if (isZero()) {
        *this = other;
        m_negative = otherNegative;
        return;
    }
    // Both sides move to the smaller exponent before the limbs are combined; e.g. 15e-1 plus 2e0
    // scales the 2 to 20, giving 35e-1.
    const int exponent = std::min(m_exponent, other.m_exponent);
    Digits theirs = other.m_digits;
    scaleUp(m_digits, m_exponent - exponent);
    scaleUp(theirs, other.m_exponent - exponent);
    m_exponent = exponent;
    if (m_negative == otherNegative) {
        addTo(m_digits, theirs);
    } else if (compare(m_digits, theirs) >= 0) {
        subtractFrom(m_digits, theirs);
    } else {
        subtractFrom(theirs, m_digits);
        m_digits = std::move(theirs);
        m_negative = otherNegative;
    }
    trim();
}

ExactDecimal &ExactDecimal::operator+=(const ExactDecimal &other)
{
    add(other, false);
    return *this;
}

ExactDecimal &ExactDecimal::operator-=(const ExactDecimal &other)
{
    add(other, true);
    return *this;
}

ExactDecimal operator*(const ExactDecimal &a, const ExactDecimal &b)
{
    ExactDecimal product;
    if (a.isZero() || b.isZero())
        return product;
    product.m_digits.assign(a.m_digits.size() + b.m_digits.size(), 0);
    for (std::size_t i = 0; i < a.m_digits.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.m_digits.size(); ++j) {
            const std::uint64_t v =
                product.m_digits[i + j] + static_cast<std::uint64_t>(a.m_digits[i]) * b.m_digits[j] + carry;
            product.m_digits[i + j] = static_cast<std::uint32_t>(v % kBase);
            carry = v / kBase;
        }
        // This limb is still zero when row i ends, because row i - 1 reached only one limb lower;
        // the carry is below kBase.
        product.m_digits[i + b.m_digits.size()] += static_cast<std::uint32_t>(carry);
    }
    product.m_negative = a.m_negative != b.m_negative;
    product.m_exponent = a.m_exponent + b.m_exponent;
    product.trim();
    return product;
}

double ExactDecimal::toDouble() const
{
    // strtod gives the double nearest to the decimal text.
    return std::strtod(toText().constData(), nullptr);
}

double ExactDecimal::rounded(int decimals) const
{
    // With no more places than decimals, the value is already exact at that precision; adding 0.0
    // turns a negative zero into positive zero.
    if (isZero() || m_exponent >= -decimals)
        return toDouble() + 0.0;
    std::string digits = decimalDigits(m_digits);
    // drop counts the digits past the kept places; e.g. 12355e-4 at 2 decimals drops 2 digits, the
    // first of them a 5, so 123 rounds up to 124, giving 1.24.
    const std::size_t drop = static_cast<std::size_t>(-decimals - m_exponent);
    if (drop > digits.size())
        return 0.0; // below a tenth of the last place kept
    // Only the first dropped digit decides. Because the digits are the magnitude, 5 or more rounds
    // away from zero for either sign.
    const bool up = digits[digits.size() - drop] >= '5';
    digits.resize(digits.size() - drop);
    if (up) {
        std::size_t i = digits.size();
        // Carries through trailing 9s; if every kept digit was 9, or none was kept, a leading 1 is
        // added, e.g. 995e-3 at 1 place becomes 10e-1.
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    if (digits.empty())
        return 0.0;
    const std::string text = (m_negative ? "-" : "") + digits + "e" + std::to_string(-decimals);
    return std::strtod(text.c_str(), nullptr) + 0.0;
}
