// Saving a document at the level of its logic: the checks and questions,
// the first save with its deposit and stock posting, re-saves, goods created
// by an inbound document, and a failure halfway through.
#include "documents/postings.h"
#include "documents/savedlines.h"
#include "documents/savedocument.h"

#include "data/errors.h"
#include "services/pinyin.h"
#include "save_seed.h"
#include "support/fixtures.h"

using namespace saveseed;

namespace {

const QString kCotton = QStringLiteral("纯棉布");
const QString kRed = QStringLiteral("红");
const QString kPoly = QStringLiteral("涤纶布");
const QString kBlue = QStringLiteral("蓝");
const QString kDoc = QStringLiteral("XS240510000002");

// Each test starts from the same seed: one customer, two goods with a stock row each, and a
// document already saved under XS240510000001, so a test can check that saving kDoc leaves that
// document's rows alone.
class SaveLogic : public ::testing::Test {
protected:
    ProgramFolder folder;

    void SetUp() override
    {
        // The fourth value, zsbh, is what the saved header later carries as khzjh, and the last
        // one matches the salesperson that salesInput sends.
        addParty(QStringLiteral("张三布行"), QStringLiteral("13800000001"), QStringLiteral("杭州市"),
                 QStringLiteral("zsbh"), QStringLiteral("客户"), QStringLiteral("王五"));
        // Cotton keeps its dj of 20 after a sale at 19, and its 12 prices the stock movement: 1200
        // − 80 × 12 = 240 after the first save.
        addGoods(kCotton, kRed, QStringLiteral("公斤"), 20, 12, 0.5);
        addStock(kCotton, kRed, QStringLiteral("公斤"), 100, 1200);
        // Polyester starts with a dj of 0, which is why the first outbound save gives it the
        // line's 15; its stock goes 400 − 40 × 8 = 80.
        addGoods(kPoly, kBlue, QStringLiteral("公斤"), 0, 8, 0);
        addStock(kPoly, kBlue, QStringLiteral("公斤"), 50, 400);
        // One saved line and one header under another number, as the counts at the end of the
        // first test show: 1 line, and 2 headers once kDoc is added.
        addOtherSavedDocument(QStringLiteral("XS240510000001"));
    }

    // The two lines of the sales document of these tests: 80 kg of red
    // cotton at 19 and 40 kg of blue polyester at 15.
    void enterSalesLines()
    {
        // Each je equals dj × sl (19 × 80 = 1520, 15 × 40 = 600), so the saved header totals come
        // to 120 and 2120.
        Line cotton;
        cotton.spmc = kCotton;
        cotton.xhgg = kRed;
        cotton.dj = 19;
        cotton.sl = 80;
        cotton.je = 1520;
        cotton.jhdj = 12;
        cotton.dgtcje = 0.5;
        cotton.ts = 3;
        cotton.mx = QStringLiteral("25.5;24.5;30;");
        // addWorkLine returns the work-table id, and the saved line must keep that same id as its
        // iid.
        firstLine = addWorkLine(cotton);
        Line poly;
        poly.spmc = kPoly;
        poly.xhgg = kBlue;
        poly.dj = 15;
        poly.sl = 40;
        poly.je = 600;
        poly.jhdj = 8;
        poly.ts = 2;
        secondLine = addWorkLine(poly);
    }

    // paidNow stays text because CheckSave and SaveDocument parse it themselves and throw
    // ConvertError on bad text. The default 500 is what makes a deposit.
    SaveDocumentInput salesInput(const QString &paid = QStringLiteral("500"))
    {
        SaveDocumentInput in;
        // Only 单据录入保存 is granted, so a first save of kDoc passes. Re-saving a number that already
        // exists is refused until a test adds 修改删除 or gives 所有.
        in.rights = {QStringLiteral("单据录入保存"), QString()};
        in.operatorCode = QStringLiteral("007");
        in.outbound = true;
        in.date = QStringLiteral("2024-05-10");
        in.number = kDoc;
        in.party = QStringLiteral("张三布行");
        in.phone = QStringLiteral("13800000001");
        in.address = QStringLiteral("杭州市");
        in.handler = QStringLiteral("赵六");
        in.salesperson = QStringLiteral("王五");
        in.manualNo = kDoc;
        in.remark = QStringLiteral("送货上门");
        in.paidNow = paid;
        return in;
    }

    // Saves the work lines as the page would after the operator said Yes.
    SaveResult save(const SaveDocumentInput &in)
    {
        // EXPECT rather than ASSERT: a failed check is reported, but SaveDocument still runs so
        // the test shows what it does on its own.
        const SaveCheck check = CheckSave(in);
        EXPECT_EQ(check.outcome, SaveCheck::Outcome::Proceed) << check.message.toStdString();
        return SaveDocument(in);
    }

    QVariant header(const char *field)
    {
        // Selects the whole header row of kDoc and returns the one named field; the re-save tests
        // check that kDoc never has more than one header row.
        return value(QStringLiteral("select * from x_djhzb where djh= :d"), QString::fromLatin1(field), {{"d", kDoc}});
    }

    int count(const QString &sql) { return folder.scalar(sql).toInt(); }

    // The stock and settlement rows, as text.
    std::string stockAndSettlements()
    {
        std::string rows;
        // Keeps only the snapshot lines of the stock and settlement tables. A re-save writes a new
        // header row with a new iid, so comparing these rows alone shows whether the money and
        // goods really changed.
        for (const QString &row : QString::fromStdString(snapshot()).split(QLatin1Char('\n')))
            if (row.startsWith(QLatin1String("x_jxcb:")) || row.startsWith(QLatin1String("x_hkb:")))
                rows += row.toStdString() + "\n";
        return rows;
    }

    // Set by enterSalesLines and compared with the saved iids; they stay 0 in tests that add their
    // own lines.
    qint64 firstLine = 0, secondLine = 0;
};

} // namespace

TEST_F(SaveLogic, FirstSaveWritesLinesHeaderStockAndDeposit)
{
    enterSalesLines();
    const SaveResult result = save(salesInput());
    // Paid-now is 500, more than zero, so a deposit row is written and its number returned.
    EXPECT_EQ(result.depositNo, QStringLiteral("HK24051000100001"));
    EXPECT_EQ(result.lines, 2);

    // Header with its balance and history.
    EXPECT_EQ(header("khmc").toString(), QStringLiteral("张三布行"));
    EXPECT_EQ(header("khzjh").toString(), QStringLiteral("zsbh"));
    EXPECT_EQ(header("khdh").toString(), QStringLiteral("13800000001"));
    EXPECT_EQ(header("drq").toString(), QStringLiteral("2024-05-10"));
    EXPECT_EQ(header("jsr").toString(), QStringLiteral("赵六"));
    EXPECT_EQ(header("ywy").toString(), QStringLiteral("王五"));
    EXPECT_EQ(header("djlx").toString(), QStringLiteral("出库单"));
    // 120 = 80 + 40 and 2120 = 1520 + 600; the next line is the same 2120 written out in words.
    EXPECT_DOUBLE_EQ(header("zsl").toDouble(), 120);
    EXPECT_DOUBLE_EQ(header("zje").toDouble(), 2120);
    EXPECT_EQ(header("zjedx").toString(), QStringLiteral("贰仟壹佰贰拾元整"));
    EXPECT_DOUBLE_EQ(header("yfkje").toDouble(), 500);
    // Owed is total minus paid: 2120 − 500 = 1620. The history holds one entry, the deposit's date
    // and amount.
    EXPECT_DOUBLE_EQ(header("wfkje").toDouble(), 1620);
    EXPECT_EQ(header("sfrq").toString(), QStringLiteral("2024-05-10 金额:500;"));
    EXPECT_EQ(header("sfth").toString(), QStringLiteral("否"));
    EXPECT_EQ(header("sfxz").toInt(), 0);
    EXPECT_DOUBLE_EQ(header("zps").toDouble(), 0);
    EXPECT_DOUBLE_EQ(header("tcje").toDouble(), 0);
    EXPECT_EQ(header("sgdh").toString(), kDoc);
    EXPECT_EQ(header("zbz").toString(), QStringLiteral("送货上门"));

    // The deposit.
    Query hk(&DemoDM->democnn);
    hk.add(QStringLiteral("select * from x_hkb"));
    hk.open();
    // Exactly one settlement row, the deposit; qkdh ties it to kDoc.
    ASSERT_EQ(hk.recordCount(), 1);
    EXPECT_EQ(hk.text("zddh"), QStringLiteral("HK24051000100001"));
    EXPECT_EQ(hk.text("sddh"), QString());
    EXPECT_EQ(hk.text("qkdh"), kDoc);
    EXPECT_EQ(hk.text("zy"), QStringLiteral("定金"));
    EXPECT_DOUBLE_EQ(hk.number("hkje"), 500);
    EXPECT_EQ(hk.text("djrq"), QStringLiteral("2024-05-10"));
    EXPECT_EQ(hk.text("czy"), QStringLiteral("007"));
    EXPECT_EQ(hk.text("lxdh"), QStringLiteral("13800000001"));
    EXPECT_EQ(hk.text("khmc"), QStringLiteral("张三布行"));
    EXPECT_EQ(hk.text("bz"), QStringLiteral("应收款"));
    EXPECT_EQ(hk.integer("firstxh"), 1);

    // Stock out at the purchase price; the goods without a sale price take
    // the line's, the one with a price keeps it.
    EXPECT_DOUBLE_EQ(stockSl(kCotton, kRed), 20);
    EXPECT_DOUBLE_EQ(stockJe(kCotton, kRed), 240);
    EXPECT_DOUBLE_EQ(stockSl(kPoly, kBlue), 10);
    EXPECT_DOUBLE_EQ(stockJe(kPoly, kBlue), 80);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select dj from x_spmcb where spmc= :s"), "dj", {{"s", kPoly}}).toDouble(),
                     15);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select dj from x_spmcb where spmc= :s"), "dj", {{"s", kCotton}}).toDouble(),
                     20);

    // Saved lines keep their work-table ids and carry the header values.
    Query lines(&DemoDM->democnn);
    lines.add(QStringLiteral("select * from x_djmxb where djh= :d order by iid"));
    lines.setParam(QStringLiteral("d"), kDoc);
    lines.open();
    ASSERT_EQ(lines.recordCount(), 2);
    // Ordered by iid, so the cotton line, added first, comes first.
    EXPECT_EQ(lines.integer("iid"), firstLine);
    EXPECT_EQ(lines.text("djlx"), QStringLiteral("出库单"));
    EXPECT_EQ(lines.text("jsr"), QStringLiteral("赵六"));
    EXPECT_EQ(lines.text("sgdh"), kDoc);
    EXPECT_EQ(lines.text("mx"), QStringLiteral("25.5;24.5;30;"));
    lines.next();
    EXPECT_EQ(lines.integer("iid"), secondLine);

    // The other document is untouched.
    EXPECT_EQ(count(QStringLiteral("select count(*) from x_djmxb where djh='XS240510000001'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from x_djhzb")), 2);
}

TEST_F(SaveLogic, ChecksInTheirOrder)
{
    // change edits the default input, lines says whether the sales lines are entered first, and
    // outcome and message are what CheckSave must return.
    struct Case {
        const char *name;
        std::function<void(SaveDocumentInput &)> change;
        bool lines;
        SaveCheck::Outcome outcome;
        QString message;
    };
    const QString noRight = QStringLiteral("您没有此权限！");
    // Pairs of cases fix the order of the checks. No right with no lines is still refused, and no
    // lines with an empty date stops silently, so rights come before lines, and lines come before
    // the boxes.
    const std::vector<Case> cases =
        {
            {"no right", [](SaveDocumentInput &in) { in.rights = {QStringLiteral("修改删除")}; }, true,
             SaveCheck::Outcome::Refused, noRight},
            {"right inside a longer line", [](SaveDocumentInput &in) { in.rights = {QStringLiteral("单据录入保存 ")}; },
             true, SaveCheck::Outcome::Refused, noRight},
            {"no right before no lines", [](SaveDocumentInput &in) { in.rights.clear(); }, false,
             SaveCheck::Outcome::Refused, noRight},
            {"no lines", [](SaveDocumentInput &) {}, false, SaveCheck::Outcome::SilentStop, QString()},
            {"no lines before empty boxes", [](SaveDocumentInput &in) { in.date.clear(); }, false,
             SaveCheck::Outcome::SilentStop, QString()},
            {"empty date", [](SaveDocumentInput &in) { in.date.clear(); }, true, SaveCheck::Outcome::Refused,
             QStringLiteral("日期不能为空！")},
            {"empty number", [](SaveDocumentInput &in) { in.number.clear(); }, true, SaveCheck::Outcome::Refused,
             QStringLiteral("单据号不能为空！")},
            {"empty party", [](SaveDocumentInput &in) { in.party.clear(); }, true, SaveCheck::Outcome::Refused,
             QStringLiteral("客户名称不能为空！")},
            {"empty supplier",
             [](SaveDocumentInput &in) {
        in.party.clear();
        in.outbound = false;
             },
             true, SaveCheck::Outcome::Refused, QStringLiteral("供应商名称不能为空！")},
            {"re-save of a saved number without 修改删除",
             [](SaveDocumentInput &in) { in.number = QStringLiteral("XS240510000001"); }, true,
             SaveCheck::Outcome::Refused, noRight},
            {"re-save with 修改删除",
             [](SaveDocumentInput &in) {
        in.number = QStringLiteral("XS240510000001");
        in.rights << QStringLiteral("修改删除");
             },
             true, SaveCheck::Outcome::Proceed, QString()},
            {"re-save with 所有",
             [](SaveDocumentInput &in) {
        in.number = QStringLiteral("XS240510000001");
        in.rights = {QStringLiteral("所有")};
             },
             true, SaveCheck::Outcome::Proceed, QString()},
                            };
    for (const Case &c : cases) {
        // The lines are cleared on every pass, so one case's lines never reach the next.
        clearWorkLines();
        if (c.lines)
            enterSalesLines();
        SaveDocumentInput in = salesInput();
        c.change(in);
        // Taken after the lines are entered, so a refused save must leave the work lines as they
        // were too.
        const std::string before = snapshot();
        const SaveCheck check = CheckSave(in);
        EXPECT_EQ(check.outcome, c.outcome) << c.name;
        EXPECT_EQ(check.message, c.message) << c.name;
        if (c.outcome != SaveCheck::Outcome::Proceed) {
            // SaveDocument refuses on its own too, and writes nothing.
            if (c.outcome == SaveCheck::Outcome::SilentStop)
                EXPECT_THROW(SaveDocument(in), SilentAbort) << c.name;
            else
                EXPECT_THROW(SaveDocument(in), AppError) << c.name;
            EXPECT_EQ(snapshot(), before) << c.name;
        }
    }
}

TEST_F(SaveLogic, Questions)
{
    enterSalesLines();
    SaveDocumentInput in = salesInput();
    // Outbound with money paid gets a single question, which names the document kind.
    EXPECT_EQ(CheckSave(in).questions, QStringList{QStringLiteral("您选择的是出库单，确认要保存吗？")});
    EXPECT_DOUBLE_EQ(CheckSave(in).paidNow, 500);
    // Every text that reads as zero, including an empty one and −0, puts the zero-paid question
    // before the kind question.
    for (const char *zero : {"", "0", "0.00", "-0"}) {
        in.paidNow = QString::fromLatin1(zero);
        EXPECT_EQ(CheckSave(in).questions, (QStringList{QStringLiteral("已付款金额为0,确认要保存吗？"),
                                                        QStringLiteral("您选择的是出库单，确认要保存吗？")}))
            << zero;
    }
    // Inbound with 1 paid gets no zero question, and the kind question names the inbound kind.
    in.outbound = false;
    in.paidNow = QStringLiteral("1");
    EXPECT_EQ(CheckSave(in).questions, QStringList{QStringLiteral("您选择的是入库单，确认要保存吗？")});

    // A paid-now text that is not a number stops before any question.
    in.paidNow = QStringLiteral("1..2");
    EXPECT_THROW(CheckSave(in), ConvertError);
    const std::string before = snapshot();
    // SaveDocument throws the same ConvertError, and the snapshot shows it wrote nothing.
    EXPECT_THROW(SaveDocument(in), ConvertError);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(SaveLogic, BadDateOrTotalWritesNothing)
{
    enterSalesLines();
    // Taken once, because every change starts again from salesInput and must leave the same state.
    const std::string before = snapshot();
    for (auto change : std::vector<std::function<void(SaveDocumentInput &)>>{
             [](SaveDocumentInput &in) { in.date = QStringLiteral("2024-13-40"); },
         }) {
        SaveDocumentInput in = salesInput();
        change(in);
        EXPECT_THROW(SaveDocument(in), ConvertError);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(SaveLogic, PaidNowZeroWritesNoSettlement)
{
    enterSalesLines();
    // An empty paid text counts as zero: no settlement row, nothing paid, the whole 2120 owed and
    // an empty history.
    save(salesInput(QString()));
    EXPECT_EQ(count(QStringLiteral("select count(*) from x_hkb")), 0);
    EXPECT_DOUBLE_EQ(header("yfkje").toDouble(), 0);
    EXPECT_DOUBLE_EQ(header("wfkje").toDouble(), 2120);
    EXPECT_EQ(header("sfrq").toString(), QString());
}

TEST_F(SaveLogic, ResaveOfAnUnchangedDocumentChangesNothing)
{
    enterSalesLines();
    SaveDocumentInput in = salesInput();
    // The first save gets 修改删除 as well, so the same input can re-save kDoc later.
    in.rights << QStringLiteral("修改删除");
    save(in);
    const std::string stockAfterFirst = stockAndSettlements();
    const QString paid = header("yfkje").toString(), owed = header("wfkje").toString(),
                  history = header("sfrq").toString();
    // Kept to show that the re-save writes a new header row rather than updating this one.
    const qint64 firstHeaderId = header("iid").toLongLong();

    // The purchase price changes between the saves: the reversal and the
    // posting use the same current price, so the stock stays as it was.
    run(QStringLiteral("update x_spmcb set jhdj=13 where spmc= :s"), {{"s", kCotton}});
    // Returned meanwhile (its weight and value back in stock) and loaded again.
    ReturnWholeDocument(kDoc);
    LoadSavedLinesIntoWork(kDoc);
    // Setting the tick to 1 lets the test see the re-save put it back to 0.
    run(QStringLiteral("update x_djhzb set sfxz=1 where djh= :d"), {{"d", kDoc}});
    in.remark = QStringLiteral("改过");
    const SaveResult again = save(in);
    // A re-save writes no new deposit, so no number comes back.
    EXPECT_TRUE(again.depositNo.isEmpty());

    const std::string stockNow = stockAndSettlements();
    // Cotton stays at 20 and 240: the reversal puts 80 × 13 back and the posting takes 80 × 13
    // out.
    EXPECT_EQ(stockNow, stockAfterFirst);
    EXPECT_EQ(header("yfkje").toString(), paid);
    EXPECT_EQ(header("wfkje").toString(), owed);
    EXPECT_EQ(header("sfrq").toString(), history);
    EXPECT_EQ(count(QStringLiteral("select count(*) from x_djhzb where djh='XS240510000002'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from x_djmxb where djh='XS240510000002'")), 2);
    // A new header row: the returned flag and the tick go back to their
    // defaults, the remark is the new one.
    EXPECT_NE(header("iid").toLongLong(), firstHeaderId);
    EXPECT_EQ(header("sfth").toString(), QStringLiteral("否"));
    EXPECT_EQ(header("sfxz").toInt(), 0);
    EXPECT_EQ(header("zbz").toString(), QStringLiteral("改过"));
}

TEST_F(SaveLogic, ResaveReplacesTheStockEffect)
{
    enterSalesLines();
    SaveDocumentInput in = salesInput();
    in.rights << QStringLiteral("修改删除");
    save(in);
    // The document is reloaded with a smaller weight of cotton.
    run(QStringLiteral("update x_djmxlsb set sl=50, je=950 where spmc= :s"), {{"s", kCotton}});
    in.paidNow = QStringLiteral("300");
    save(in);
    // The reversal brings cotton back to 100 and 240 + 80 × 12 = 1200. Posting 50 at 12 then
    // leaves 50 and 1200 − 600 = 600, and polyester nets back to 10.
    EXPECT_DOUBLE_EQ(stockSl(kCotton, kRed), 50);
    EXPECT_DOUBLE_EQ(stockJe(kCotton, kRed), 600);
    EXPECT_DOUBLE_EQ(stockSl(kPoly, kBlue), 10);
    // The deposit takes the new paid-now amount.
    EXPECT_EQ(count(QStringLiteral("select count(*) from x_hkb")), 1);
    // The total is now 950 + 600 = 1550, so owed is 1550 − 300 = 1250, and the history shows the
    // new amount.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select hkje from x_hkb"), "hkje").toDouble(), 300);
    EXPECT_DOUBLE_EQ(header("yfkje").toDouble(), 300);
    EXPECT_DOUBLE_EQ(header("wfkje").toDouble(), 1250);
    EXPECT_EQ(header("sfrq").toString(), QStringLiteral("2024-05-10 金额:300;"));

    // Paid-now 0 on a re-save: the deposit row stays, with 0.
    in.paidNow = QStringLiteral("0");
    save(in);
    EXPECT_EQ(count(QStringLiteral("select count(*) from x_hkb")), 1);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select hkje from x_hkb"), "hkje").toDouble(), 0);
    // With 0 paid the whole 1550 is owed.
    EXPECT_DOUBLE_EQ(header("wfkje").toDouble(), 1550);
}

TEST_F(SaveLogic, ResaveAfterAReceiptCountsBoth)
{
    enterSalesLines();
    SaveDocumentInput in = salesInput();
    in.rights << QStringLiteral("修改删除");
    save(in);
    // A receipt recorded on its own, a day later, with a time of day.
    run(QStringLiteral("insert into x_hkb (zddh, sddh, qkdh, zy, hkje, djrq, czy, lxdh, khmc, bz) values "
                       "('HK24051100100001', '', :d, '货款', 50.5, '2024-05-11 14:05:09', '007', '', '张三布行', "
                       "'应收款')"),
        {{"d", kDoc}});
    save(in);
    // The re-save keeps the receipt beside the deposit.
    EXPECT_EQ(count(QStringLiteral("select count(*) from x_hkb")), 2);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select hkje from x_hkb where zy='货款'"), "hkje").toDouble(), 50.5);
    // 500 + 50.5 = 550.5 paid and 2120 − 550.5 = 1569.5 owed. The history lists both entries, the
    // receipt with its time of day kept.
    EXPECT_DOUBLE_EQ(header("yfkje").toDouble(), 550.5);
    EXPECT_DOUBLE_EQ(header("wfkje").toDouble(), 1569.5);
    EXPECT_EQ(header("sfrq").toString(), QStringLiteral("2024-05-10 金额:500;2024-05-11 14:05:09 金额:50.5;"));
}

TEST_F(SaveLogic, ResaveWithoutADepositKeepsTheSettlements)
{
    // A document saved without a deposit, then paid by a receipt: reloaded,
    // its paid-now box shows the total paid so far. Saving it again must not
    // write that total into the receipt, nor add a deposit.
    enterSalesLines();
    SaveDocumentInput in = salesInput(QStringLiteral("0"));
    in.rights << QStringLiteral("修改删除");
    save(in);
    // The receipt uses the number the first test's deposit got, and it is the only settlement row
    // for kDoc.
    run(QStringLiteral("insert into x_hkb (zddh, sddh, qkdh, zy, hkje, djrq, czy, lxdh, khmc, bz) values "
                       "('HK24051000100001', '', :d, '货款', 200, '2024-05-10', '007', '', '张三布行', '应收款')"),
        {{"d", kDoc}});
    in.paidNow = QStringLiteral("200");
    save(in);
    // Still one row holding 200: the re-save added no deposit and did not overwrite the receipt;
    // owed is 2120 − 200 = 1920.
    EXPECT_EQ(count(QStringLiteral("select count(*) from x_hkb")), 1);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select hkje from x_hkb"), "hkje").toDouble(), 200);
    EXPECT_DOUBLE_EQ(header("yfkje").toDouble(), 200);
    EXPECT_DOUBLE_EQ(header("wfkje").toDouble(), 1920);
}

TEST_F(SaveLogic, InboundWithNewGoods)
{
    // These goods are not in the seed. Both lines share name, spec and unit, so they post into a
    // single new stock row.
    Line a;
    a.spmc = QStringLiteral("亚麻布");
    a.xhgg = QStringLiteral("米白");
    a.dw = QStringLiteral("米");
    a.dj = 9.5;
    a.sl = 10;
    a.je = 95;
    a.zd[0] = 4;
    a.zd[1] = 6;
    a.khmc = QStringLiteral("张氏供应");
    addWorkLine(a);
    Line b = a;
    b.sl = 20;
    b.je = 190;
    b.zd[0] = 20;
    b.zd[1] = 0;
    addWorkLine(b);

    SaveDocumentInput in = salesInput(QStringLiteral("100"));
    in.outbound = false;
    in.number = QStringLiteral("RK240510000001");
    in.party = QStringLiteral("张氏供应");
    save(in);

    Query goods(&DemoDM->democnn);
    goods.add(QStringLiteral("select * from x_spmcb where spmc='亚麻布'"));
    goods.open();
    ASSERT_EQ(goods.recordCount(), 1);
    EXPECT_EQ(goods.text("xhgg"), QStringLiteral("米白"));
    EXPECT_EQ(goods.text("dw"), QStringLiteral("米"));
    // For inbound new goods, the line's 9.5 becomes jhdj while dj stays 0.
    EXPECT_DOUBLE_EQ(goods.number("dj"), 0);
    EXPECT_DOUBLE_EQ(goods.number("jhdj"), 9.5);
    EXPECT_DOUBLE_EQ(goods.number("dgtcje"), 0);
    // pyzjh is built from the name by TextToPinyinInitials.
    EXPECT_EQ(goods.text("pyzjh"), TextToPinyinInitials(QStringLiteral("亚麻布")));

    Query stock(&DemoDM->democnn);
    stock.add(QStringLiteral("select * from x_jxcb where spmc='亚麻布'"));
    stock.open();
    ASSERT_EQ(stock.recordCount(), 1);
    // The two lines add up: 10 + 20 = 30, 95 + 190 = 285, zd1 4 + 20 = 24, zd2 6 + 0 = 6.
    EXPECT_DOUBLE_EQ(stock.number("sl"), 30);
    EXPECT_DOUBLE_EQ(stock.number("je"), 285);
    EXPECT_DOUBLE_EQ(stock.number("zd1"), 24);
    EXPECT_DOUBLE_EQ(stock.number("zd2"), 6);
    EXPECT_EQ(stock.text("dw"), QStringLiteral("米"));

    // Inbound settlements get 应付款, where the outbound deposit got 应收款.
    EXPECT_EQ(value(QStringLiteral("select bz from x_hkb"), "bz").toString(), QStringLiteral("应付款"));
    EXPECT_EQ(value(QStringLiteral("select djlx from x_djhzb where djh='RK240510000001'"), "djlx").toString(),
              QStringLiteral("入库单"));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select zps from x_djhzb where djh='RK240510000001'"), "zps").toDouble(), 3);
}

TEST_F(SaveLogic, OutboundNewGoodsTakeTheLinePrice)
{
    Line a;
    a.spmc = QStringLiteral("丝绸");
    a.xhgg = QStringLiteral("金");
    a.dj = 88;
    a.sl = 2;
    a.je = 176;
    a.dgtcje = 1.5;
    addWorkLine(a);
    SaveDocumentInput in = salesInput(QStringLiteral("0"));
    save(in);
    // Outbound new goods go the other way: dj takes the line's 88, dgtcje the 1.5, and jhdj stays
    // 0.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select dj from x_spmcb where spmc='丝绸'"), "dj").toDouble(), 88);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select dgtcje from x_spmcb where spmc='丝绸'"), "dgtcje").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select jhdj from x_spmcb where spmc='丝绸'"), "jhdj").toDouble(), 0);
    // Created at 0, then the sale takes the weight out.
    EXPECT_DOUBLE_EQ(stockSl(QStringLiteral("丝绸"), QStringLiteral("金")), -2);
}

TEST_F(SaveLogic, RollCountAndNegativeTotal)
{
    Line a;
    a.spmc = kCotton;
    a.xhgg = kRed;
    a.dj = 19;
    a.sl = -3;
    a.je = -57;
    a.zd[0] = 0.4;
    a.zd[1] = 0.5;
    a.zd[2] = 0.6;
    a.zd[9] = 1.5;
    addWorkLine(a);
    // Counted on the work lines before saving; the saved header's zps gets the same 2.
    EXPECT_EQ(WorkLinesRollCount(), 2);
    SaveDocumentInput in = salesInput(QStringLiteral("0"));
    save(in);
    EXPECT_DOUBLE_EQ(header("zps").toDouble(), 2);
    // A negative total is written with 负 in front, and with nothing paid all of −57 is owed.
    EXPECT_EQ(header("zjedx").toString(), QStringLiteral("负伍拾柒元整"));
    EXPECT_DOUBLE_EQ(header("wfkje").toDouble(), -57);
    // A negative outbound weight puts stock back; the rolls zd1..zd8 are
    // posted, zd9 and zd10 never.
    EXPECT_DOUBLE_EQ(stockSl(kCotton, kRed), 103);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select zd2 from x_jxcb where spmc= :s"), "zd2", {{"s", kCotton}}).toDouble(),
                     -0.5);
}

namespace {
// The text of the statement to fail; while it is empty, nothing fails.
QString g_failOn;
QString failOn(const QString &sql)
{
    // Returns an error text for any statement that contains g_failOn and an empty text otherwise;
    // the test expects that error text to end the save with DbError.
    return !g_failOn.isEmpty() && sql.contains(g_failOn) ? QStringLiteral("disk I/O error") : QString();
}
} // namespace

TEST_F(SaveLogic, FailureHalfwayLeavesTheDatabaseAsItWas)
{
    enterSalesLines();
    SaveDocumentInput in = salesInput();
    in.rights << QStringLiteral("修改删除");
    save(in);
    run(QStringLiteral("update x_djmxlsb set sl=50, je=950 where spmc= :s"), {{"s", kCotton}});
    // Taken after the work-table edit, so the edit is part of the state a failed re-save must
    // leave behind.
    const std::string before = snapshot();

    Connection::setFailHook(failOn);
    // Each step of a re-save in turn, from the first write to the last.
    for (const char *step : {"update x_djmxlsb set jsr", "update x_jxcb", "insert into x_djmxb", "insert into x_djhzb",
                             "update x_hkb", "update x_djhzb set yfkje"}) {
        g_failOn = QString::fromLatin1(step);
        EXPECT_THROW(SaveDocument(in), DbError) << step;
        EXPECT_FALSE(DemoDM->democnn.inTransaction()) << step;
        EXPECT_EQ(snapshot(), before) << step;
    }
    // A first save of new goods failing at its deposit, after the goods and
    // their stock row were written.
    clearWorkLines();
    Line silk;
    silk.spmc = QStringLiteral("丝绸");
    silk.xhgg = QStringLiteral("金");
    silk.sl = 1;
    silk.je = 10;
    addWorkLine(silk);
    // A new number, so this is a first save.
    in.number = QStringLiteral("XS240510000003");
    const std::string beforeFirst = snapshot();
    g_failOn = QStringLiteral("insert into x_hkb");
    EXPECT_THROW(SaveDocument(in), DbError);
    EXPECT_EQ(snapshot(), beforeFirst);
    // Hook and pattern are cleared, so later tests run without failures.
    Connection::setFailHook(nullptr);
    g_failOn.clear();
}

TEST(Postings, HistoryReversalAndBalance)
{
    // Calls the posting and settlement functions directly, without SaveDocument.
    ProgramFolder folder;
    addGoods(QStringLiteral("棉布"), QStringLiteral("白"), QStringLiteral("米"), 10, 4, 0);
    addStock(QStringLiteral("棉布"), QStringLiteral("白"), QStringLiteral("米"), 100, 400);
    Line l;
    l.spmc = QStringLiteral("棉布");
    l.xhgg = QStringLiteral("白");
    l.sl = 10;
    l.zd[0] = 10;
    addWorkLine(l);
    // A line of goods without a stock row changes nothing.
    Line loose;
    loose.spmc = QStringLiteral("无库存");
    loose.xhgg = QStringLiteral("黑");
    loose.sl = 5;
    addWorkLine(loose);
    // Turns the work lines into the saved lines of an inbound document RK1.
    run(QStringLiteral("update x_djmxlsb set djh='RK1', djlx='入库单'"));
    run(QStringLiteral("insert into x_djmxb select * from x_djmxlsb"));

    // Returns 2 for its two lines, though only one stock row changes: 100 + 10 = 110 and 400 + 10
    // × 4 = 440. The stock table keeps one row, so no row is created for the loose line.
    EXPECT_EQ(PostDocumentStock(QStringLiteral("RK1"), false), 2);
    EXPECT_DOUBLE_EQ(stockSl(QStringLiteral("棉布"), QStringLiteral("白")), 110);
    EXPECT_DOUBLE_EQ(stockJe(QStringLiteral("棉布"), QStringLiteral("白")), 440);
    EXPECT_EQ(folder.scalar(QStringLiteral("select count(*) from x_jxcb")), QStringLiteral("1"));
    // The reversal takes the kind from the saved lines and uses today's price.
    run(QStringLiteral("update x_spmcb set jhdj=5"));
    // The current price 5 is used: 440 − 10 × 5 = 390, and zd1 goes 10 − 10 = 0.
    EXPECT_EQ(ReverseDocumentStock(QStringLiteral("RK1")), 2);
    EXPECT_DOUBLE_EQ(stockSl(QStringLiteral("棉布"), QStringLiteral("白")), 100);
    EXPECT_DOUBLE_EQ(stockJe(QStringLiteral("棉布"), QStringLiteral("白")), 390);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select zd1 from x_jxcb"), "zd1").toDouble(), 0);
    // Another kind, or no saved lines, reverses nothing.
    run(QStringLiteral("update x_djmxb set djlx='其他'"));
    EXPECT_EQ(ReverseDocumentStock(QStringLiteral("RK1")), 0);
    EXPECT_EQ(ReverseDocumentStock(QStringLiteral("RK9")), 0);
    EXPECT_DOUBLE_EQ(stockSl(QStringLiteral("棉布"), QStringLiteral("白")), 100);

    // History in settlement-number order, whatever the insertion order.
    run(QStringLiteral("insert into x_djhzb (djh, zje, yfkje, wfkje) values ('RK1', 300, 0, 300)"));
    EXPECT_EQ(SettlementHistoryText(QStringLiteral("RK1")), QString());
    run(QStringLiteral("insert into x_hkb (zddh, qkdh, hkje, djrq) values ('HK24050300100002', 'RK1', 50.5, "
                       "'2024-05-03')"));
    run(QStringLiteral("insert into x_hkb (zddh, qkdh, hkje, djrq) values ('HK24050100100001', 'RK1', 100, "
                       "'2024-05-01')"));
    // The RK2 row belongs to another document and must stay out of RK1's history and sum.
    run(QStringLiteral("insert into x_hkb (zddh, qkdh, hkje, djrq) values ('HK24050100100009', 'RK2', 7, "
                       "'2024-05-01')"));
    const QString history = QStringLiteral("2024-05-01 金额:100;2024-05-03 金额:50.5;");
    // Entries come in zddh order, not in insertion order; 100 + 50.5 = 150.5.
    EXPECT_EQ(SettlementHistoryText(QStringLiteral("RK1")), history);
    EXPECT_DOUBLE_EQ(SettlementSum(QStringLiteral("RK1")), 150.5);
    EXPECT_DOUBLE_EQ(SettlementSum(QStringLiteral("RK9")), 0);
    // The rebuild writes only the history; yfkje stays 0 until RecomputeDocumentBalance runs.
    RebuildSettlementHistory(QStringLiteral("RK1"));
    EXPECT_EQ(value(QStringLiteral("select sfrq from x_djhzb"), "sfrq").toString(), history);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select yfkje from x_djhzb"), "yfkje").toDouble(), 0);
    RecomputeDocumentBalance(QStringLiteral("RK1"));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select yfkje from x_djhzb"), "yfkje").toDouble(), 150.5);
    // 300 − 150.5 = 149.5 owed.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select wfkje from x_djhzb"), "wfkje").toDouble(), 149.5);
}
