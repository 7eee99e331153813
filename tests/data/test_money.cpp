// Money to the fen: one rule in the program and in statements.
#include "data/connection.h"
#include "data/datamod.h"
#include "data/money.h"
#include "data/query.h"
#include "data/textforms.h"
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
    q.add(QStringLiteral("select k, sum(v) as s, typeof(sum(v)) as kind from t group by k order by k"));
    q.open();
    for (const Case &c : cases) {
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(FormatGeneral(q.number(QStringLiteral("s"))), c.total) << c.key;
        EXPECT_EQ(q.text(QStringLiteral("kind")), c.value.typeId() == QMetaType::Int ? "integer" : "real") << c.key;
        q.next();
    }
    EXPECT_TRUE(q.isNull(QStringLiteral("s")));
}
