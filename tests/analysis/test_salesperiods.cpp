// The sales analysis and the profit read through the summaries give, for any
// range and filter, exactly what summing the range's lines gives; and the
// plan reads whole months and all time from the summaries.
#include "analysis/profit.h"
#include "analysis/salesanalysis.h"
#include "analysis/salesperiods.h"
#include "data/gbk.h"
#include "data/money.h"
#include "data/salessummary.h"
#include "data/textforms.h"
#include "support/fixtures.h"
#include "support/seed.h"

#include <QMap>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

using seed::Line;

namespace {

// Writes a plan as text, summary periods first and day ranges of lines after, each marked + when
// added and - when taken away; the empty period, which stands for all time, is written as all, and
// a day range as from~to, so a plan reads like +2024-05 -2024-05-01~2024-05-03.
QString planText(const PeriodPlan &plan)
{
    QStringList parts;
    for (const PeriodPiece &p : plan.periods)
        parts << (p.sign > 0 ? QStringLiteral("+") : QStringLiteral("-"))
                     + (p.period.isEmpty() ? QStringLiteral("all") : p.period);
    for (const DayPiece &d : plan.days)
        parts << (d.sign > 0 ? QStringLiteral("+") : QStringLiteral("-")) + DateToText(d.from) + QLatin1Char('~')
                     + DateToText(d.to);
    return parts.join(QLatin1Char(' '));
}

} // namespace

TEST(SalesPeriods, WholeMonthsAndAllTimeFromTheSummariesEdgeDaysFromTheLines)
{
    // The dates of the earliest and latest dated lines, as the plan is given them; a range
    // reaching past both, as in the case of 2010 to 2030, is all time.
    const QDate first(2015, 7, 14), last(2025, 6, 30);
    struct Case {
        const char *name;
        QDate from, to;
        bool goods;
        const char *plan;
    };
    // Worked case: from 2015-07-20 against a first date of 2015-07-14, the plan takes all time and
    // removes the six days 2015-07-14 to 2015-07-19, read from the lines, rather than summing the
    // months.
    const Case cases[] = {
        {"a month", {2025, 6, 1}, {2025, 6, 30}, true, "+2025-06"},
        {"a year of months",
         {2024, 7, 1},
         {2025, 6, 30},
         true,
         "+2024-07 +2024-08 +2024-09 +2024-10 +2024-11 +2024-12 +2025-01 +2025-02 +2025-03 +2025-04 +2025-05 "
         "+2025-06"},
        {"ten years: all time", {2015, 7, 2}, {2025, 6, 30}, true, "+all"},
        {"all but the first days: all time less them",
         {2015, 7, 20},
         {2025, 6, 30},
         true,
         "+all -2015-07-14~2015-07-19"},
        {"30 days across two months: the lines", {2025, 5, 17}, {2025, 6, 15}, true, "+2025-05-17~2025-06-15"},
        {"a month less its first days", {2024, 5, 4}, {2024, 5, 31}, true, "+2024-05 -2024-05-01~2024-05-03"},
        {"a day", {2024, 5, 4}, {2024, 5, 4}, true, "+2024-05-04~2024-05-04"},
        {"beyond the books at both ends", {2010, 1, 1}, {2030, 1, 1}, true, "+all"},
        {"the first after the last", {2024, 5, 10}, {2024, 5, 1}, true, ""},
        {"open at both ends", {}, {}, true, "+all"},
        {"parties: months, a day of lines",
         {2025, 3, 31},
         {2025, 6, 30},
         false,
         "+2025-04 +2025-05 +2025-06 "
         "+2025-03-31~2025-03-31"},
        {"parties: a month less a day", {2025, 3, 2}, {2025, 3, 31}, false, "+2025-03 -2025-03-01~2025-03-01"},
    };
    // The same range can plan differently under the goods costs and the party costs, so each case
    // names which costs it uses.
    for (const Case &c : cases)
        EXPECT_EQ(planText(PlanPeriods(c.from, c.to, first, last, c.goods ? GoodsSummaryCosts() : PartySummaryCosts())),
                  QString::fromUtf8(c.plan))
            << c.name;
    // Without dated lines the range is read from the lines.
    EXPECT_EQ(planText(PlanPeriods({2024, 5, 1}, {2024, 5, 2}, QDate(), QDate(), GoodsSummaryCosts())),
              QStringLiteral("+2024-05-01~2024-05-02"));
}

namespace {

// A line's numbers as exact whole numbers: prices and weights in units of
// 10^-7, money in fen.
struct ExactLine {
    qint64 dj = 0, jhdj = 0, sl = 0, je = 0, tcje = 0;
};

// Sums of a group: weight in 10^-7, money in fen, the profit (margin less
// commission) in 10^-14.
struct Figures {
    qint64 weight = 0, amount = 0, commission = 0, lines = 0;
    // The profit needs 128 bits: in 10^-14, one line's (dj - jhdj) x sl can reach about 5 x 10^8 x
    // 1.9 x 10^10, roughly 9.5 x 10^18, past qint64's range.
    __int128 profit = 0;
};

// The double nearest to units x 10^-scale (strtod rounds correctly).
double nearest(__int128 units, int scale)
{
    const bool negative = units < 0;
    // The magnitude is taken in unsigned arithmetic, so negating even the most negative value does
    // not overflow.
    unsigned __int128 m = negative ? -static_cast<unsigned __int128>(units) : static_cast<unsigned __int128>(units);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
        m /= 10;
    } while (m);
    // For example, 803000000 at scale 7 becomes the text 803000000e-7, which strtod reads as the
    // double nearest 80.3.
    const std::string text = (negative ? "-" : "") + digits + "e-" + std::to_string(scale);
    // Adding 0.0 turns a negative zero into a positive one.
    return std::strtod(text.c_str(), nullptr) + 0.0;
}

// units x 10^-scale to the fen, halves away from zero.
double fen(__int128 units, int scale)
{
    // step is 10^(scale - 2), the number of units in one fen: 10^12 at scale 14.
    __int128 step = 1;
    for (int i = 2; i < scale; ++i)
        step *= 10;
    // Division truncates toward zero and the rest keeps the sign; a rest of at least half a step
    // moves one fen away from zero. At scale 14, 11.595 gives kept 1159 and rest 5 x 10^11,
    // exactly half of 10^12, so it becomes 1160, or 11.6.
    __int128 kept = units / step;
    const __int128 rest = units % step;
    if (2 * (rest < 0 ? -rest : rest) >= step)
        kept += units < 0 ? -1 : 1;
    return static_cast<double>(static_cast<qint64>(kept)) / 100 + 0.0;
}

// Three years of sales with goods, parties and salespeople whose names
// differ in letter case, and a few inbound lines. Some purchase prices and
// weights have seven decimals, more than the summaries hold: those lines are
// read one by one.
class SummariesAgainstLines : public ::testing::Test {
protected:
    ProgramFolder folder;
    // lines and exact are filled together, so index i of each describes the same line.
    std::vector<Line> lines;
    std::vector<ExactLine> exact;

    void SetUp() override
    {
        // A fixed seed keeps the 700 lines the same on every run.
        std::mt19937 random(7);
        const char *goods[] = {"全棉府绸", "T恤布", "t恤布", "涤纶", "阿里布", "真丝"};
        // Codes pair with goods by index; T恤布 and t恤布, like txb and TXB, differ only in letter
        // case.
        const char *codes[] = {"qmfc", "txb", "TXB", "dl", "alb", "zs"};
        const char *parties[] = {"张三布行", "李四纺织", "ABC布庄", "abc布庄"};
        // The empty name gives lines with no salesperson, which form a group of their own.
        const char *salespeople[] = {"王强", "", "陈静"};
        // All 700 inserts run in one transaction, committed once the loop ends.
        Transaction transaction(DemoDM->democnn);
        for (int i = 0; i < 700; ++i) {
            Line l;
            ExactLine x;
            // Dates spread over 850 days from 2022-11-03, up to 2025-03-01.
            l.drq = DateToText(QDate(2022, 11, 3).addDays(static_cast<int>(random() % 850)));
            const int g = static_cast<int>(random() % 6);
            l.spmc = QString::fromUtf8(goods[g]);
            l.spzjh = QString::fromUtf8(codes[g]);
            l.xhgg = random() % 2 ? QStringLiteral("红") : QStringLiteral("Blue");
            l.dw = random() % 5 ? QStringLiteral("公斤") : QStringLiteral("米");
            l.khmc = QString::fromUtf8(parties[random() % 4]);
            l.ywy = QString::fromUtf8(salespeople[random() % 3]);
            // In units of 10^-7, dj runs from 0 to 49.99 and jhdj from 0 to 39.99 in steps of
            // 0.01, and sl runs from -100 to 1899.9 in steps of 0.1, so some weights are negative.
            x.dj = static_cast<qint64>(random() % 5000) * 100000;
            x.jhdj = static_cast<qint64>(random() % 4000) * 100000;
            x.sl = (static_cast<qint64>(random() % 20000) - 1000) * 1000000;
            // About one line in eight gets a purchase price, and one in ten a weight, with a
            // nonzero seventh decimal.
            if (random() % 8 == 0)
                x.jhdj += static_cast<qint64>(random() % 9) + 1;
            if (random() % 10 == 0)
                x.sl += static_cast<qint64>(random() % 9) + 1;
            l.dj = static_cast<double>(x.dj) / 1e7;
            l.jhdj = static_cast<double>(x.jhdj) / 1e7;
            l.sl = static_cast<double>(x.sl) / 1e7;
            // je is the rounded money of the doubles, and x.je reads that back in whole fen.
            l.je = RoundMoney(l.dj * l.sl);
            x.je = std::llrint(l.je * 100);
            x.tcje = static_cast<qint64>(random() % 300);
            l.tcje = static_cast<double>(x.tcje) / 100;
            // These lines are marked 入库单, and the reference sums leave them out because they count
            // only 出库单 lines.
            if (random() % 20 == 0)
                l.djlx = QStringLiteral("入库单");
            seed::Add(l);
            lines.push_back(l);
            exact.push_back(x);
        }
        transaction.commit();
    }

    // The reference: the lines of the range summed exactly per group (letter
    // case aside).
    QMap<QString, Figures> sums(const QDate &from, const QDate &to, const std::function<QString(const Line &)> &group,
                                const std::function<bool(const Line &)> &passes = {}) const
    {
        QMap<QString, Figures> out;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line &l = lines[i];
            const ExactLine &x = exact[i];
            // An invalid date leaves that end open; dates compare as yyyy-MM-dd text, whose order
            // is the calendar's.
            if (l.djlx != QStringLiteral("出库单") || (from.isValid() && l.drq < DateToText(from))
                || (to.isValid() && l.drq > DateToText(to)) || (passes && !passes(l)))
                continue;
            // Keys are lowercased, so names differing only in case sum into one group.
            Figures &f = out[group(l).toLower()];
            f.weight += x.sl;
            f.amount += x.je;
            f.commission += x.tcje;
            // Both terms are in 10^-14: a price difference in 10^-7 times a weight in 10^-7, and
            // the commission in fen times 10^12, so 40 fen becomes 4 x 10^13.
            f.profit += static_cast<__int128>(x.dj - x.jhdj) * x.sl - static_cast<__int128>(x.tcje) * 1000000000000;
            f.lines += 1;
        }
        return out;
    }
};

void expectChineseOrder(const QStringList &keys)
{
    // No key may come after its neighbour by CompareGbk, so the query's rows must be in GBK order.
    for (int i = 0; i + 1 < keys.size(); ++i)
        EXPECT_LE(CompareGbk(keys[i], keys[i + 1]), 0)
            << keys[i].toStdString() << " before " << keys[i + 1].toStdString();
}

} // namespace

TEST_F(SummariesAgainstLines, AnyRangeGivesTheSumsOfItsLines)
{
    std::mt19937 random(11);
    // The fixed ranges cover the whole data, a year, one February, a span of about a year, one
    // whose first date is after its last, and one from the day after the first to March 2025.
    std::vector<std::pair<QDate, QDate>> ranges = {
        {{2022, 1, 1}, {2026, 1, 1}},  {{2023, 1, 1}, {2023, 12, 31}}, {{2023, 2, 1}, {2023, 2, 28}},
        {{2023, 2, 2}, {2024, 2, 27}}, {{2024, 5, 10}, {2024, 5, 1}},  {{2022, 11, 4}, {2025, 3, 1}},
    };
    for (int i = 0; i < 40; ++i) {
        const QDate from = QDate(2022, 10, 1).addDays(static_cast<int>(random() % 900));
        // Odd passes take up to 40 days and even ones up to 700, mixing short ranges with long
        // ones.
        ranges.push_back({from, from.addDays(static_cast<int>(random() % (i % 2 ? 40 : 700)))});
    }
    auto check = [&](const QDate &from, const QDate &to) {
        SCOPED_TRACE((DateToText(from) + QStringLiteral("..") + DateToText(to)).toStdString());
        struct Grouping {
            AnalysisGrouping grouping;
            std::function<QString(const Line &)> key;
        };
        const Grouping groupings[] = {{AnalysisGrouping::ByParty, [](const Line &l) { return l.khmc; }},
                                      {AnalysisGrouping::ByGoods, [](const Line &l) { return l.spmc; }},
                                      {AnalysisGrouping::BySalesperson, [](const Line &l) { return l.ywy; }}};
        for (const Grouping &g : groupings) {
            Query q;
            const AnalysisTotals totals = OpenSalesAnalysis(q, g.grouping, from, to);
            const QMap<QString, Figures> want = sums(from, to, g.key);
            QStringList order;
            Figures total;
            for (auto it = want.cbegin(); it != want.cend(); ++it)
                total.weight += it->weight, total.amount += it->amount;
            QStringList have;
            for (q.first(); !q.eof(); q.next()) {
                // The returned group name may be any case variant, so it is matched lowercased
                // against the reference.
                const QString key = q.text(GroupingField(g.grouping));
                order << key;
                have << key.toLower();
                const Figures f = want.value(key.toLower());
                // The weight must equal the double nearest the exact sum, and the amount the exact
                // fen divided by 100.
                EXPECT_EQ(q.number(QStringLiteral("expr1001")), nearest(f.weight, 7)) << key.toStdString();
                EXPECT_EQ(q.number(QStringLiteral("expr1002")), static_cast<double>(f.amount) / 100)
                    << key.toStdString();
            }
            have.sort();
            // The sorted, lowercased names must match the reference keys one for one, so a
            // missing, extra or split group fails.
            ASSERT_EQ(have.join(QLatin1Char(',')).toStdString(),
                      QStringList(want.keys()).join(QLatin1Char(',')).toStdString())
                << GroupingField(g.grouping).toStdString();
            // Order is checked on the names as returned, not lowercased.
            expectChineseOrder(order);
            EXPECT_EQ(totals.weight, nearest(total.weight, 7));
            EXPECT_EQ(totals.amount, static_cast<double>(total.amount) / 100);
        }
    };
    // With every month open, then with the months up to January 2024 closed.
    for (const auto &[from, to] : ranges)
        check(from, to);
    CloseSalesMonthsBefore(DemoDM->democnn, QDate(2024, 3, 15));
    // Closing before 2024-03-15 leaves the last closed month two months back, at 2024-01.
    ASSERT_EQ(ClosedSalesMonth(DemoDM->democnn), QStringLiteral("2024-01"));
    for (const auto &[from, to] : ranges)
        check(from, to);
}

TEST_F(SummariesAgainstLines, TheProfitOfAnyRangeAndFilterIsThatOfItsLines)
{
    struct Filter {
        const char *goods, *party, *salesperson;
    };
    // The filters are: none, the goods prefix t, the prefix TX with a salesperson, a salesperson
    // alone, and a party; the reference matches goods and party regardless of case.
    const Filter filters[] = {{"", "", ""}, {"t", "", ""}, {"TX", "", "王强"}, {"", "", "陈静"}, {"", "ABC布庄", ""}};
    // An empty text leaves that end of the range open; one range is a single day.
    const std::pair<const char *, const char *> ranges[] = {
        {"", ""},
        {"2023-01-01", ""},
        {"", "2024-06-30"},
        {"2023-03-15", "2024-09-14"},
        {"2023-02-01", "2023-02-28"},
        {"2024-11-02", "2024-11-02"},
        {"2022-11-04", "2025-03-01"},
    };
    CloseSalesMonthsBefore(DemoDM->democnn, QDate(2024, 8, 1)); // up to June 2024
    for (const Filter &f : filters) {
        for (const auto &[fromText, toText] : ranges) {
            SCOPED_TRACE(QStringLiteral("%1|%2|%3 %4..%5")
                             .arg(QString::fromUtf8(f.goods), QString::fromUtf8(f.party),
                                  QString::fromUtf8(f.salesperson), QString::fromUtf8(fromText),
                                  QString::fromUtf8(toText))
                             .toStdString());
            const ProfitFilter filter{QString::fromUtf8(f.goods), QString::fromUtf8(f.party),
                                      QString::fromUtf8(fromText), QString::fromUtf8(toText),
                                      QString::fromUtf8(f.salesperson)};
            Query q;
            const ProfitTotals totals = OpenProfit(q, filter);
            // fromText[0] is zero for an empty string, which gives an invalid, open date.
            const QDate from = fromText[0] ? StrToDate(QString::fromUtf8(fromText)) : QDate();
            const QDate to = toText[0] ? StrToDate(QString::fromUtf8(toText)) : QDate();
            // Profit rows group by goods, colour and unit, joined by | and lowercased by sums.
            const QMap<QString, Figures> want = sums(
                from, to, [](const Line &l) { return l.spmc + QLatin1Char('|') + l.xhgg + QLatin1Char('|') + l.dw; },
                [&](const Line &l) {
                // An empty goods filter matches every line, since every name starts with the empty
                // text; the goods may match either the name or the code.
                const QString goods = filter.goods.toLower();
                return (l.spmc.toLower().startsWith(goods) || l.spzjh.toLower().startsWith(goods))
                       && (filter.party.isEmpty() || l.khmc.toLower() == filter.party.toLower())
                       && (filter.salesperson.isEmpty() || l.ywy == filter.salesperson);
                });
            Figures total;
            for (auto it = want.cbegin(); it != want.cend(); ++it)
                total.amount += it->amount, total.commission += it->commission, total.profit += it->profit;
            QStringList have;
            for (q.first(); !q.eof(); q.next()) {
                const QString key = (q.text(QStringLiteral("spmc")) + QLatin1Char('|') + q.text(QStringLiteral("xhgg"))
                                     + QLatin1Char('|') + q.text(QStringLiteral("dw")))
                                        .toLower();
                have << key;
                const Figures f = want.value(key);
                EXPECT_EQ(q.number(QStringLiteral("sl2")), nearest(f.weight, 7)) << key.toStdString();
                EXPECT_EQ(q.number(QStringLiteral("je2")), static_cast<double>(f.amount) / 100) << key.toStdString();
                // llje is the exact profit as the nearest double, and expr1008 is the commission
                // in fen over 100.
                EXPECT_EQ(q.number(QStringLiteral("llje")), nearest(f.profit, 14)) << key.toStdString();
                EXPECT_EQ(q.number(QStringLiteral("expr1008")), static_cast<double>(f.commission) / 100)
                    << key.toStdString();
            }
            have.sort();
            ASSERT_EQ(have.join(QLatin1Char(',')).toStdString(),
                      QStringList(want.keys()).join(QLatin1Char(',')).toStdString());
            EXPECT_EQ(totals.amount, static_cast<double>(total.amount) / 100);
            EXPECT_EQ(totals.commission, static_cast<double>(total.commission) / 100);
            // The total profit is rounded once, to the fen, from the exact 10^-14 sum.
            EXPECT_EQ(totals.profit, fen(total.profit, 14));
        }
    }
}
