// Receivables and payables: the per-party owed sums and the settlement
// details, on a small set of documents and settlements that covers what
// counts and what does not.
#include "accounts/receivables.h"
#include "data/errors.h"
#include "data/query.h"
#include "support/fixtures.h"
#include "support/seed.h"

namespace {

// Seeds one header dated 2024-05-01, setting only the fields the owed sums read. sfth defaults to
// "否"; callers pass "是" for a returned document, and the expected sums leave its wfkje out (XS3's
// 30 and XS8's 80).
void addHeader(const QString &djh, const QString &khmc, const QString &khzjh, const QString &djlx, double wfkje,
               const QString &sfth = QStringLiteral("否"))
{
    seed::Header h;
    h.djh = djh;
    h.drq = QStringLiteral("2024-05-01");
    h.djlx = djlx;
    h.khmc = khmc;
    h.khzjh = khzjh;
    h.sfth = sfth;
    h.wfkje = wfkje;
    seed::Add(h);
}

// Seeds one settlement with no qkdh. The detail lists are expected to pick rows by khmc, bz and
// djrq, so the document a settlement belongs to plays no part in these tests.
void addSettlement(const QString &zddh, const QString &khmc, const QString &bz, double hkje, const QString &djrq)
{
    seed::Settlement row;
    row.zddh = zddh;
    row.djrq = djrq;
    row.khmc = khmc;
    row.bz = bz;
    row.hkje = hkje;
    seed::Add(row);
}

// "name=sum" for every row of a per-party list.
QStringList rowsOf(Query &q, const QString &valueField)
{
    // Walks from first to eof, which leaves the caller's query past its last row. The rows come
    // back in the query's own order, and that order is what the cases compare.
    QStringList rows;
    for (q.first(); !q.eof(); q.next())
        rows << q.text(QStringLiteral("khmc")) + QLatin1Char('=') + q.text(valueField);
    return rows;
}

// Each test gets its own ProgramFolder. SetUp seeds twelve headers, each chosen to land on one
// side of a rule: returned, settled, netting to zero, overpaid or inbound.
class ReceivablesSums : public ::testing::Test {
protected:
    ProgramFolder folder;
    void SetUp() override
    {
        const QString out = QStringLiteral("出库单"), in = QStringLiteral("入库单");
        // Two owing documents and a returned one: only the two count.
        addHeader("XS1", "张三布行", "zsbh", out, 100);
        addHeader("XS2", "张三布行", "zsbh", out, 50.25);
        addHeader("XS3", "张三布行", "zsbh", out, 30, QStringLiteral("是"));
        // Settled: not listed.
        addHeader("XS4", "李四纺织", "lsfz", out, 0);
        // An owing and an overpaid document netting to 0: listed with 0.
        addHeader("XS5", "王五布庄", "wwbz", out, 200);
        // XS5 and XS6 net to 200 + (−200) = 0, yet 王五布庄 is expected with 0, while XS4's single 0
        // is not listed. A party shows when any of its non-returned documents has a wfkje other
        // than 0, whatever the sum comes to.
        addHeader("XS6", "王五布庄", "wwbz", out, -200);
        // Overpaid only: a negative sum.
        addHeader("XS7", "赵六", "zl", out, -20.5);
        // Only returned documents: not listed.
        addHeader("XS8", "退货客", "thk", out, 80, QStringLiteral("是"));
        // Amounts whose binary sum is not the decimal one.
        addHeader("XS9", "钱七", "qq", out, 0.1);
        // In doubles, 0.1 + 0.2 is 0.30000000000000004. The row is expected as "钱七=0.3", so the
        // summed text has to come out as the decimal value.
        addHeader("XS10", "钱七", "qq", out, 0.2);
        // An inbound document: a payable, never a receivable.
        addHeader("RK1", "张氏供应", "zsgy", in, 300);
        // RK2 owes 0 and adds nothing, so the payable 张氏供应=300 comes from RK1 alone.
        addHeader("RK2", "张氏供应", "zsgy", in, 0);
    }
};

TEST_F(ReceivablesSums, PerPartyAsATable)
{
    struct Case {
        AccountSide side;
        const char *typed;
        QStringList rows;
        double total;
    };
    // With nothing typed, the receivable total is 0.3 + 0 + 150.25 − 20.5 = 130.05, where 150.25
    // is XS1's 100 plus XS2's 50.25. "李" finds no row because 李四纺织 owes 0, and "退" finds none
    // because 退货客's only document is returned.
    const Case cases[] = {
        // Chinese order: 钱 qian, 王 wang, 张 zhang, 赵 zhao.
        {AccountSide::Receivable, "", {"钱七=0.3", "王五布庄=0", "张三布行=150.25", "赵六=-20.5"}, 130.05},
        {AccountSide::Receivable, "张", {"张三布行=150.25"}, 150.25},
        {AccountSide::Receivable, "zs", {"张三布行=150.25"}, 150.25}, // the mnemonic code
        {AccountSide::Receivable, "ZS", {"张三布行=150.25"}, 150.25}, // letters in any case
        {AccountSide::Receivable, "李", {}, 0},
        {AccountSide::Receivable, "退", {}, 0},
        {AccountSide::Payable, "", {"张氏供应=300"}, 300},
        {AccountSide::Payable, "zsg", {"张氏供应=300"}, 300},
    };
    // One Query serves every case, so each OpenOwedSums call has to reopen it; no rows from the
    // previous case may remain.
    Query owed;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // The typed text finds a party by name, or by its khzjh in either letter case, as the
        // "zs", "ZS" and "zsg" rows show. The return value is the total compared below.
        const double total = OpenOwedSums(owed, c.side, QString::fromUtf8(c.typed));
        EXPECT_EQ(rowsOf(owed, QStringLiteral("wfkje")), c.rows);
        EXPECT_DOUBLE_EQ(total, c.total);
    }
}

// settlements is a member so that numbers() reads whatever the last OpenSettlements call left open
// in it.
class ReceivablesDetails : public ::testing::Test {
protected:
    ProgramFolder folder;
    Query settlements;
    void SetUp() override
    {
        const QString receipt = QStringLiteral("应收款");
        // The four 应收款 rows sum to 100 + 50.5 + 20 + 30 = 200.5. HK5 is the only 应付款 row, and so
        // the only one the payable side lists.
        addSettlement("HK1", "张三布行", receipt, 100, "2024-05-01");
        addSettlement("HK2", "张三布行", receipt, 50.5, "2024-05-10");
        addSettlement("HK3", "张三布行", receipt, 20, "2024-05-11");
        addSettlement("HK4", "王五布庄", receipt, 30, "2024-05-05");
        addSettlement("HK5", "张氏供应", QStringLiteral("应付款"), 300, "2024-05-03");
    }

    QStringList numbers()
    {
        QStringList out;
        Query &q = settlements;
        for (q.first(); !q.eof(); q.next())
            out << q.text(QStringLiteral("zddh"));
        return out;
    }
};

TEST_F(ReceivablesDetails, FiltersDatesAndOrder)
{
    struct Case {
        const char *name;
        SettlementFilter filter;
        QStringList rows;
        double total;
    };
    // f fills a SettlementFilter in the order side, party, first date, last date, byParty. An
    // empty string leaves that part open.
    auto f = [](AccountSide side, const char *party, const char *from, const char *to, bool byParty) {
        return SettlementFilter{side, QString::fromUtf8(party), QString::fromUtf8(from), QString::fromUtf8(to),
                                byParty};
    };
    const AccountSide r = AccountSide::Receivable;
    // By date the order is HK1 (05-01), HK4 (05-05), HK2 (05-10), HK3 (05-11); by party, HK4 of
    // 王五布庄 moves first. Both ends of 05-01 to 05-10 count, giving 100 + 50.5 = 150.5, and from
    // 05-10 alone gives 50.5 + 20 = 70.5.
    const Case cases[] = {
        {"every date, by date", f(r, "", "", "", false), {"HK1", "HK4", "HK2", "HK3"}, 200.5},
        {"by party", f(r, "", "", "", true), {"HK4", "HK1", "HK2", "HK3"}, 200.5},
        {"both bounds included", f(r, "张", "2024-05-01", "2024-05-10", false), {"HK1", "HK2"}, 150.5},
        {"only a first date", f(r, "张", "2024-05-10", "", false), {"HK2", "HK3"}, 70.5},
        {"the code plays no part", f(r, "zs", "", "", false), {}, 0},
        {"payments", f(AccountSide::Payable, "", "", "", false), {"HK5"}, 300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const double total = OpenSettlements(settlements, c.filter);
        EXPECT_EQ(numbers(), c.rows);
        EXPECT_DOUBLE_EQ(total, c.total);
    }
}

TEST_F(ReceivablesDetails, DateThatDoesNotConvertKeepsTheList)
{
    // The full receipt list is opened first, so there are four rows whose survival the loop can
    // check after each failed call.
    OpenSettlements(settlements, {AccountSide::Receivable, QString(), QString(), QString(), false});
    for (const char *bad : {"2024-13-01", "yesterday"}) {
        SettlementFilter filter{AccountSide::Receivable, QString(), QString::fromUtf8(bad), QString(), false};
        // A month of 13 and a word are both refused with ConvertError, in either date box. The
        // list opened before still holds its four rows afterwards.
        EXPECT_THROW(OpenSettlements(settlements, filter), ConvertError) << bad;
        filter = {AccountSide::Receivable, QString(), QString(), QString::fromUtf8(bad), false};
        EXPECT_THROW(OpenSettlements(settlements, filter), ConvertError) << bad;
        EXPECT_EQ(numbers().size(), 4);
    }
}

} // namespace
