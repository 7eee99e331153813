// The detail query's filters: each box and radio narrows the list, the
// totals follow the same filters, and both orders hold.
#include "documents/detailquery.h"

#include "data/datamod.h"
#include "data/errors.h"
#include "data/query.h"
#include "save_seed.h"
#include "support/fixtures.h"

#include <functional>
#include <map>

namespace {

// Holds one seeded row of x_djmxb; each field has the name of the column it is bound to in SetUp,
// with sl as the weight and je as the amount.
struct SeedLine {
    const char *djh, *khmc, *khzjh, *spmc, *spzjh, *xhgg, *drq, *ywy, *djlx;
    // The weights are 1, 2, 4, 8 and 16, so each subset of lines has its own weight sum; for
    // example, a total weight of 11 can only come from 1 + 2 + 8.
    double sl, je;
};

// Each line has its own weight and amount, so the totals tell which lines counted.
const SeedLine kLines[] = {
    {"XS240510000001", "张三布行", "zsbh", "纯棉布", "cmb", "红", "2024-05-10", "王五", "出库单", 1, 10},
    {"XS240510000001", "张三布行", "zsbh", "涤纶布", "dlb", "蓝", "2024-05-10", "王五", "出库单", 2, 20},
    {"XS240509000001", "李四布庄", "lsbz", "纯棉布", "cmb", "白", "2024-05-09", "赵六", "出库单", 4, 40},
    {"RK240510000001", "张氏供应", "zsgy", "涤纶布", "dlb", "蓝", "2024-05-10", "王五", "入库单", 8, 80},
    {"XS240508000001", "Zeta布行", "zeta", "麻布", "mb", "灰", "2024-05-08", "", "出库单", 16, 160.1},
};

class DetailQueryFilters : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Inserts every kLines row, and sets mx to the weight text plus a semicolon; for example,
        // sl 16 gives "16;".
        for (const SeedLine &l : kLines)
            saveseed::run(
                QStringLiteral("insert into x_djmxb (djh, khmc, khzjh, spmc, spzjh, xhgg, drq, ywy, djlx, sl, "
                               "je, mx) values (:djh, :khmc, :khzjh, :spmc, :spzjh, :xhgg, :drq, :ywy, "
                               ":djlx, :sl, :je, :mx)"),
                {{"djh", l.djh},
                 {"khmc", l.khmc},
                 {"khzjh", l.khzjh},
                 {"spmc", l.spmc},
                 {"spzjh", l.spzjh},
                 {"xhgg", l.xhgg},
                 {"drq", l.drq},
                 {"ywy", l.ywy},
                 {"djlx", l.djlx},
                 {"sl", l.sl},
                 {"je", l.je},
                 {"mx", QString::number(l.sl) + ";"}});
    }
    // The folder is a fixture member, so it is built before SetUp runs and lasts for the whole
    // test.
    ProgramFolder folder;
};

// The list as "djh/weight" items, in the list's order.
QStringList listed(Query &q)
{
    QStringList rows;
    // Walks from the first row to eof, so the query is left at its end. Weights print as whole
    // numbers, such as "8" rather than "8.0".
    for (q.first(); !q.eof(); q.next())
        rows << q.text("djh") + "/" + q.text("sl");
    return rows;
}

} // namespace

// For each case, the test applies the filter, checks the listed rows, and then checks that
// ReadDetailTotals sums exactly the expected rows.
TEST_F(DetailQueryFilters, EachFilterNarrowsListAndTotals)
{
    using Kind = DetailQueryFilter::Kind;
    struct Case {
        const char *name;
        std::function<void(DetailQueryFilter &)> set;
        QStringList rows; // djh/sl in list order
    };
    // Without the party order, rows come sorted by number. The two lines that share XS240510000001
    // are expected with weight 1 before weight 2.
    const std::vector<Case> cases =
        {
            {"nothing: every line by number",
             [](DetailQueryFilter &) {},
             {"RK240510000001/8", "XS240508000001/16", "XS240509000001/4", "XS240510000001/1", "XS240510000001/2"}},
            {"party name prefix",
             [](DetailQueryFilter &f) { f.party = "张三"; },
             {"XS240510000001/1", "XS240510000001/2"}},
            {"party code prefix, any case",
             [](DetailQueryFilter &f) { f.party = "ZS"; },
             {"RK240510000001/8", "XS240510000001/1", "XS240510000001/2"}},
            {"party inside the name is no match", [](DetailQueryFilter &f) { f.party = "布行"; }, {}},
            {"number prefix",
             [](DetailQueryFilter &f) { f.number = "XS2405"; },
             {"XS240508000001/16", "XS240509000001/4", "XS240510000001/1", "XS240510000001/2"}},
            {"goods name prefix",
             [](DetailQueryFilter &f) { f.goods = "涤纶"; },
             {"RK240510000001/8", "XS240510000001/2"}},
            {"goods code prefix",
             [](DetailQueryFilter &f) { f.goods = "cm"; },
             {"XS240509000001/4", "XS240510000001/1"}},
            {"colour prefix", [](DetailQueryFilter &f) { f.goods = "白"; }, {"XS240509000001/4"}},
            {"from date",
             [](DetailQueryFilter &f) { f.from = "2024-05-09"; },
             {"RK240510000001/8", "XS240509000001/4", "XS240510000001/1", "XS240510000001/2"}},
            {"to date", [](DetailQueryFilter &f) { f.to = "2024-05-09"; }, {"XS240508000001/16", "XS240509000001/4"}},
            {"a range of years",
             [](DetailQueryFilter &f) {
        // Both ends are inclusive, so 2024-05-08 and 2024-05-09 are kept and the 2024-05-10 lines
        // are dropped.
        f.from = "2019-01-01";
        f.to = "2024-05-09";
             },
             {"XS240508000001/16", "XS240509000001/4"}},
            {"same day at both ends", [](DetailQueryFilter &f) { f.from = f.to = "2024-05-09"; }, {"XS240509000001/4"}},
            {"first salesperson box", [](DetailQueryFilter &f) { f.salesperson = "赵六"; }, {"XS240509000001/4"}},
            {"second salesperson box",
             [](DetailQueryFilter &f) { f.salesperson2 = "王五"; },
             {"RK240510000001/8", "XS240510000001/1", "XS240510000001/2"}},
            {"both boxes, the same name",
             [](DetailQueryFilter &f) { f.salesperson = f.salesperson2 = "王五"; },
             {"RK240510000001/8", "XS240510000001/1", "XS240510000001/2"}},
            // Each box binds its own value: two names match no line.
            {"both boxes, two names",
             [](DetailQueryFilter &f) {
        // Each line has a single salesperson, and both boxes must match, so no line can satisfy
        // two different names.
        f.salesperson = "王五";
        f.salesperson2 = "赵六";
             },
             {}},
                            {"outbound",
                             [](DetailQueryFilter &f) { f.kind = Kind::Outbound; },
                             {"XS240508000001/16", "XS240509000001/4", "XS240510000001/1", "XS240510000001/2"}},
                            {"inbound", [](DetailQueryFilter &f) { f.kind = Kind::Inbound; }, {"RK240510000001/8"}},
                            {"filters together",
                             [](DetailQueryFilter &f) {
        // The party code "zs" matches both zsbh and zsgy. The goods code dlb keeps the weights 2
        // and 8. Outbound drops the RK line. Only the weight-2 line is left, and its date passes
        // 2024-05-10.
        f.party = "zs";
        f.goods = "dlb";
        f.kind = Kind::Outbound;
        f.from = "2024-05-10";
                             },
                             {"XS240510000001/2"}},
        // By party in Chinese order: Latin letters first, then the names by
        // pinyin (李四 li, 张三 zhang san, 张氏 zhang shi).
        {"ordered by party",
         [](DetailQueryFilter &f) { f.orderByParty = true; },
         {"XS240508000001/16", "XS240509000001/4", "XS240510000001/1", "XS240510000001/2", "RK240510000001/8"}},
        };
    // Maps each weight to its amount, which works because no two lines share a weight; for
    // example, 16 maps to 160.1.
    std::map<double, double> amountOfWeight;
    // The amounts are summed from this map instead of being read from the list, so the expected
    // totals depend only on c.rows.
    for (const SeedLine &l : kLines)
        amountOfWeight[l.sl] = l.je;

    for (const Case &c : cases) {
        DetailQueryFilter f;
        c.set(f);
        Query list;
        OpenDetailList(list, f);
        const QStringList rows = listed(list);
        // For the party order, only positions 0, 1 and 4 are fixed (Zeta, 李四, 张氏). Positions 2 and
        // 3 are the two 张三 lines, whose order may swap.
        if (c.name == std::string("ordered by party")) {
            // Lines of one party keep no particular order among themselves.
            EXPECT_EQ(QStringList(rows).mid(0, 2), c.rows.mid(0, 2)) << c.name;
            EXPECT_EQ(QStringList(rows).mid(4), c.rows.mid(4)) << c.name;
        } else {
            EXPECT_EQ(rows, c.rows) << c.name;
        }
        // The expected totals come from the case's own rows, not from the rows the list returned.
        // For "party code prefix" they are a weight of 8 + 1 + 2 = 11 and an amount of 80 + 10 +
        // 20 = 110.
        double weight = 0, amount = 0;
        for (const QString &row : c.rows) {
            const double sl = row.section('/', 1).toDouble();
            weight += sl;
            amount += amountOfWeight[sl];
        }
        Query sums;
        // The totals are read with the same filter f as the list, so a filter left out of either
        // query shows up as a mismatch here.
        const DetailTotals totals = ReadDetailTotals(sums, f);
        EXPECT_DOUBLE_EQ(totals.weight, weight) << c.name;
        EXPECT_DOUBLE_EQ(totals.amount, amount) << c.name;
        // After reading the totals, the sums query must be closed.
        EXPECT_FALSE(sums.active()) << c.name;
    }
}

// The list is opened first, so the check below shows that the failed call closes the earlier
// result rather than leaving it in place.
TEST_F(DetailQueryFilters, DateThatDoesNotConvertLeavesTheListClosed)
{
    Query list;
    OpenDetailList(list, DetailQueryFilter());
    ASSERT_TRUE(list.active());
    DetailQueryFilter f;
    // Month 13 cannot be converted to a date, so OpenDetailList throws ConvertError.
    f.to = QStringLiteral("2024-13-01");
    EXPECT_THROW(OpenDetailList(list, f), ConvertError);
    EXPECT_FALSE(list.active());
}
