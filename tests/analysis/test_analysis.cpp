// Sales analysis, sales profit and salesperson commission on small sets of
// saved lines and headers.
#include "analysis/commission.h"
#include "analysis/profit.h"
#include "analysis/salesanalysis.h"
#include "data/errors.h"
#include "data/query.h"
#include "data/textforms.h"
#include "support/fixtures.h"
#include "support/seed.h"

#include <tuple>

using seed::Line;

namespace {

// "group/weight/amount" (or the given fields) for every row of a list.
QStringList rowsOf(Query &q, const QStringList &fields)
{
    QStringList rows;
    for (q.first(); !q.eof(); q.next()) {
        QStringList values;
        for (const QString &f : fields)
            values << q.text(f);
        rows << values.join(QLatin1Char('/'));
    }
    return rows;
}

// An outbound (or, with djlx, other) document header: its total still owed.
void addHeader(const QString &djh, const QString &drq, const QString &djlx, const QString &ywy, double zje, double tcje,
               const QString &sfth = QStringLiteral("否"))
{
    seed::Add(seed::Header{
        .djh = djh, .drq = drq, .djlx = djlx, .ywy = ywy, .sfth = sfth, .zje = zje, .wfkje = zje, .tcje = tcje});
}

class SalesAnalysis : public ::testing::Test {
protected:
    ProgramFolder folder;
    Query qfx;
    void SetUp() override
    {
        auto line = [](const char *drq, const char *khmc, const char *spmc, const char *ywy, double sl, double je) {
            Line l;
            l.drq = QString::fromUtf8(drq);
            l.khmc = QString::fromUtf8(khmc);
            l.spmc = QString::fromUtf8(spmc);
            l.ywy = QString::fromUtf8(ywy);
            l.sl = sl;
            l.je = je;
            return l;
        };
        seed::Add(line("2024-04-30", "张三布行", "纯棉布", "王五", 100, 2000)); // the day before the range
        seed::Add(line("2024-05-01", "张三布行", "纯棉布", "王五", 80.5, 1610.1));
        seed::Add(line("2024-05-10", "张三布行", "涤纶布", "王五", 40, 600.2)); // the last day counts
        seed::Add(line("2024-05-10", "李四纺织", "纯棉布", "", 10.25, 205)); // no salesperson
        Line returned = line("2024-05-05", "李四纺织", "纯棉布", "钱七", -5, -100);
        returned.sfth = QStringLiteral("是"); // a returned document's line counts
        seed::Add(returned);
        Line inbound = line("2024-05-05", "张氏供应", "纯棉布", "王五", 500, 6000);
        inbound.djlx = QStringLiteral("入库单"); // never counts
        seed::Add(inbound);
        seed::Add(line("2024-05-11", "张三布行", "纯棉布", "王五", 1, 20)); // the day after
    }
};

TEST_F(SalesAnalysis, GroupsOverARangeThatIncludesItsEndDay)
{
    struct Case {
        AnalysisGrouping grouping;
        QStringList rows;
    };
    const Case cases[] = {
        // Chinese order: 李 li before 张 zhang, 纯 chun before 涤 di.
        {AnalysisGrouping::ByParty, {"李四纺织/5.25/105", "张三布行/120.5/2210.3"}},
        {AnalysisGrouping::ByGoods, {"纯棉布/85.75/1715.1", "涤纶布/40/600.2"}},
        {AnalysisGrouping::BySalesperson, {"/10.25/205", "钱七/-5/-100", "王五/120.5/2210.3"}},
    };
    for (const Case &c : cases) {
        const QString field = GroupingField(c.grouping);
        SCOPED_TRACE(field.toStdString());
        const AnalysisTotals totals = OpenSalesAnalysis(qfx, c.grouping, QDate(2024, 5, 1), QDate(2024, 5, 10));
        EXPECT_EQ(rowsOf(qfx, {field, QStringLiteral("expr1001"), QStringLiteral("expr1002")}), c.rows);
        EXPECT_DOUBLE_EQ(totals.weight, 125.75);
        EXPECT_DOUBLE_EQ(totals.amount, 2315.3);
    }
}

TEST_F(SalesAnalysis, LongRangeGivesTheSameSums)
{
    // More than two years: read in the order of the groups.
    const AnalysisTotals totals =
        OpenSalesAnalysis(qfx, AnalysisGrouping::ByParty, QDate(2022, 5, 1), QDate(2024, 5, 10));
    EXPECT_EQ(rowsOf(qfx, {"khmc", "expr1001", "expr1002"}),
              QStringList({"李四纺织/5.25/105", "张三布行/220.5/4210.3"}));
    EXPECT_DOUBLE_EQ(totals.weight, 225.75);
    EXPECT_DOUBLE_EQ(totals.amount, 4315.3);
}

TEST_F(SalesAnalysis, FirstDateAfterTheLastGivesNothing)
{
    const AnalysisTotals totals =
        OpenSalesAnalysis(qfx, AnalysisGrouping::ByParty, QDate(2024, 5, 10), QDate(2024, 5, 1));
    EXPECT_TRUE(qfx.isEmpty());
    EXPECT_EQ(totals.weight, 0);
    EXPECT_EQ(totals.amount, 0);
}

TEST(SalesAnalysisRange, RefusalsOfTheDateBoxes)
{
    struct Case {
        const char *from, *to, *message;
    };
    const Case cases[] = {
        {"", "2024-05-10", "日期不能为空！"},
        {"2024-05-01", "", "日期不能为空！"},
        {"2024-05-01", "2024-5-32", "日期格式不对！"},
        {"五月", "2024-05-10", "日期格式不对！"},
        {"2024-05-01", "2024-05-10", ""},
    };
    for (const Case &c : cases) {
        QDate from, to;
        EXPECT_EQ(CheckAnalysisRange(QString::fromUtf8(c.from), QString::fromUtf8(c.to), &from, &to),
                  QString::fromUtf8(c.message))
            << c.from << " " << c.to;
    }
}

// The goods of the saving scenario, sold with weights that give fractions of
// a fen: 纯棉布/红 at 19 bought at 12, 涤纶布/蓝 at 15 bought at 8.
class SalesProfit : public ::testing::Test {
protected:
    ProgramFolder folder;
    Query qllcx;
    void SetUp() override
    {
        auto line = [](const char *khmc, const char *spmc, const char *spzjh, const char *xhgg, const char *dw,
                       double dj, double jhdj, double sl, double tcje) {
            Line l;
            l.drq = QStringLiteral("2024-05-10");
            l.khmc = QString::fromUtf8(khmc);
            l.spmc = QString::fromUtf8(spmc);
            l.spzjh = QString::fromUtf8(spzjh);
            l.xhgg = QString::fromUtf8(xhgg);
            l.dw = QString::fromUtf8(dw);
            l.ywy = QStringLiteral("王五");
            l.dj = dj;
            l.jhdj = jhdj;
            l.sl = sl;
            l.je = dj * sl;
            l.tcje = tcje;
            return l;
        };
        // (19 - 12) x 80.3 - 40.15 = 521.95; amount 1525.7.
        seed::Add(line("张三布行", "纯棉布", "cmb", "红", "公斤", 19, 12, 80.3, 40.15));
        // (15 - 8) x 40 - 0 = 280; amount 600.
        seed::Add(line("张三布行", "涤纶布", "dlb", "蓝", "公斤", 15, 8, 40, 0));
        // The same goods in another colour, and in another unit: rows of their own.
        seed::Add(line("李四纺织", "纯棉布", "cmb", "白", "公斤", 20, 12, 10, 0));
        seed::Add(line("李四纺织", "纯棉布", "cmb", "红", "米", 20, 12, 10, 0));
        // A line sold at 12, bought at 10, weight 5, commission 2: profit 8.
        seed::Add(line("王五布庄", "府绸", "fc", "黑", "公斤", 12, 10, 5, 2));
    }
};

TEST_F(SalesProfit, PerGoodsColourAndUnit)
{
    struct Case {
        const char *name;
        ProfitFilter filter;
        QStringList rows; // spmc/xhgg/dw/sl2/je2/llje/expr1008
        double amount, commission, profit;
    };
    const Case cases[] = {
        {"the scenario's customer",
         {QString(), QStringLiteral("张三布行"), QString(), QString(), QString()},
         {"纯棉布/红/公斤/80.3/1525.7/521.95/40.15", "涤纶布/蓝/公斤/40/600/280/0"},
         2125.7,
         40.15,
         801.95},
        {"goods by the start of the code",
         {QStringLiteral("cm"), QString(), QString(), QString(), QString()},
         {"纯棉布/白/公斤/10/200/80/0", "纯棉布/红/公斤/80.3/1525.7/521.95/40.15", "纯棉布/红/米/10/200/80/0"},
         1925.7,
         40.15,
         681.95},
        {"a part of the party name finds nothing",
         {QString(), QStringLiteral("张三"), QString(), QString(), QString()},
         {},
         0,
         0,
         0},
        {"the commission comes off",
         {QStringLiteral("府绸"), QString(), QStringLiteral("2024-05-10"), QStringLiteral("2024-05-10"),
          QStringLiteral("王五")},
         {"府绸/黑/公斤/5/60/8/2"},
         60,
         2,
         8},
        {"another salesperson", {QString(), QString(), QString(), QString(), QStringLiteral("王")}, {}, 0, 0, 0},
    };
    const QStringList fields = {"spmc", "xhgg", "dw", "sl2", "je2", "llje", "expr1008"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ProfitTotals totals = OpenProfit(qllcx, c.filter);
        QStringList rows = rowsOf(qllcx, fields);
        EXPECT_EQ(rows, c.rows);
        EXPECT_DOUBLE_EQ(totals.amount, c.amount);
        EXPECT_DOUBLE_EQ(totals.commission, c.commission);
        EXPECT_DOUBLE_EQ(totals.profit, c.profit);
    }
}

TEST_F(SalesProfit, DateThatDoesNotConvertLeavesTheListClosed)
{
    OpenProfit(qllcx, {});
    ASSERT_FALSE(qllcx.isEmpty());
    EXPECT_THROW(OpenProfit(qllcx, {QString(), QString(), QStringLiteral("2024-02-30"), QString(), QString()}),
                 ConvertError);
    EXPECT_FALSE(qllcx.active());
}

// Prices, purchase prices and weights with more decimals than a millionth:
// each figure is the exact sum over its lines, rounded once, whether a range
// reads the lines of its days (the first of May), a whole month from the
// summaries, or all time; a line beyond what the summaries hold is read
// from the line itself.
TEST(ExactSales, ProfitOfAnyDecimals)
{
    struct Sale {
        double dj, jhdj, sl;
    };
    struct Case {
        const char *name;
        Sale first, second; // 纯棉布 on the first of May, 涤纶布 on the fifteenth
        double day, month; // 总利润 of the first of May, of May (and of all time)
        double secondProfit; // 涤纶布's llje
        const char *secondShown; // as the grid shows it
    };
    const Case cases[] = {
        // Margins 0.0049995 and 0.4999995: May is 0.504999.
        {"four decimals by three", {10, 9.9995, 9.999}, {10, 9.9995, 999.999}, 0, 0.5, 0.4999995, "0"},
        {"returned", {10, 9.9995, -9.999}, {10, 9.9995, -999.999}, 0, -0.5, -0.4999995, "0"},
        // 0.004999999999 and 0.0000005: the summaries keep twelve decimals.
        {"six decimals by six", {10.000001, 10, 4999.999999}, {10.000001, 10, 0.5}, 0, 0.01, 0.0000005, "0"},
        // 0.0049999995 and 0.0000000005, May exactly half a fen.
        {"seven decimals",
         {3.3333334, 3.3333333, 49999.995},
         {3.3333334, 3.3333333, 0.005},
         0,
         0.01,
         0.0000000005,
         "0"},
        // 0.004499999 and 0.500500001.
        {"seven decimals on large weights",
         {25, 24.9999999, 44999.99},
         {25.5, 25.4999999, 5005000.01},
         0,
         0.51,
         0.500500001,
         "1"},
        // 0.005 and -0.015: halves away from zero.
        {"half a fen", {10.0005, 10, 10}, {10, 10.0015, 10}, 0.01, -0.01, -0.015, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        for (const auto &[drq, spmc, sale] :
             {std::tuple{"2024-05-01", "纯棉布", c.first}, std::tuple{"2024-05-15", "涤纶布", c.second}}) {
            Line l;
            l.drq = QString::fromUtf8(drq);
            l.spmc = QString::fromUtf8(spmc);
            l.dj = sale.dj;
            l.jhdj = sale.jhdj;
            l.sl = sale.sl;
            seed::Add(l);
        }
        Query qllcx;
        auto profit = [&](const char *from, const char *to) {
            return OpenProfit(qllcx, {QString(), QString(), QString::fromUtf8(from), QString::fromUtf8(to), QString()})
                .profit;
        };
        EXPECT_EQ(profit("2024-05-01", "2024-05-01"), c.day);
        EXPECT_EQ(profit("", ""), c.month);
        EXPECT_EQ(profit("2024-05-01", "2024-05-31"), c.month);
        ASSERT_TRUE(qllcx.locate(QStringLiteral("spmc"), QStringLiteral("涤纶布")));
        EXPECT_EQ(qllcx.number(QStringLiteral("llje")), c.secondProfit);
        EXPECT_EQ(FormatFixed(qllcx.number(QStringLiteral("llje")), 0), QString::fromUtf8(c.secondShown));
    }
}

// Weights of seven decimals: the sales analysis sums them exactly.
TEST(ExactSales, WeightsOfAnyDecimals)
{
    ProgramFolder folder;
    for (const auto &[drq, khmc, sl] :
         {std::tuple{"2024-05-01", "张三布行", 0.0000004}, std::tuple{"2024-05-01", "张三布行", 0.0000004},
          std::tuple{"2024-05-01", "张三布行", 0.0000004}, std::tuple{"2024-05-15", "张三布行", 1.25},
          std::tuple{"2024-05-01", "李四纺织", 12.3456789}, std::tuple{"2024-05-20", "李四纺织", 0.0000001}}) {
        Line l;
        l.drq = QString::fromUtf8(drq);
        l.khmc = QString::fromUtf8(khmc);
        l.sl = sl;
        seed::Add(l);
    }
    struct Case {
        QDate from, to;
        QStringList rows;
        double total;
    };
    const Case cases[] = {
        {{2024, 5, 1}, {2024, 5, 1}, {"李四纺织/12.3456789", "张三布行/0.0000012"}, 12.3456801},
        {{2024, 5, 1}, {2024, 5, 31}, {"李四纺织/12.345679", "张三布行/1.2500012"}, 13.5956802},
    };
    for (const Case &c : cases) {
        Query qfx;
        const AnalysisTotals totals = OpenSalesAnalysis(qfx, AnalysisGrouping::ByParty, c.from, c.to);
        EXPECT_EQ(rowsOf(qfx, {"khmc", "expr1001"}), c.rows);
        EXPECT_EQ(totals.weight, c.total);
    }
}

TEST(SalesCommission, PerSalesperson)
{
    ProgramFolder folder;
    Query qtc, qsum;
    const QString out = QStringLiteral("出库单");
    addHeader("XS1", "2024-05-01", out, "王五", 1000, 40.15);
    addHeader("XS2", "2024-05-10", out, "王五", 500.5, 0.1);
    addHeader("XS3", "2024-05-03", out, "王强", 300, 0.2);
    addHeader("XS4", "2024-05-04", out, "钱七", -200, -8, QStringLiteral("是")); // returned: counts
    addHeader("RK1", "2024-05-04", QStringLiteral("入库单"), "王五", 9000, 90); // inbound: never
    addHeader("XS5", "2024-04-30", out, "王五", 70, 7); // before the range
    struct Case {
        const char *name;
        CommissionFilter filter;
        QStringList rows;
        double amount, commission;
    };
    const Case cases[] = {
        {"every salesperson in the range",
         {QString(), QStringLiteral("2024-05-01"), QStringLiteral("2024-05-10")},
         {"钱七/-200/-8", "王强/300/0.2", "王五/1500.5/40.25"},
         1600.5,
         32.45},
        {"a name's start",
         {QStringLiteral("王"), QStringLiteral("2024-05-01"), QString()},
         {"王强/300/0.2", "王五/1500.5/40.25"},
         1800.5,
         40.45},
        {"no date limits", {QStringLiteral("王五"), QString(), QString()}, {"王五/1570.5/47.25"}, 1570.5, 47.25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CommissionTotals totals = OpenCommission(qtc, qsum, c.filter);
        EXPECT_EQ(rowsOf(qtc, {"ywy", "expr1001", "expr1002"}), c.rows);
        EXPECT_DOUBLE_EQ(totals.amount, c.amount);
        EXPECT_DOUBLE_EQ(totals.commission, c.commission);
    }
}

} // namespace
