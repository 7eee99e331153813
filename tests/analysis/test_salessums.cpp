// The exact sums of the analyses: lines and summary rows of any decimals,
// summed exactly and rounded once.
#include "analysis/salessums.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(SalesSums, LinesAndSummaryRowsOfAnyDecimalsRoundedOnce)
{
    struct Case {
        const char *name;
        std::function<void(SalesSums &)> add;
        SalesFigure figure;
        int decimals;
        double expected;
    };
    // First case: -1 x 10 x (10.0005 - 10) = -0.005, exactly half a fen, which rounds away from
    // zero to -0.01.
    const Case cases[] =
        {
            {"a half fen taken away rounds away from zero",
             [](SalesSums &s) { s.addLine(-1, {.sl = 10, .dj = 10.0005, .jhdj = 10}); }, SalesFigure::Profit, 2, -0.01},
            {"seven decimals carried into a whole number",
             [](SalesSums &s) {
        // 0.9999999 + 0.0000001 = 1 exactly; each case with -1 decimals expects the sum unrounded.
        s.addLine(1, {.sl = 0.9999999});
        s.addLine(1, {.sl = 0.0000001});
             },
             SalesFigure::Weight, -1, 1},
            {"seven decimals beside a summary row",
             [](SalesSums &s) {
        s.addSummaryRow(1, 1500000, 0, 0, 0, 0);
        s.addLine(1, {.sl = 0.0000001});
             },
             SalesFigure::Weight, -1, 1.5000001},
               {"a margin's rest below a millionth",
                [](SalesSums &s) {
        s.addSummaryRow(1, 0, 0, 0, 4999, 999999); // 0.004999999999
        s.addSummaryRow(1, 0, 0, 0, 0, 1);
                },
                SalesFigure::Profit, 2, 0.01},
        {"beyond a double's whole numbers",
         [](SalesSums &s) {
        for (int i = 0; i < 3; ++i)
            s.addSummaryRow(1, 0, 0, 0, 3000000000000, 0); // 3,000,000 yuan
        // The 0.0000005 of profit rounds off at two decimals, leaving 3 x 3,000,000 = 9,000,000.
        s.addLine(1, {.sl = 1, .dj = 0.0000005, .jhdj = 0}); // 0.0000005
         },
         SalesFigure::Profit, 2, 9000000},
        {"the decimal value as shown, not the binary one",
         [](SalesSums &s) {
        // 0.1 + 0.2 is taken as 0.3, so the sum is 0.3000001 rather than one carrying the binary
        // excess.
        s.addLine(1, {.sl = 0.1 + 0.2}); // 0.30000000000000004
        s.addLine(1, {.sl = 0.0000001});
         },
         SalesFigure::Weight, -1, 0.3000001},
        {"no purchase price, no margin", [](SalesSums &s) { s.addLine(1, {.sl = 5, .dj = 10}); }, SalesFigure::Profit,
         -1, 0},
        {"the commission comes off the profit",
         [](SalesSums &s) { s.addLine(1, {.sl = 5, .tcje = 2, .dj = 12, .jhdj = 10}); }, SalesFigure::Profit, 2, 8},
        {"money of seven decimals",
         [](SalesSums &s) {
        // 0.0049999 + 0.0000001 = 0.005, half a fen, so the sum rounds to 0.01, though each line
        // alone would round to 0.
        s.addLine(1, {.je = 0.0049999});
        s.addLine(1, {.je = 0.0000001});
         },
         SalesFigure::Amount, 2, 0.01},
        {"money of seven decimals taken away",
         [](SalesSums &s) {
        s.addLine(-1, {.je = 0.0049999});
        s.addLine(-1, {.je = 0.0000001});
         },
         SalesFigure::Amount, 2, -0.01},
        {"a half fen carried through nines",
         [](SalesSums &s) {
        // 99.9949999 + 0.0000001 = 99.995, which rounds up through the nines to 100.00.
        s.addLine(1, {.je = 99.9949999});
        s.addLine(1, {.je = 0.0000001});
         },
         SalesFigure::Amount, 2, 100},
        };
    for (const Case &c : cases) {
        SalesSums sums;
        c.add(sums);
        EXPECT_EQ(sums.figure(c.figure, c.decimals), c.expected) << c.name;
        // A group's sums handed on as a blob add up the same.
        SalesSums again;
        again.add(sums.toBlob());
        again.add(QByteArray());
        EXPECT_EQ(again.figure(c.figure, c.decimals), c.expected) << c.name;
    }
}

} // namespace
