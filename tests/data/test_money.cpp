// Money to the fen: one rule in the program and in statements.
#include "data/connection.h"
#include "data/datamod.h"
#include "data/money.h"
#include "data/query.h"
#include "data/textforms.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

// Each pair is a value and what RoundMoney must give at two places; the statements test reuses
// them. 1.005 is stored just below 1.005, so rounding the binary value would give 1.00; the
// decimal rule gives 1.01. In the same way 0.1 + 0.2, stored as 0.30000000000000004, gives 0.3.
const std::pair<double, double> kMoneyCases[] = {
    {1.005, 1.01},
    {2.675, 2.68},
    {-1.005, -1.01},
    {-2.675, -2.68},
    {0.1 + 0.2, 0.3},
    {9475.125, 9475.13},
    {36718.385, 36718.39},
    {6.431000000000001, 6.43},
    {1.004999, 1.0},
    {0.004, 0},
    {-0.004, 0},
    {0.005, 0.01},
    {123456789.125, 123456789.13},
    {500, 500},
    {1e-20, 0},
    {9999999999.995, 10000000000.0},
    {229.7 * 41.25, 9475.13},
};

} // namespace

TEST(Money, RoundsOnTheDecimalValueHalvesAwayFromZero)
{
    for (const auto &[value, rounded] : kMoneyCases) {
        // A result must also never be negative zero: -0.004 rounds to 0, not -0.
        EXPECT_EQ(RoundMoney(value), rounded) << value;
        EXPECT_FALSE(std::signbit(RoundMoney(value)) && RoundMoney(value) == 0) << value;
    }
    // Halves go away from zero at any number of places: 2.5 gives 3 and -2.5 gives -3.
    EXPECT_EQ(RoundDecimal(2.5, 0), 3);
    EXPECT_EQ(RoundDecimal(-2.5, 0), -3);
    EXPECT_EQ(RoundDecimal(1.23456, 3), 1.235);
    EXPECT_TRUE(std::isinf(RoundMoney(INFINITY)));
    // The money range takes 9999999999.99 but rejects 1e10 and NaN.
    EXPECT_TRUE(IsMoneyInRange(9999999999.99));
    EXPECT_FALSE(IsMoneyInRange(1e10));
    EXPECT_FALSE(IsMoneyInRange(NAN));
}

namespace {

// Values where the decimal form and the binary value part ways, with the
// result the rule gives (written out as the double the rule yields).
struct HardCase {
    double value;
    int decimals;
    double rounded;
};
// Compared by bits against the rule's result. 0.004999999999999999 shows 0.00500000000000000 at 15
// digits and so rounds up, while 0.00499999999999999 stays below the half and gives 0. The last
// three have at least 15 significant digits before the places end, so they come back unchanged.
const HardCase kHardCases[] = {
    {9.999999999999995, 2, 10},
    {0.004999999999999999, 2, 0.01}, // 15 digits show 0.00500000000000000
    {0.00499999999999999, 2, 0},
    {0.285, 2, 0.29},
    {1.015, 2, 1.02},
    {8.675, 2, 8.68},
    {0.125, 2, 0.13}, // an exact binary half
    {-0.005, 2, -0.01},
    {123456789012.345, 2, 123456789012.35},
    {999999999999.995, 2, 1000000000000},
    {0.9999999999999999, 2, 1},
    {7.000000000000001, 2, 7},
    {1234.5678, 3, 1234.568},
    {0.5, 0, 1},
    {1.5, 0, 2},
    {-0.5, 0, -1},
    {5e-16, 15, 1e-15},
    {-5e-16, 15, -1e-15},
    {2.5e-16, 15, 0},
    {5e-324, 2, 0},
    // Fifteen significant digits and more: nothing lies beyond the places.
    {99999999999999.95, 0, 99999999999999.95},
    {1e15, 2, 1e15},
    {4503599627370495.5, 0, 4503599627370495.5},
};

// The rule as first written: the value printed to 15 significant digits,
// rounded on those digits, read back. Slow, and plainly the rule.
double RoundThroughText(double value, int decimals)
{
    // Zero, including -0, and non-finite values are returned as they are.
    if (!std::isfinite(value) || value == 0)
        return value;
    decimals = std::clamp(decimals, 0, 15);
    char buffer[40];
    // "%.14e" prints 15 significant digits, one before the point and 14 after, then the exponent.
    // For 1.005 the loop collects 100500000000000.
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    std::uint64_t digits = 0;
    const char *p = buffer;
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    // The number of collected digits that lie beyond the wanted places. For 1.005 at 2 places: 14
    // - 0 - 2 = 12.
    const long drop = 14 - std::strtol(p + 1, nullptr, 10) - decimals;
    if (drop <= 0)
        return value;
    // With more than 15 digits to drop, the whole value lies below half a unit of the last place.
    // At exactly 15 it can still round up: 5e-16 at 15 places has drop 15, keeps 0 and rounds up
    // to 1e-15.
    if (drop > 15)
        return 0.0;
    std::uint64_t scale = 1;
    for (long i = 0; i < drop; ++i)
        scale *= 10;
    std::uint64_t kept = digits / scale;
    // A remainder of at least half rounds the magnitude up, so halves go away from zero. For
    // 1.005: 100500000000000 / 10^12 is 100, the remainder 5×10^11 doubled reaches 10^12, so 101
    // is kept.
    if ((digits % scale) * 2 >= scale)
        ++kept;
    // Writes the kept digits with the places as a negative exponent ("101e-2") and parses that, so
    // the result is the double nearest the decimal. The sign is restored afterward.
    std::snprintf(buffer, sizeof buffer, "%llue-%d", static_cast<unsigned long long>(kept), decimals);
    const double magnitude = std::strtod(buffer, nullptr);
    return value < 0 ? -magnitude : magnitude;
}

// Compares bit patterns, which tells -0 from +0 where == cannot.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST(Money, HardCasesOfTheDecimalRule)
{
    for (const HardCase &c : kHardCases) {
        EXPECT_TRUE(sameBits(RoundDecimal(c.value, c.decimals), c.rounded))
            << c.value << " to " << c.decimals << " places gave " << RoundDecimal(c.value, c.decimals);
        // The negated value must give the negated result; == treats -0 and 0 as equal here.
        EXPECT_EQ(RoundDecimal(-c.value, c.decimals), -c.rounded) << -c.value;
    }
    // A negative value that rounds to nothing: RoundMoney never gives -0.
    EXPECT_FALSE(std::signbit(RoundMoney(-0.001)));
}

TEST(Money, AgreesWithTheRuleWrittenThroughText)
{
    // A fixed seed, so every run checks the same values.
    std::mt19937_64 random(20240510);
    long checked = 0;
    // A failing ASSERT returns only from this lambda, so the loop goes on to the next value.
    auto check = [&](double value, int decimals) {
        ++checked;
        const double expected = RoundThroughText(value, decimals);
        ASSERT_TRUE(sameBits(RoundDecimal(value, decimals), expected))
            << std::hexfloat << value << std::defaultfloat << " (" << value << ") to " << decimals << " places";
    };
    for (int i = 0; i < 100000; ++i) {
        const int decimals = static_cast<int>(random() % 16);
        // Any bit pattern.
        const std::uint64_t bits = random();
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        // Random bits can form NaN or infinity; only finite values are checked.
        if (std::isfinite(any))
            check(any, decimals);
        // Amounts with a few decimals, and values at and beside a half.
        const double amount = static_cast<double>(static_cast<std::int64_t>(random() % 2000000000000) - 1000000000000)
                              / std::pow(10.0, static_cast<double>(random() % 9));
        check(amount, 2);
        check(amount, decimals);
        // An integer plus 0.5, divided by 10^1 to 10^8, so it falls near a half. It is checked
        // with its negative and with the next doubles toward zero and away from it.
        const double half =
            (static_cast<double>(random() % 20000000000) + 0.5) / std::pow(10.0, static_cast<double>(random() % 8 + 1));
        for (double v : {half, -half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)})
            check(v, 2);
        // Exact binary fractions, whose decimal forms run long.
        check(std::ldexp(static_cast<double>(random() | 1), -static_cast<int>(random() % 80)), decimals);
    }
    // Each iteration makes at least seven checks, so 100000 iterations pass this bound only if the
    // loop ran in full.
    EXPECT_GT(checked, 500000);
}

TEST(Money, StatementsRoundAsTheProgramDoes)
{
    ProgramFolder folder;
    for (const auto &[value, rounded] : kMoneyCases) {
        Query q;
        // round(:v) without places rounds to 0 places; round of null must stay null.
        q.add(QStringLiteral("select round(:v, 2) as r, round(:v) as w, round(null, 2) as n"));
        q.setParam(QStringLiteral("v"), value);
        q.open();
        EXPECT_EQ(q.number(QStringLiteral("r")), rounded) << value;
        EXPECT_EQ(q.number(QStringLiteral("w")), RoundDecimal(value, 0)) << value;
        EXPECT_TRUE(q.isNull(QStringLiteral("n")));
    }
}

// Adding 0.1 a thousand times in plain doubles drifts below 100, so the totals must come out at
// their exact decimals.
TEST(Money, StatementSumsCarryNoErrorFromAdding)
{
    ProgramFolder folder;
    folder.exec(QStringLiteral("create temp table t (k integer, v)"));
    // Many weights whose plain running total drifts off their decimals.
    struct Case {
        int key;
        QVariant value;
        int times;
        QString total;
    };
    const Case cases[] = {
        {1, 1234.7, 10000, QStringLiteral("12347000")},
        {2, 0.1, 1000, QStringLiteral("100")},
        {3, 33.3, 3333, QStringLiteral("110988.9")},
        {4, 2.35, 3333, QStringLiteral("7832.55")},
        {5, 7, 3, QStringLiteral("21")},
    };
    for (const Case &c : cases) {
        Query insert;
        insert.add(QStringLiteral("insert into t (k, v) values (:k, :v)"));
        // Each case's inserts go in one transaction, committed before the next case.
        Transaction transaction(DemoDM->democnn);
        for (int i = 0; i < c.times; ++i) {
            insert.setParam(QStringLiteral("k"), c.key);
            insert.setParam(QStringLiteral("v"), c.value);
            insert.execSQL();
        }
        transaction.commit();
    }
    folder.exec(QStringLiteral("insert into t (k, v) values (6, null)"));
    Query q;
    // The rows come out ordered by k, in the order of cases. The row for k = 6, which holds only a
    // null, comes last.
    q.add(QStringLiteral("select k, sum(v) as s, typeof(sum(v)) as kind from t group by k order by k"));
    q.open();
    for (const Case &c : cases) {
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(FormatGeneral(q.number(QStringLiteral("s"))), c.total) << c.key;
        // Integer values must sum to an integer; the others sum to a real.
        EXPECT_EQ(q.text(QStringLiteral("kind")), c.value.typeId() == QMetaType::Int ? "integer" : "real") << c.key;
        q.next();
    }
    // After the loop the query stands on k = 6, whose sum over only a null is null.
    EXPECT_TRUE(q.isNull(QStringLiteral("s")));
}
