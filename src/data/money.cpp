#include "data/money.h"

#include "data/textforms.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

double RoundDecimal(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    if (decimals < 0)
        decimals = 0;
    if (decimals > 15)
        decimals = 15;
    // The decimal value as shown: 15 significant digits, "d.dddddddddddddde±X".
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    char *end = nullptr;
    // Mantissa digits as one 15-digit integer D, so |value| = D * 10^(exp-14).
    std::uint64_t digits = 0;
    const char *p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    const long exponent = std::strtol(p + 1, &end, 10);
    const long drop = 14 - exponent - decimals; // digits below the kept places
    if (drop <= 0)
        return value; // no digits beyond the kept places
    if (drop > 15)
        return 0.0; // below half a unit of the last place
    std::uint64_t scale = 1;
    for (long i = 0; i < drop; ++i)
        scale *= 10;
    std::uint64_t kept = digits / scale;
    const std::uint64_t rest = digits % scale;
    if (rest * 2 >= scale)
        ++kept; // halves away from zero
    // kept * 10^-decimals, converted from its decimal text so the result is
    // the double nearest to the decimal value.
    std::snprintf(buffer, sizeof buffer, "%llue-%d", static_cast<unsigned long long>(kept), decimals);
    const double magnitude = std::strtod(buffer, nullptr);
    return value < 0 ? -magnitude : magnitude;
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
