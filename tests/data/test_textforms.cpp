// Text forms of numbers and dates, and the conversion messages.
#include "data/errors.h"
#include "data/textforms.h"

#include <gtest/gtest.h>

TEST(TextForms, GeneralFormat)
{
    // Each case pairs a double with the text FormatGeneral must give; 0.1 + 0.2 is not exactly 0.3
    // in binary, yet the expected text is "0.3", so the output is cut to fewer significant digits
    // than a double holds.
    const std::pair<double, const char *> cases[] = {
        {0, "0"},
        {1520, "1520"},
        {19.5, "19.5"},
        {0.1 + 0.2, "0.3"},
        {-3.25, "-3.25"},
        {1e14, "100000000000000"},
        {123456789.125, "123456789.125"},
        {2120.0000000001, "2120.0000000001"},
        // Never an exponent: large and tiny values are written out.
        {1.23456789012346e19, "12345678901234600000"},
        {-1e15, "-1000000000000000"},
        {1.5e-6, "0.0000015"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(FormatGeneral(value), QString::fromLatin1(text)) << value;
    EXPECT_EQ(Format00(500), QStringLiteral("500.00"));
    // -0.001 rounds to zero and the expected text has no minus sign, so a negative value that
    // rounds to zero prints as "0.00".
    EXPECT_EQ(Format00(-0.001), QStringLiteral("0.00"));
    // Halves go to the even neighbour: 2.5 gives 2 rather than 3, and 3.5 gives 4.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
}

TEST(TextForms, ConversionsAndTheirMessages)
{
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("25.5")), 25.5);
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("-.5")), -0.5);
    // An empty box reads as 0, while StrToFloat rejects "" below.
    EXPECT_DOUBLE_EQ(BoxToFloat(QString()), 0);
    // Each text must throw ConvertError; if StrToFloat returns, ADD_FAILURE records which text got
    // through. "1,5" shows a comma is not taken as a decimal point, and both lines of the message
    // carry the text through %1.
    for (const char *bad : {"", "-", "1.2.3", "abc", "1,5"}) {
        try {
            StrToFloat(QString::fromLatin1(bad));
            ADD_FAILURE() << bad;
        } catch (const ConvertError &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("“%1”不是有效的数字。\n'%1' is not a valid floating point value").arg(bad));
        }
    }
    EXPECT_EQ(StrToInt(QStringLiteral("000123")), 123);
    EXPECT_THROW(StrToInt(QStringLiteral("12a")), ConvertError);
    // Single-digit month and day are accepted.
    EXPECT_EQ(StrToDate(QStringLiteral("2024-5-1")), QDate(2024, 5, 1));
    try {
        // 2024 is a leap year, but February still has only 29 days, so a well-formed 2024-02-30
        // must fail on its range.
        StrToDate(QStringLiteral("2024-02-30"));
        ADD_FAILURE();
    } catch (const ConvertError &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("“2024-02-30”不是有效的日期（应为 年-月-日）。\n'2024-02-30' is not a valid date"));
    }
    EXPECT_EQ(DateTimeToText(QDateTime(QDate(2024, 5, 10), QTime(0, 0))), QStringLiteral("2024-05-10"));
    // A midnight time drops the time part; any other keeps it with the hour unpadded (9) and
    // minutes and seconds in two digits.
    EXPECT_EQ(DateTimeToText(QDateTime(QDate(2024, 5, 10), QTime(9, 5, 7))), QStringLiteral("2024-05-10 9:05:07"));
}
