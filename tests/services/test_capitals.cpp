// Amounts in capital numerals: every defined result, the edge cases of the
// walk, and what text outside the number form gives.
#include "services/capitals.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *input;
    const char *expected;
};

void expectAll(const std::initializer_list<Case> &cases)
{
    for (const Case &c : cases)
        EXPECT_EQ(AmountToCapitals(QString::fromUtf8(c.input)).toStdString(), std::string(c.expected))
            << "input: " << c.input;
}

} // namespace

TEST(Capitals, WorkedResults)
{
    expectAll({
        {"0", "元整"},
        {"0.5", "元伍角整"},
        {"0.05", "元零伍分"},
        {"1.2", "壹元贰角整"},
        {"10.5", "壹拾元伍角整"},
        {"12.05", "壹拾贰元零伍分"},
        {"101", "壹佰零壹元整"},
        {"1010", "壹仟零壹拾元整"},
        {"10500", "壹万零伍佰元整"},
        {"100010", "壹拾万零壹拾元整"},
        {"30000.5", "叁万元伍角整"},
        {"100000000", "壹亿元整"},
        {"100003000", "壹亿零叁仟元整"},
        {"1000000000", "壹拾亿元整"},
        {"123456789.12", "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元壹角贰分"},
        {"9876543210", "玖拾捌亿柒仟陆佰伍拾肆万叁仟贰佰壹拾元整"},
        {"1.234", "壹元贰角叁分肆"},
        {"1.205", "壹元贰角零伍整"},
    });
}

TEST(Capitals, EdgeCasesOfTheWalk)
{
    expectAll({
        {"", "整"},
        {"10003", "壹万零叁元整"}, // one 零 for a run of zeros
        {"100", "壹佰元整"}, // trailing zeros give none
        {"10.05", "壹拾元零伍分"}, // pending zero before 分 is written
        {"1.00", "壹元整"}, // zero decimals as the integer alone
        {"1.", "壹元整"},
        {"1.5", "壹元伍角整"},
        {"1000000", "壹佰万元整"},
        {"100100000", "壹亿零壹拾万元整"},
        {"1000010000", "壹拾亿零壹万元整"},
        {"9999999999.99", "玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
        {"20.01", "贰拾元零壹分"},
        {"0.1", "元壹角整"},
        {"5000.5", "伍仟元伍角整"},
    });
}

TEST(Capitals, TextOutsideTheNumberForm)
{
    expectAll({
        {"-12.5", "负壹拾贰元伍角整"}, // a sign: 负 before the capitals
        {"-0", "元整"},
        {"+3", "叁元整"},
        {" 12 ", "壹拾贰元整"},
        {"007", "柒元整"},
        {".5", "元伍角整"},
        {"1.5E3", "壹仟伍佰元整"}, // exponent written out first
        {"1e-2", "元零壹分"},
        {"-2E+1", "负贰拾元整"},
        {"12345678901", ""}, // more than ten integer digits
        {"1E15", ""},
        {"1.2.3", ""},
        {"12a", ""},
        {"abc", ""},
        {"-", ""},
        {".", ""},
        {"1e", ""},
    });
}

TEST(Capitals, Lookups)
{
    EXPECT_EQ(CapitalDigit(0), QStringLiteral("零"));
    EXPECT_EQ(CapitalDigit(9), QStringLiteral("玖"));
    EXPECT_EQ(CapitalDigit(10), QString());
    EXPECT_EQ(IntegerPlaceUnit(4), QStringLiteral("万"));
    EXPECT_EQ(IntegerPlaceUnit(8), QStringLiteral("亿"));
    EXPECT_EQ(IntegerPlaceUnit(9), QStringLiteral("拾"));
    EXPECT_EQ(IntegerPlaceUnit(10), QString());
    EXPECT_EQ(DecimalPlaceUnit(1), QStringLiteral("角"));
    EXPECT_EQ(DecimalPlaceUnit(2), QStringLiteral("分"));
    EXPECT_EQ(DecimalPlaceUnit(3), QString());
}
