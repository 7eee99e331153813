#include "data/money.h"

#include "data/textforms.h"

#include <cmath>
#include <cstdint>

namespace {

using u128 = unsigned __int128;

constexpr std::uint64_t kPow10[] = {1ull,
                                    10ull,
                                    100ull,
                                    1000ull,
                                    10000ull,
                                    100000ull,
                                    1000000ull,
                                    10000000ull,
                                    100000000ull,
                                    1000000000ull,
                                    10000000000ull,
                                    100000000000ull,
                                    1000000000000ull,
                                    10000000000000ull,
                                    100000000000000ull,
                                    1000000000000000ull};

// 5^k for k = 0..32 (5^32 needs 75 bits).
struct Powers5 {
    u128 p[33];
    constexpr Powers5() : p()
    {
        p[0] = 1;
        for (int k = 1; k < 33; ++k)
            p[k] = p[k - 1] * 5;
    }
};
constexpr Powers5 kPow5;

// The magnitude m * 2^q times 10^k, rounded to a whole number with halves to
// the even neighbour, computed exactly: 10^k = 5^k * 2^k, so the product is
// (m * 5^k) * 2^(q + k). The caller keeps the result below 10^15.
std::uint64_t scaledDigits(std::uint64_t m, int q, int k)
{
    const u128 n = static_cast<u128>(m) * kPow5.p[k];
    const int shift = q + k;
    if (shift >= 0)
        return static_cast<std::uint64_t>(n << shift);
    const int r = -shift;
    if (r >= 128)
        return 0;
    const u128 whole = n >> r;
    const u128 rest = n & ((static_cast<u128>(1) << r) - 1);
    const u128 half = static_cast<u128>(1) << (r - 1);
    std::uint64_t digits = static_cast<std::uint64_t>(whole);
    if (rest > half || (rest == half && (digits & 1)))
        ++digits;
    return digits;
}

} // namespace

double RoundDecimal(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    if (decimals < 0)
        decimals = 0;
    if (decimals > 15)
        decimals = 15;
    // The decimal value as shown is the value to 15 significant digits:
    // D * 10^(exponent - 14) with D a 15-digit whole number, rounded from
    // the binary value with halves to even (as the C library writes it).
    const double magnitude = std::fabs(value);
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int q = binaryExponent - 53;
    int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    std::uint64_t digits = 0;
    for (;;) {
        // Digits beyond the kept places: none, or all of them below half a
        // unit of the last kept place.
        if (exponent >= 14 - decimals)
            return value;
        if (exponent < -1 - decimals)
            return 0.0;
        digits = scaledDigits(m, q, 14 - exponent);
        if (digits >= kPow10[15])
            ++exponent; // the estimate was low, or the digits round up to the next power of ten
        else if (digits < kPow10[14])
            --exponent;
        else
            break;
    }
    const int drop = 14 - exponent - decimals; // 1..15
    const std::uint64_t scale = kPow10[drop];
    std::uint64_t kept = digits / scale;
    if ((digits % scale) * 2 >= scale)
        ++kept; // halves away from zero
    // Both operands are exact, so the quotient is the double nearest to the
    // decimal value kept * 10^-decimals.
    const double rounded = static_cast<double>(kept) / static_cast<double>(kPow10[decimals]);
    return value < 0 ? -rounded : rounded;
}

double RoundMoney(double value)
{
    const double rounded = RoundDecimal(value, 2);
    return rounded == 0 ? 0.0 : rounded; // never a negative zero
}

bool IsMoneyInRange(double value)
{
    return std::isfinite(value) && std::fabs(value) < 1e10;
}

QString MoneyRangeProblem(const QString &label, double value)
{
    if (IsMoneyInRange(value))
        return QString();
    return QStringLiteral("%1“%2”太大了：金额、单价和重量最多只能有十位整数。").arg(label, FormatGeneral(value));
}
