// Adding a line on the entry page: the checks, the stock test, the party,
// manufacturer and remembered-price records, the totals, the computed boxes
// and the keyboard path through a whole document.
#include "support/entry_fixture.h"

#include "data/connection.h"
#include "data/datamod.h"
#include "data/tglobal.h"
#include "documents/entrypage.h"
#include "services/statuspanels.h"
#include "documents/rollweightsdialog.h"
#include "services/dbgrid.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Each test starts with the stock test and the remembered prices switched on, two goods on file
// and the party boxes filled. Only the line boxes are left empty, so a test fills those and
// presses add.
class AddLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // "Y" turns the stock test on. Tests that need it off set "N" themselves before adding.
        Global->str_kc = "Y";
        // With "Y", each added line writes the party's remembered price to x_khdjb.
        // RememberedPriceIsReplacedWhateverThePrice switches it to "N" partway through.
        Global->strjydj = "Y";
        // The arguments are name, colour, unit, price 12, purchase price 8, commission per unit
        // 0.5 and stock 50. StockCheckBoundaries depends on the stock of 50.
        f.addGoods("全棉布", "红", "公斤", 12, 8, 0.5, 50);
        f.addGoods("涤纶", "白", "米", 6, 4, 0, -1); // on file, no stock row
        p = f.page;
        p->Edit3->setText("张三布行");
        p->Edit4->setText("13800000001");
        p->Edit5->setText("城东路1号");
    }
    // Sets only goods, colour, weight and price before pressing add. Every other box keeps
    // whatever the test put there, so header and hidden boxes carry over into the line.
    void line(const QString &spmc, const QString &xhgg, const QString &sl, const QString &dj)
    {
        p->Edit7->setText(spmc);
        p->Edit6->setText(xhgg);
        p->Edit9->setText(sl);
        p->Edit8->setText(dj);
        p->BitBtn5Click();
    }
    // The fixture owns the page; p is only a shortcut to it.
    EntryFixture f;
    EntryPage *p = nullptr;
};

} // namespace

// Each pass refills all five required boxes and then empties only the box under test. It expects
// exactly that box's message on the plain message path, with nothing in the error list.
TEST_F(AddLine, EachEmptyRequiredBoxHasItsMessageAndWritesNothing)
{
    struct Case {
        // A pointer to member lets one table name a box of whichever page the fixture built.
        QLineEdit *EntryPage::*box;
        const char *message;
    };
    const Case cases[] = {
        {&EntryPage::Edit1, "日期不能为空！"},     {&EntryPage::Edit2, "单据号不能为空！"},
        {&EntryPage::Edit3, "客户名称不能为空！"}, {&EntryPage::Edit6, "颜色不能为空！"},
        {&EntryPage::Edit7, "商品名称不能为空！"},
    };
    for (const Case &c : cases) {
        // These are refilled on every pass because the previous pass emptied one of them.
        p->Edit1->setText("2024-05-10");
        p->Edit2->setText("XS240510000001");
        p->Edit3->setText("张三布行");
        p->Edit7->setText("全棉布");
        p->Edit6->setText("红");
        (p->*c.box)->clear();
        // The reset leaves in messages only what this one press produced.
        f.prompt.reset();
        p->BitBtn5Click();
        EXPECT_EQ(f.prompt.messages, QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(f.prompt.errors.isEmpty()) << "a plain message, not the error box";
    }
    // Colour is tested before the goods name.
    p->Edit6->clear();
    p->Edit7->clear();
    f.prompt.reset();
    p->BitBtn5Click();
    EXPECT_EQ(f.prompt.last(), "颜色不能为空！");
    // An inbound document's party is its supplier, and the message says so.
    p->rrb8->setChecked(true);
    // The work table is still empty here, so switching the kind has no typed lines to ask about.
    p->Edit3->clear();
    p->Edit7->setText("全棉布");
    p->Edit6->setText("红");
    f.prompt.reset();
    p->BitBtn5Click();
    EXPECT_EQ(f.prompt.messages, QStringList{QStringLiteral("供应商名称不能为空！")});
    // None of the refused presses above wrote a line or created a party.
    EXPECT_EQ(f.count("x_djmxlsb"), 0);
    EXPECT_EQ(f.count("x_khmcb"), 0);
}

// Blanks typed into a name box are an empty name; names are stored, and the
// party and goods rows made from them, without the blanks around them.
TEST_F(AddLine, NamesOfBlanksAreEmptyAndNamesAreStoredWithoutTheBlanksAround)
{
    // The stock test is off because the new goods added below have no stock row. With the test on,
    // that would count as 0 and the line would be refused.
    Global->str_kc = "N";
    struct Case {
        QLineEdit *box;
        const char *message;
    };
    const Case cases[] = {
        {p->Edit3, "客户名称不能为空！"}, {p->Edit6, "颜色不能为空！"}, {p->Edit7, "商品名称不能为空！"}};
    for (const Case &c : cases) {
        p->Edit3->setText("张三布行");
        p->Edit7->setText("全棉布");
        p->Edit6->setText("红");
        // The box is clicked, emptied and given three blanks through the keyboard helper, and add
        // is then pressed with the mouse. The check therefore sees a name made only of blanks, as
        // an operator would type it.
        Keys::Click(c.box);
        c.box->clear();
        Keys::Type("   ");
        f.prompt.reset();
        Keys::Click(p->BitBtn5);
        EXPECT_EQ(f.prompt.messages, QStringList{QString::fromUtf8(c.message)});
    }
    EXPECT_EQ(f.count("x_djmxlsb"), 0);
    EXPECT_EQ(f.count("x_khmcb"), 0);

    // A new party and goods not on file, typed with blanks around them.
    p->Edit3->setText(" 李四布行\u3000");
    p->Edit7->setText(" 新布 ");
    p->Edit6->setText(" 蓝 ");
    p->Edit9->setText("2");
    f.prompt.reset();
    Keys::Click(p->BitBtn5);
    EXPECT_TRUE(f.prompt.messages.isEmpty()) << f.prompt.last().toStdString();
    EXPECT_EQ(f.scalar("select khmc || '|' || spmc || '|' || xhgg from x_djmxlsb"), "李四布行|新布|蓝");
    // The party's pyzjh is built from the trimmed name, so the blanks leave no trace in the
    // mnemonic code either.
    EXPECT_EQ(f.scalar("select khmc || '|' || pyzjh from x_khmcb"), "李四布行|lsbh");
    // The save names the document's party and makes the goods row the same way.
    f.prompt.answer(true);
    f.prompt.answer(true);
    Keys::Click(p->BitBtn2);
    EXPECT_EQ(f.scalar("select khmc from x_djhzb"), "李四布行");
    // A pattern of '%新布%' would also match a name with blanks kept around it. The exact texts
    // returned are what show the goods row was stored trimmed.
    EXPECT_EQ(f.scalar("select spmc || '|' || xhgg from x_spmcb where spmc like '%新布%'"), "新布|蓝");
}

TEST_F(AddLine, EmptyNumbersAreStoredAsZeroAndShownEmptyAgain)
{
    Global->str_kc = "N";
    line("全棉布", "红", "", "");
    ASSERT_EQ(f.count("x_djmxlsb"), 1);
    // Every numeric column, zd10 included, is stored as 0 rather than null when its box is empty.
    EXPECT_EQ(f.scalar("select dj || '/' || sl || '/' || je || '/' || ts || '/' || zd10 from x_djmxlsb"),
              "0.0/0.0/0.0/0.0/0.0");
    // The discount factor zkl defaults to 1, and the discounted price is 1 × an empty price, which
    // is 0.
    EXPECT_EQ(f.scalar("select zkl || '/' || zkdj from x_djmxlsb"), "1.0/0.0");
    // After the add the numeric boxes are empty again, not showing the zeros that were stored.
    EXPECT_EQ(p->Edit8->text(), "");
    EXPECT_EQ(p->Edit9->text(), "");
    EXPECT_EQ(p->Edit10->text(), "");
    EXPECT_EQ(p->ets->text(), "");
}

TEST_F(AddLine, StoresTheLineWithHeaderAndHiddenBoxes)
{
    p->ComboBox2->setEditText("李四");
    p->ComboBox4->setEditText("王五");
    p->ComboBox5->setEditText("常温");
    p->Edit75->setText("手工001");
    p->Edit32->setText("华纺一厂");
    // An empty Edit37 is stored as a null yxrq, as checked below.
    p->Edit37->clear();
    p->Edit38->setText("加急");
    // Memo1 holds the detail weights, each followed by ';'. It goes unchanged into mx.
    p->Memo1->setPlainText("5;5;");
    p->ets->setText("2");
    line("全棉布", "红", "10", "12.5");

    Query q(&DemoDM->democnn);
    q.add("select * from x_djmxlsb");
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.text("djh"), "XS240510000001");
    EXPECT_EQ(q.text("khmc"), "张三布行");
    // khzjh and spzjh are the mnemonic codes of the party and the goods. They are filled by the
    // add, not typed into any box.
    EXPECT_EQ(q.text("khzjh"), "zsbh");
    EXPECT_EQ(q.text("spzjh"), "qmb");
    EXPECT_EQ(q.text("drq"), "2024-05-10");
    EXPECT_EQ(q.text("jsr"), "李四");
    EXPECT_EQ(q.text("ywy"), "王五");
    EXPECT_EQ(q.text("ylk"), "常温");
    EXPECT_EQ(q.text("sgdh"), "手工001");
    EXPECT_EQ(q.text("sccj"), "华纺一厂");
    EXPECT_TRUE(q.isNull("yxrq"));
    EXPECT_EQ(q.text("djlx"), "出库单");
    EXPECT_EQ(q.text("bz"), "加急");
    // jhdj is taken from the goods' purchase price on file (8), not from any box.
    EXPECT_DOUBLE_EQ(q.number("jhdj"), 8);
    // je is weight times price, 10 × 12.5 = 125.
    EXPECT_DOUBLE_EQ(q.number("je"), 125);
    // zkdj equals the price because the discount factor defaults to 1.
    EXPECT_DOUBLE_EQ(q.number("zkdj"), 12.5);
    EXPECT_DOUBLE_EQ(q.number("ts"), 2);
    EXPECT_EQ(q.text("mx"), "5;5;");

    // The manufacturer is created once.
    EXPECT_EQ(f.count("x_sccjb", "sccj = '华纺一厂' and pyzjh = 'hfyc'"), 1);
    line("全棉布", "红", "1", "12.5");
    // The second line names the same manufacturer, so no second x_sccjb row is made.
    EXPECT_EQ(f.count("x_sccjb"), 1);

    // After adding: the colour box has the focus, the grid shows the new
    // line, the staff boxes show the values just used.
    EXPECT_EQ(p->focusWidget(), p->Edit6);
    // recNo is zero-based, so 1 is the second row: the line just added.
    EXPECT_EQ(f.page->qsplsb.recNo(), 1);
    EXPECT_EQ(p->ComboBox2->currentText(), "李四");
    EXPECT_EQ(p->ComboBox4->currentText(), "王五");
    // The staff used are also kept in Global, where a new document takes them back (see
    // NewDocumentKeepsRemarkAndHiddenBoxesAndTakesRememberedStaff).
    EXPECT_EQ(Global->str_skr, "李四");
    EXPECT_EQ(Global->str_ywy, "王五");
}

TEST_F(AddLine, StockCheckBoundaries)
{
    struct Case {
        const char *goods, *colour, *weight;
        bool inbound, checkOn, passes;
    };
    const Case cases[] = {
        {"全棉布", "红", "50", false, true, true}, // equal to the stock
        {"全棉布", "红", "50.01", false, true, false}, // above it
        {"涤纶", "白", "1", false, true, false}, // no stock row counts as 0
        {"涤纶", "白", "0", false, true, true},
        {"涤纶", "白", "1000", true, true, true}, // inbound is never tested
        {"全棉布", "红", "1000", false, false, true}, // check off
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.weight);
        (c.inbound ? p->rrb8 : p->rrb7)->setChecked(true);
        Global->str_kc = c.checkOn ? "Y" : "N";
        // The party is refilled on every pass so the party check never fails before the stock
        // test.
        p->Edit3->setText("张三布行");
        f.prompt.reset();
        line(QString::fromUtf8(c.goods), QString::fromUtf8(c.colour), QString::fromUtf8(c.weight), "1");
        EXPECT_EQ(f.count("x_djmxlsb"), c.passes ? 1 : 0);
        // A refused line yields the stock message and nothing else.
        EXPECT_EQ(f.prompt.messages, c.passes ? QStringList() : QStringList{"库存不足不能出库！"});
        // Starting a new document empties the work table, so each case is weighed alone. A passing
        // case's line does not count against the next case.
        p->BitBtn9Click();
    }
    // Each line is tested against the whole stock, not what is left of it.
    p->rrb7->setChecked(true);
    p->Edit3->setText("张三布行");
    // Each line of 30 is within the stock of 50 on its own, while the two together come to 60.
    line("全棉布", "红", "30", "1");
    line("全棉布", "红", "30", "1");
    EXPECT_EQ(f.count("x_djmxlsb"), 2);
}

TEST_F(AddLine, PartyIsCreatedOrUpdated)
{
    line("全棉布", "红", "1", "12");
    // The first add creates the party with its phone, address, code, bz '客户' for an outbound
    // document, and no salesperson.
    EXPECT_EQ(f.count("x_khmcb", "khmc = '张三布行' and khdh = '13800000001' and khdz = '城东路1号' and "
                                 "pyzjh = 'zsbh' and bz = '客户' and ywy is null"),
              1);
    // An existing party gets its phone and address replaced, even by empty texts.
    p->Edit4->clear();
    p->Edit5->setText("新地址");
    line("全棉布", "红", "1", "12");
    // Still one row: the existing party was updated in place, not inserted again.
    EXPECT_EQ(f.count("x_khmcb"), 1);
    EXPECT_EQ(f.scalar("select khdh || '|' || khdz from x_khmcb"), "|新地址");
    // The same name as a supplier is another party.
    f.prompt.answer(YesNoCancel::No); // the lines typed so far may go
    // The switch asks whether to save the typed lines. The queued No lets it empty the work table,
    // so only the inbound line below remains.
    p->rrb8->setChecked(true);
    p->Edit3->setText("张三布行");
    line("全棉布", "红", "1", "12");
    // The supplier row exists beside the customer row of the same name.
    EXPECT_EQ(f.count("x_khmcb", "bz = '供应商'"), 1);
    // The inbound line's jhdj reads 0, unlike the 8 the outbound line took from file.
    EXPECT_EQ(f.scalar("select jhdj from x_djmxlsb"), "0");
}

TEST_F(AddLine, RememberedPriceIsReplacedWhateverThePrice)
{
    line("全棉布", "红", "1", "13");
    // There is one remembered row per party, goods and colour under '销售单', holding the price just
    // used.
    EXPECT_EQ(f.scalar("select count(*) || '|' || xsdj from x_khdjb where bz = '销售单'"), "1|13.0");
    line("全棉布", "红", "1", "");
    // An empty price still replaces the row's value, with 0, and the count stays 1.
    EXPECT_EQ(f.scalar("select count(*) || '|' || xsdj from x_khdjb where bz = '销售单'"), "1|0.0");
    Global->strjydj = "N";
    line("全棉布", "红", "1", "20");
    // With strjydj "N" the add leaves the remembered row alone.
    EXPECT_EQ(f.scalar("select xsdj from x_khdjb"), "0");
}

TEST_F(AddLine, TotalsInTheStatusBar)
{
    line("全棉布", "红", "10", "12");
    line("全棉布", "红", "20.5", "3.3");
    // Panel 1 is the total weight, 10 + 20.5 = 30.5. Panel 3 is the total amount, 10 × 12 + 20.5 ×
    // 3.3 = 120 + 67.65 = 187.65.
    EXPECT_EQ(p->sb1->panelText(1), "30.5");
    EXPECT_EQ(p->sb1->panelText(3), "187.65");
    EXPECT_EQ(p->sb1->panelText(5), "0");
}

TEST_F(AddLine, BoxesThatDoNotConvertWriteNothing)
{
    struct Case {
        QLineEdit *EntryPage::*box;
        const char *text;
        const char *message;
    };
    // Each expected text is the page's message, a newline, and the converter's own English text.
    // These go to the error box, not to the plain messages.
    const Case cases[] = {
        {&EntryPage::Edit9, "1.2.3", "“1.2.3”不是有效的数字。\n'1.2.3' is not a valid floating point value"},
        {&EntryPage::Edit8, "-", "“-”不是有效的数字。\n'-' is not a valid floating point value"},
        {&EntryPage::ets, "abc", "“abc”不是有效的数字。\n'abc' is not a valid floating point value"},
        {&EntryPage::Edit10, "1,5", "“1,5”不是有效的数字。\n'1,5' is not a valid floating point value"},
        {&EntryPage::Edit1, "2024-13-01",
         "“2024-13-01”不是有效的日期（应为 年-月-日）。\n'2024-13-01' is not a valid date"},
        {&EntryPage::Edit37, "明天", "“明天”不是有效的日期（应为 年-月-日）。\n'明天' is not a valid date"},
    };
    for (const Case &c : cases) {
        // All boxes are reset to valid texts on each pass, so only the box under test can fail.
        p->Edit1->setText("2024-05-10");
        p->Edit37->clear();
        p->Edit7->setText("全棉布");
        p->Edit6->setText("红");
        p->Edit9->setText("1");
        p->Edit8->setText("2");
        p->Edit10->setText("2");
        p->ets->clear();
        (p->*c.box)->setText(QString::fromUtf8(c.text));
        f.prompt.reset();
        p->BitBtn5Click();
        EXPECT_EQ(f.prompt.errors, QStringList{QString::fromUtf8(c.message)});
    }
    // No conversion failure left a row in the line, party or remembered-price tables.
    EXPECT_EQ(f.count("x_djmxlsb"), 0);
    EXPECT_EQ(f.count("x_khmcb"), 0);
    EXPECT_EQ(f.count("x_khdjb"), 0);
}

TEST_F(AddLine, LineAndItsRecordsAreWrittenTogetherOrNotAtAll)
{
    p->Edit32->setText("华纺一厂");
    // The hook fails only the insert into x_khdjb. The test expects no line, party or manufacturer
    // row afterwards either, so all of the add's writes go or stay together.
    Connection::setFailHook([](const QString &sql) {
        return sql.contains("insert into x_khdjb") ? QStringLiteral("disk full") : QString();
    });
    line("全棉布", "红", "1", "12");
    // The hook is cleared before the checks so the counting queries and the retry run normally.
    Connection::setFailHook(nullptr);
    EXPECT_EQ(f.prompt.errors, QStringList{"disk full"});
    EXPECT_EQ(f.count("x_djmxlsb"), 0);
    EXPECT_EQ(f.count("x_khmcb"), 0);
    EXPECT_EQ(f.count("x_sccjb"), 0);
    EXPECT_EQ(f.count("x_khdjb"), 0);

    // The same line goes in once the database takes it.
    line("全棉布", "红", "1", "12");
    EXPECT_EQ(f.count("x_djmxlsb"), 1);
}

TEST_F(AddLine, ClearingTheLineKeepsTheHeader)
{
    p->Edit7->setText("全棉布");
    p->Edit6->setText("红");
    p->Edit9->setText("3");
    p->Edit38->setText("x");
    p->e3->setText("9");
    p->Memo1->setPlainText("3;");
    p->Edit37->setText("2024-06-01");
    // Clearing empties every line box, the remark and the weight list. The party and Edit37 are
    // kept, and the focus goes back to the colour box.
    p->BitBtn1->click();
    for (QLineEdit *box : {p->Edit7, p->Edit6, p->Edit9, p->Edit8, p->Edit10, p->Edit38, p->e3, p->ets})
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    EXPECT_EQ(p->Memo1->toPlainText(), "");
    EXPECT_EQ(p->Edit3->text(), "张三布行");
    EXPECT_EQ(p->Edit37->text(), "2024-06-01");
    EXPECT_EQ(p->focusWidget(), p->Edit6);
}

// The boxes computed from others, one case a row: boxes typed in order,
// then the expected texts.
TEST(EntryPageComputed, ComputedBoxes)
{
    EntryFixture f;
    EntryPage *p = f.page;
    struct Step {
        QLineEdit *EntryPage::*box;
        const char *text;
    };
    struct Case {
        const char *name;
        std::vector<Step> steps;
        std::vector<Step> expected;
    };
    using E = EntryPage;
    const std::vector<Case> cases = {
        {"amount is weight times price", {{&E::Edit9, "2.5"}, {&E::Edit8, "4"}}, {{&E::Edit10, "10"}}},
        {"price first", {{&E::Edit8, "4"}, {&E::Edit9, "2.5"}}, {{&E::Edit10, "10"}}},
        {"zero weight computes nothing", {{&E::Edit8, "4"}, {&E::Edit9, "0"}}, {{&E::Edit10, ""}}},
        {"no float noise", {{&E::Edit9, "0.1"}, {&E::Edit8, "3"}}, {{&E::Edit10, "0.3"}}},
        {"typed amount stands until price or weight change",
         {{&E::Edit9, "2"}, {&E::Edit8, "3"}, {&E::Edit10, "7"}},
         {{&E::Edit10, "7"}}},
        {"then follows them again",
         {{&E::Edit9, "2"}, {&E::Edit8, "3"}, {&E::Edit10, "7"}, {&E::Edit8, "4"}},
         {{&E::Edit10, "8"}}},
        {"a text that does not convert is ignored", {{&E::Edit9, "1.2.3"}, {&E::Edit8, "4"}}, {{&E::Edit10, ""}}},
        {"discounted price follows the price",
         {{&E::Edit67, "1"}, {&E::Edit8, "10"}},
         {{&E::Edit68, "10"}, {&E::Edit67, "1"}}},
        {"a price resets the discount factor",
         {{&E::Edit8, "10"}, {&E::Edit67, "0.9"}, {&E::Edit8, "20"}},
         {{&E::Edit67, "1"}, {&E::Edit68, "20"}}},
        {"discount factor scales the commission per unit",
         {{&E::Edit69, "2"}, {&E::Edit8, "10"}, {&E::Edit67, "0.5"}},
         {{&E::Edit68, "5"}, {&E::Edit69, "1"}}},
        {"line commission is weight times commission per unit",
         {{&E::Edit69, "0.5"}, {&E::Edit9, "20"}},
         {{&E::Edit70, "10"}}},
        {"weight fills an empty commission per unit", {{&E::Edit9, "20"}}, {{&E::Edit69, "0"}, {&E::Edit70, "0"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from cleared line boxes.
        p->BitBtn1Click();
        for (QLineEdit *box : {p->Edit67, p->Edit68, p->Edit69, p->Edit70})
            box->blockSignals(true), box->clear(), box->blockSignals(false);
        for (const Step &s : c.steps)
            (p->*s.box)->setText(QString::fromUtf8(s.text));
        for (const Step &s : c.expected)
            EXPECT_EQ((p->*s.box)->text(), QString::fromUtf8(s.text)) << (p->*s.box)->objectName().toStdString();
    }
    EXPECT_TRUE(f.prompt.messages.isEmpty());
}

TEST(EntryPageKeys, NumericBoxesTakeOnlyNumberKeys)
{
    EntryFixture f;
    EntryPage *p = f.page;
    p->Edit9->setFocus();
    QTest::keyClicks(p->Edit9, "1a2.5 -x");
    // Digits, '.' and '-' are kept; letters and blanks are dropped, so "1a2.5 -x" becomes "12.5-".
    EXPECT_EQ(p->Edit9->text(), "12.5-");
    // The roll count and the amount are not filtered.
    QTest::keyClicks(p->ets, "3x");
    EXPECT_EQ(p->ets->text(), "3x");
}

// An operator enters a two-line document with the keyboard alone.
TEST(EntryPageKeys, TwoLineDocumentByKeyboard)
{
    EntryFixture f;
    EntryPage *p = f.page;
    Global->str_kc = "Y";
    // Remembered prices are off, so the price box takes the goods' own price of 12.
    Global->strjydj = "N";
    f.addGoods("全棉布", "红", "公斤", 12, 8, 0, 100, "qmb");
    f.addGoods("涤纶", "白", "米", 6, 4, 0, 100, "dl");
    f.addParty("张三布行", "客户", "13800000001", "城东路1号", "", "zsbh");
    auto focus = [p] { return p->focusWidget(); };
    // Each key goes to whatever widget has the focus now, so the test follows the page's own focus
    // moves.
    auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(focus(), key, modifiers);
    };
    auto type = [&](const char *text) { QTest::keyClicks(focus(), QString::fromLatin1(text)); };
    // The picker is chosen with Enter on its grid.
    auto enterInPicker = [](QDialog *d) {
        QTest::keyClick(d->findChild<DBGrid *>("DBGrid1"), Qt::Key_Return);
        return d->result();
    };

    ASSERT_EQ(focus(), p->Edit1);
    // Enter on the date skips Edit75, which only Tab reaches.
    press(Qt::Key_Return);
    ASSERT_EQ(focus(), p->Edit3);
    type("zsb");
    press(Qt::Key_Return); // one party: taken
    EXPECT_EQ(p->Edit3->text(), "张三布行");
    ASSERT_EQ(focus(), p->Edit4);
    press(Qt::Key_Return);
    ASSERT_EQ(focus(), p->Edit5);
    press(Qt::Key_Return);
    ASSERT_EQ(focus(), p->ComboBox2);
    press(Qt::Key_Return);
    ASSERT_EQ(focus(), p->ComboBox4);
    press(Qt::Key_Return);
    ASSERT_EQ(focus(), p->Edit52);
    type("100");
    press(Qt::Key_Return);
    EXPECT_EQ(p->Edit52->text(), "100");
    ASSERT_EQ(focus(), p->Edit7);

    // First line: goods picked, weight from the detail weights.
    type("qmb");
    // The goods picker opens on this Enter and is answered by the lambda above.
    f.onNextDialog(enterInPicker);
    press(Qt::Key_Return);
    ASSERT_EQ(focus(), p->Edit6);
    EXPECT_EQ(p->Edit7->text(), "全棉布");
    press(Qt::Key_Return);
    ASSERT_EQ(focus(), p->ets);
    press(Qt::Key_Return);
    ASSERT_EQ(focus(), p->ComboBox1);
    press(Qt::Key_Return);
    ASSERT_EQ(focus(), p->Edit9);
    type("20");
    press(Qt::Key_Return);
    ASSERT_EQ(focus(), p->Edit8);
    press(Qt::Key_Return);
    ASSERT_EQ(focus(), p->Edit10);
    // The amount is 20 × 12 = 240.
    EXPECT_EQ(p->Edit10->text(), "240");
    press(Qt::Key_Return);
    ASSERT_EQ(focus(), p->BitBtn92);
    f.onNextDialog([](QDialog *d) {
        auto *dialog = qobject_cast<TFormxzmxzl *>(d);
        // Weights of 10 and 10.5 in column 1 of the first two rows. After OK, the weight becomes
        // their sum, 20.5, and the amount 20.5 × 12 = 246.
        TypeIntoGrid(dialog->DBGrid1, 0, 1, "10");
        TypeIntoGrid(dialog->DBGrid1, 1, 1, "10.5");
        dialog->BitBtn1->click();
        return dialog->result();
    });
    press(Qt::Key_Return);
    EXPECT_EQ(p->Memo1->toPlainText(), "10;10.5;");
    EXPECT_EQ(p->Edit9->text(), "20.5");
    EXPECT_EQ(p->Edit10->text(), "246");
    // From the weights button, Tab reaches the remark box Edit38, and Enter there moves to the add
    // button.
    press(Qt::Key_Tab);
    ASSERT_EQ(focus(), p->Edit38);
    press(Qt::Key_Return);
    ASSERT_EQ(focus(), p->BitBtn5);
    press(Qt::Key_Return);
    EXPECT_EQ(f.count("x_djmxlsb"), 1);
    ASSERT_EQ(focus(), p->Edit6);

    // Second line: back to the goods box, then Enter after Enter.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focus(), p->Edit7);
    type("dl");
    f.onNextDialog(enterInPicker);
    press(Qt::Key_Return);
    ASSERT_EQ(focus(), p->Edit6);
    for (QWidget *next : std::initializer_list<QWidget *>{p->ets, p->ComboBox1, p->Edit9}) {
        press(Qt::Key_Return);
        ASSERT_EQ(focus(), next);
    }
    type("5");
    press(Qt::Key_Return);
    // Enter on the weight, then on the price, gives an amount of 5 × 6 = 30.
    press(Qt::Key_Return);
    EXPECT_EQ(p->Edit10->text(), "30");
    press(Qt::Key_Return);
    ASSERT_EQ(focus(), p->BitBtn92);
    // This time the weights button is passed with Tab. The two Enters then leave the remark box
    // and press add.
    press(Qt::Key_Tab);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    EXPECT_EQ(f.count("x_djmxlsb"), 2);
    EXPECT_EQ(f.scalar("select group_concat(spmc || ':' || sl || ':' || je, ',') from x_djmxlsb"),
              "全棉布:20.5:246.0,涤纶:5.0:30.0");
    // Totals: 20.5 + 5 = 25.5 and 246 + 30 = 276.
    EXPECT_EQ(p->sb1->panelText(1), "25.5");
    EXPECT_EQ(p->sb1->panelText(3), "276");
    EXPECT_TRUE(f.prompt.messages.isEmpty()) << f.prompt.last().toStdString();
}
