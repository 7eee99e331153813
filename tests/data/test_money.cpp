// Money to the fen: one rule in the program and in statements.
#include "data/money.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace {

const std::pair<double, double> kMoneyCases[] = {
    {1.005, 1.01},      {2.675, 2.68},       {-1.005, -1.01},  {-2.675, -2.68},  {0.1 + 0.2, 0.3},
    {9475.125, 9475.13}, {36718.385, 36718.39}, {6.431000000000001, 6.43}, {1.004999, 1.0}, {0.004, 0},
    {-0.004, 0},        {0.005, 0.01},       {123456789.125, 123456789.13}, {500, 500}, {1e-20, 0},
    {9999999999.995, 10000000000.0}, {229.7 * 41.25, 9475.13},
};

} // namespace

TEST(Money, RoundsOnTheDecimalValueHalvesAwayFromZero)
{
    for (const auto &[value, rounded] : kMoneyCases) {
        EXPECT_EQ(RoundMoney(value), rounded) << value;
        EXPECT_FALSE(std::signbit(RoundMoney(value)) && RoundMoney(value) == 0) << value;
    }
    EXPECT_EQ(RoundDecimal(2.5, 0), 3);
    EXPECT_EQ(RoundDecimal(-2.5, 0), -3);
    EXPECT_EQ(RoundDecimal(1.23456, 3), 1.235);
    EXPECT_TRUE(std::isinf(RoundMoney(INFINITY)));
    EXPECT_TRUE(IsMoneyInRange(9999999999.99));
    EXPECT_FALSE(IsMoneyInRange(1e10));
    EXPECT_FALSE(IsMoneyInRange(NAN));
}

TEST(Money, StatementsRoundAsTheProgramDoes)
{
    ProgramFolder folder;
    for (const auto &[value, rounded] : kMoneyCases) {
        Query q;
        q.add(QStringLiteral("select round(:v, 2) as r, round(:v) as w, round(null, 2) as n"));
        q.setParam(QStringLiteral("v"), value);
        q.open();
        EXPECT_EQ(q.number(QStringLiteral("r")), rounded) << value;
        EXPECT_EQ(q.number(QStringLiteral("w")), RoundDecimal(value, 0)) << value;
        EXPECT_TRUE(q.isNull(QStringLiteral("n")));
    }
}
