// The entry page: a new document, the kind switch, the ">>>" buttons, the
// grid click, and the party and goods lookups with their pickers.
#include "services/weightlist.h"
#include "support/entry_fixture.h"

#include "data/datamod.h"
#include "data/tglobal.h"
#include "documents/entrypage.h"
#include "documents/lineentry.h"
#include "services/statuspanels.h"
#include "documents/partypicker.h"
#include "documents/goodspicker.h"
#include "services/dbgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWheelEvent>

namespace {

// Adds a line through the page: goods, colour, weight and price typed.
void typeLine(EntryPage *p, const QString &spmc, const QString &xhgg, const QString &sl, const QString &dj)
{
    // Only goods, colour, weight and price are set; every other box keeps what the test put there.
    p->Edit7->setText(spmc);
    p->Edit6->setText(xhgg);
    p->Edit9->setText(sl);
    p->Edit8->setText(dj);
    p->BitBtn5Click();
}

} // namespace

TEST(EntryPageNew, StartUpGivesAnEmptyOutboundDocument)
{
    EntryFixture f;
    EntryPage *p = f.page;
    EXPECT_TRUE(p->rrb7->isChecked());
    // The handwritten-number box starts with the same document number.
    EXPECT_EQ(p->Edit2->text(), "XS240510000001");
    EXPECT_EQ(p->Edit75->text(), "XS240510000001");
    EXPECT_EQ(p->Edit1->text(), "2024-05-10");
    EXPECT_EQ(p->Edit37->text(), "2024-05-10");
    // These captions belong to an outbound document; an inbound one shows the supplier and payment
    // captions instead.
    EXPECT_EQ(p->Label3->text(), "客户名称");
    EXPECT_EQ(p->Label69->text(), "本次收款金额");
    EXPECT_FALSE(p->Edit52->isHidden());
    EXPECT_EQ(p->sb1->panelText(0), "总重量");
    EXPECT_EQ(p->sb1->panelText(1), "");
    EXPECT_EQ(p->sb1->panelText(2), "总金额");
    EXPECT_EQ(p->sb1->panelText(3), "");
    EXPECT_EQ(p->sb1->panelText(5), "0");
    EXPECT_EQ(p->Memo2->toPlainText(), "所有\n");
    // The focus starts on the date box.
    EXPECT_EQ(p->focusWidget(), p->Edit1);
    EXPECT_TRUE(f.page->qsplsb.active());
    EXPECT_TRUE(f.prompt.messages.isEmpty());
}

TEST(EntryPageNew, NewDocumentKeepsRemarkAndHiddenBoxesAndTakesRememberedStaff)
{
    EntryFixture f;
    EntryPage *p = f.page;
    f.folder.addStaff("002", "李四", "1", "所有|");
    f.folder.addStaff("003", "王五", "1", "所有|");
    Global->str_skr = "李四";
    Global->str_ywy = "王五";
    p->Edit3->setText("张三布行");
    p->Edit78->setText("月底结清");
    p->Edit32->setText("华纺");
    p->ComboBox6->setEditText("合格");
    p->Edit52->setText("100");
    p->Memo3->setPlainText("1;");
    // A saved line of today moves the number on.
    f.folder.exec("insert into x_djmxb (djh) values ('XS240510000007')");

    // BitBtn9 starts a new document.
    p->BitBtn9->click();

    // The number is one past the highest saved number of the day: 0007 gives 0008.
    EXPECT_EQ(p->Edit2->text(), "XS240510000008");
    EXPECT_EQ(p->Edit3->text(), "");
    EXPECT_EQ(p->Edit52->text(), "");
    EXPECT_EQ(ShownWeightList(p->Memo3), "");
    // The staff boxes take the staff kept in Global, and the list holds three staff members.
    EXPECT_EQ(p->ComboBox2->currentText(), "李四");
    EXPECT_EQ(p->ComboBox4->currentText(), "王五");
    EXPECT_EQ(p->ComboBox2->count(), 3); // 管理员, 李四, 王五
    // The remark, the manufacturer and ComboBox6 are not emptied.
    EXPECT_EQ(p->Edit78->text(), "月底结清");
    EXPECT_EQ(p->Edit32->text(), "华纺");
    EXPECT_EQ(p->ComboBox6->currentText(), "合格");
}

TEST(EntryPageNew, NewDocumentTwiceWithoutSavingGivesTheSameNumber)
{
    EntryFixture f;
    const QString first = f.page->Edit2->text();
    f.page->BitBtn9Click();
    // Only saved lines move the number on, so an unsaved document leaves it where it was.
    EXPECT_EQ(f.page->Edit2->text(), first);
}

TEST(EntryPageNew, KindSwitchEmptiesTheWorkTableWhenTheTypedLinesMayGo)
{
    EntryFixture f;
    EntryPage *p = f.page;
    f.addGoods("全棉布", "红", "公斤", 12, 8);
    p->Edit3->setText("张三布行");
    typeLine(p, "全棉布", "红", "10", "12");
    ASSERT_EQ(f.count("x_djmxlsb"), 1);
    ASSERT_EQ(p->sb1->panelText(1), "10");

    // The queued No answers the save question the switch asks; that answer lets the switch empty
    // the work table.
    f.prompt.answer(YesNoCancel::No);
    p->rrb8->setChecked(true);

    EXPECT_EQ(f.count("x_djmxlsb"), 0);
    // The number's prefix follows the kind: RK for inbound, XS for outbound.
    EXPECT_TRUE(p->Edit2->text().startsWith("RK240510"));
    EXPECT_EQ(p->Label3->text(), "供应商");
    EXPECT_EQ(p->Label69->text(), "本次付款金额");
    EXPECT_FALSE(p->Edit52->isHidden());
    EXPECT_EQ(p->sb1->panelText(1), "");
    EXPECT_EQ(f.page->qsplsb.recordCount(), 0);
    EXPECT_EQ(f.prompt.questions, QStringList{"单据还没有保存，是否保存？"});

    p->rrb7->setChecked(true);
    EXPECT_TRUE(p->Edit2->text().startsWith("XS240510"));
    EXPECT_EQ(p->Label3->text(), "客户名称");
}

TEST(EntryPageNew, MoreButtonsShowWhileTheirBoxHasTheFocus)
{
    EntryFixture f;
    EntryPage *p = f.page;
    p->Edit1->setFocus();
    // BitBtn6 belongs to the date box and shows only while that box has the focus.
    EXPECT_TRUE(p->BitBtn6->isVisible());
    // The buttons never take the focus: Tab goes on to the next box
    // (手工单号, beside 填单日期 in the top row).
    QTest::keyClick(p->Edit1, Qt::Key_Tab);
    EXPECT_EQ(p->focusWidget(), p->Edit75);
    EXPECT_FALSE(p->BitBtn6->isVisible());
    // Moving the focus from the date box to another box hides its button.
    p->Edit1->setFocus();
    p->Edit4->setFocus();
    EXPECT_FALSE(p->BitBtn6->isVisible());

    // BitBtn7 goes with the party box and BitBtn8 with the goods box, both following the same
    // rule.
    p->Edit3->setFocus();
    EXPECT_TRUE(p->BitBtn7->isVisible());
    p->Edit5->setFocus();
    EXPECT_FALSE(p->BitBtn7->isVisible());

    p->Edit7->setFocus();
    EXPECT_TRUE(p->BitBtn8->isVisible());
    p->Edit6->setFocus();
    EXPECT_FALSE(p->BitBtn8->isVisible());
}

TEST(EntryPageNew, GridClickRemembersTheLine)
{
    EntryFixture f;
    EntryPage *p = f.page;
    // A known value shows whether the click changed it.
    f.folder.session().lastRowId = 77;
    p->DBGrid1CellClick(); // empty grid: nothing
    EXPECT_EQ(f.folder.session().lastRowId, 77);
    EXPECT_EQ(ShownWeightList(p->Memo3), "");

    f.addGoods("全棉布", "红", "公斤", 12, 8);
    p->Edit3->setText("张三布行");
    p->Memo1->setPlainText("5;5;");
    typeLine(p, "全棉布", "红", "10", "12");
    typeLine(p, "全棉布", "红", "20", "12");
    // The resize makes the first row's cell visible, so the click lands on it.
    p->DBGrid1->resize(600, 200);
    const QRect first = p->DBGrid1->visualRect(p->DBGrid1->model()->index(0, 1));
    QTest::mouseClick(p->DBGrid1->viewport(), Qt::LeftButton, {}, first.center());
    // The click keeps the first line's iid and shows that line's weight list in Memo3.
    EXPECT_EQ(f.folder.session().lastRowId, f.scalar("select min(iid) from x_djmxlsb").toLongLong());
    EXPECT_EQ(ShownWeightList(p->Memo3), "5;5;");
}

// --- Party lookup

class PartyLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The arguments are name, kind, phone, address, salesperson and code.
        f.addParty("张三布行", "客户", "13800000001", "城东路1号", "王五", "zsbh");
        f.addParty("张四纺织", "客户", "13800000002", "城西路2号", "", "zsfz");
        f.addParty("张五供应", "供应商", "13900000003", "北路3号", "赵六", "zwgy");
    }
    EntryFixture f;
};

TEST_F(PartyLookup, NoMatchKeepsTheTypedNameAndMovesOn)
{
    EntryPage *p = f.page;
    for (const char *typed : {"李", "张五"}) { // "张五" is a supplier: not found for an outbound document
        p->Edit3->setText(QString::fromUtf8(typed));
        p->Edit3->setFocus();
        QTest::keyClick(p->Edit3, Qt::Key_Return);
        EXPECT_EQ(p->Edit3->text(), QString::fromUtf8(typed));
        EXPECT_EQ(p->focusWidget(), p->Edit4);
    }
    // No picker opened for either name.
    EXPECT_TRUE(f.dialogTitles.isEmpty());
}

TEST_F(PartyLookup, OneMatchIsTakenAtOnceByNameOrCode)
{
    EntryPage *p = f.page;
    // A salesperson already in the box is replaced by the party's own.
    p->ComboBox4->setEditText("旧业务员");
    p->Edit3->setText("ZSB"); // mnemonic code, any letter case
    p->Edit3->setFocus();
    QTest::keyClick(p->Edit3, Qt::Key_Return);
    EXPECT_EQ(p->Edit3->text(), "张三布行");
    EXPECT_EQ(p->Edit4->text(), "13800000001");
    EXPECT_EQ(p->Edit5->text(), "城东路1号");
    EXPECT_EQ(p->ComboBox4->currentText(), "王五");
    EXPECT_EQ(p->focusWidget(), p->Edit4);

    p->Edit3->setText("张四");
    p->BitBtn7Click();
    EXPECT_EQ(p->ComboBox4->currentText(), "") << "an empty salesperson empties the box";
    EXPECT_TRUE(f.dialogTitles.isEmpty());
    // Outbound documents look up customers.
    EXPECT_TRUE(p->partyLookupCustomers());
}

TEST_F(PartyLookup, SeveralMatchesOpenThePickerOfTheRightKind)
{
    EntryPage *p = f.page;
    p->Edit3->setText("张");
    f.onNextDialog([](QDialog *d) {
        auto *picker = qobject_cast<TFormdckhxx *>(d);
        EXPECT_NE(picker, nullptr);
        EXPECT_EQ(picker->windowTitle(), "客户信息");
        // The supplier is left out of the customer picker.
        EXPECT_EQ(picker->query()->recordCount(), 2); // the supplier is not listed
        picker->query()->setRecNo(1);
        // The page takes the chosen row for result 6, as returned here.
        return 6;
    });
    p->BitBtn7Click();
    EXPECT_EQ(p->Edit3->text(), "张四纺织");
    EXPECT_EQ(p->Edit4->text(), "13800000002");

    // Cancelled: nothing changes.
    p->Edit3->setText("张");
    p->Edit4->setText("x");
    // Result 7 leaves the boxes as they were.
    f.onNextDialog([](QDialog *) { return 7; });
    p->BitBtn7Click();
    EXPECT_EQ(p->Edit3->text(), "张");
    EXPECT_EQ(p->Edit4->text(), "x");

    // An empty box lists every customer.
    p->Edit3->clear();
    f.onNextDialog([](QDialog *d) {
        EXPECT_EQ(qobject_cast<TFormdckhxx *>(d)->query()->recordCount(), 2);
        return 7;
    });
    p->BitBtn7Click();

    // Inbound: only the supplier, taken at once.
    p->rrb8->setChecked(true);
    p->Edit3->setText("张");
    p->BitBtn7Click();
    // With one supplier matching, no picker opens.
    EXPECT_EQ(p->Edit3->text(), "张五供应");
    EXPECT_FALSE(p->partyLookupCustomers());
}

TEST_F(PartyLookup, PickerSearchesAsYouTypeAndChoosesWithEnter)
{
    EntryPage *p = f.page;
    f.addParty("张三丰布业", "客户", "", "", "", "zsfby");
    p->Edit3->setText("张");
    f.onNextDialog([](QDialog *d) {
        auto *picker = qobject_cast<TFormdckhxx *>(d);
        EXPECT_EQ(picker->query()->recordCount(), 3);
        // The picker's own box searches as it changes, here by code prefix.
        picker->Edit1->setText("zsf");
        EXPECT_EQ(picker->query()->recordCount(), 2); // zsfz, zsfby
        picker->Edit1->setText("不存在");
        EXPECT_EQ(picker->query()->recordCount(), 0);
        // Enter and double-click on an empty list leave the result at 0, so the picker stays open.
        QTest::keyClick(picker->DBGrid1, Qt::Key_Return); // nothing to choose: stays open
        picker->DBGrid1DblClick();
        EXPECT_EQ(picker->result(), 0);
        picker->Edit1->setText("张三丰");
        EXPECT_EQ(picker->query()->recordCount(), 1);
        QTest::keyClick(picker->DBGrid1, Qt::Key_Return);
        return picker->result();
    });
    p->BitBtn7Click();
    EXPECT_EQ(p->Edit3->text(), "张三丰布业");
}

TEST_F(PartyLookup, WheelMovesThePickerOneRowAStep)
{
    EntryPage *p = f.page;
    f.addParty("张三丰布业", "客户");
    p->Edit3->setText("张");
    f.onNextDialog([](QDialog *d) {
        auto *picker = qobject_cast<TFormdckhxx *>(d);
        Query *q = picker->query();
        EXPECT_EQ(q->recNo(), 0);
        auto wheel = [&](int delta) {
            // The wheel delta goes in angleDelta's y part.
            QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(picker->DBGrid1->viewport(), &event);
        };
        // -360 is three notches, yet the grid moves only one row.
        wheel(-360); // a large turn still moves one row
        EXPECT_EQ(q->recNo(), 1);
        wheel(-120);
        EXPECT_EQ(q->recNo(), 2);
        wheel(120);
        EXPECT_EQ(q->recNo(), 1);
        return 7;
    });
    p->BitBtn7Click();
}

// --- Goods lookup

class GoodsLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        Global->strjydj = "Y";
        f.addGoods("全棉布", "红", "公斤", 12, 8, 0.5, 100, "qmb");
        // A stock of -1 means no stock row.
        f.addGoods("全棉布", "蓝", "公斤", 13, 9, 0.5, -1, "qmb"); // no stock row
        f.addGoods("涤纶", "白", "米", 6, 4, 0.2, 50, "dl");
        f.page->Edit3->setText("张三布行");
    }
    // Picks the first row of the picker the lookup opens.
    void pickFirst()
    {
        // Returning 6 takes the current row, the first one.
        f.onNextDialog([](QDialog *d) {
            EXPECT_EQ(d->windowTitle(), "商品信息");
            return 6;
        });
    }
    EntryFixture f;
};

TEST_F(GoodsLookup, SingleMatchStillOpensThePickerAndFillsTheLine)
{
    EntryPage *p = f.page;
    // "棉" matches anywhere in the name. The blue colour is not listed because it has no stock row.
    p->Edit7->setText("棉"); // anywhere in the name; the blue has no stock row
    f.onNextDialog([](QDialog *d) {
        EXPECT_EQ(qobject_cast<TFormdcspxx *>(d)->query()->recordCount(), 1);
        return 6;
    });
    p->Edit7->setFocus();
    QTest::keyClick(p->Edit7, Qt::Key_Return);
    EXPECT_EQ(p->Edit6->text(), "红");
    EXPECT_EQ(p->Edit7->text(), "全棉布");
    EXPECT_EQ(p->ComboBox1->currentText(), "公斤");
    // The price 12, the commission per unit 0.5, the factor 1 and the discounted price 12 × 1 all
    // come from the picked goods.
    EXPECT_EQ(p->Edit8->text(), "12");
    EXPECT_EQ(p->Edit69->text(), "0.5");
    EXPECT_EQ(p->Edit67->text(), "1");
    EXPECT_EQ(p->Edit68->text(), "12");
    EXPECT_EQ(p->focusWidget(), p->Edit6);
}

TEST_F(GoodsLookup, InboundTakesThePurchasePriceAndNoCommission)
{
    EntryPage *p = f.page;
    p->rrb8->setChecked(true);
    p->Edit3->setText("张五供应");
    p->Edit7->setText("dl");
    pickFirst();
    p->BitBtn8Click();
    EXPECT_EQ(p->Edit8->text(), "4");
    // Inbound takes the purchase price 4 and sets the commission per unit to 0.
    EXPECT_EQ(p->Edit69->text(), "0");
}

TEST_F(GoodsLookup, RememberedPriceReplacesTheGoodsPriceExceptZero)
{
    EntryPage *p = f.page;
    f.folder.exec(
        "insert into x_khdjb (khmc, spmc, xhgg, xsdj, bz) values ('张三布行', '全棉布', '红', 11.5, '销售单')");
    f.folder.exec("insert into x_khdjb (khmc, spmc, xhgg, xsdj, bz) values ('张三布行', '涤纶', '白', 0, '销售单')");
    // A '进货单' row is a purchase price and is ignored on an outbound document.
    f.folder.exec("insert into x_khdjb (khmc, spmc, xhgg, xsdj, bz) values ('张三布行', '全棉布', '红', 7, '进货单')");

    p->Edit7->setText("全棉");
    pickFirst();
    p->BitBtn8Click();
    // The remembered 11.5 replaces the goods' price of 12.
    EXPECT_EQ(p->Edit8->text(), "11.5");

    p->Edit7->setText("涤纶");
    pickFirst();
    p->BitBtn8Click();
    EXPECT_EQ(p->Edit8->text(), "6") << "a remembered 0 leaves the goods' price";

    Global->strjydj = "N";
    p->Edit7->setText("全棉");
    pickFirst();
    p->BitBtn8Click();
    // With strjydj "N" the goods' own price stands.
    EXPECT_EQ(p->Edit8->text(), "12");

    // Picked before the party: nothing remembered for an empty name.
    Global->strjydj = "Y";
    p->Edit3->clear();
    p->Edit7->setText("全棉");
    pickFirst();
    p->BitBtn8Click();
    EXPECT_EQ(p->Edit8->text(), "12");
}

// Blanks typed around a name or code are not searched for (the save keeps
// names without them): the party and the goods are found, also by the
// pickers' own searches, and the sale is booked to the customer on file.
TEST(Lookups, BlanksAroundTheTypedTextAreNotSearchedFor)
{
    EntryFixture f;
    EntryPage *p = f.page;
    Global->str_kc = "Y";
    Global->strjydj = "Y";
    f.addParty("杭州华美服装", "客户", "0571-88000000", "杭州市", "王五", "hzhm");
    f.addParty("杭州华新布业", "客户", "", "", "", "hzhx");
    f.addGoods("全棉布", "红", "公斤", 12, 8, 0, 100, "qmb");
    f.folder.exec(
        "insert into x_khdjb (khmc, spmc, xhgg, xsdj, bz) values ('杭州华美服装', '全棉布', '红', 11, '销售单')");
    struct Case {
        QLineEdit *EntryPage::*box;
        const char *typed;
        const char *found;
    };
    const Case cases[] = {
        {&EntryPage::Edit3, "  hzhm", "杭州华美服装"},
        {&EntryPage::Edit3, "hzhm  ", "杭州华美服装"},
        {&EntryPage::Edit3, " 杭州华美 ", "杭州华美服装"},
        {&EntryPage::Edit7, "  qm", "全棉布"},
        {&EntryPage::Edit7, "qm  ", "全棉布"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit *box = p->*c.box;
        // The goods picker opens even for a single match, so a lambda must answer it.
        if (box == p->Edit7) // the goods picker opens for a single match too
            f.onNextDialog([](QDialog *d) {
                auto *picker = qobject_cast<TFormdcspxx *>(d);
                EXPECT_EQ(picker->query()->recordCount(), 1);
                // The picker's own search trims blanks too.
                picker->Edit1->setText(" qm "); // its own search
                EXPECT_EQ(picker->query()->recordCount(), 1);
                return 6;
            });
        box->setText(QString::fromUtf8(c.typed));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.found));
    }
    // The party picker's own search.
    p->Edit3->setText("杭州");
    f.onNextDialog([](QDialog *d) {
        auto *picker = qobject_cast<TFormdckhxx *>(d);
        picker->Edit1->setText(" hzhm");
        EXPECT_EQ(picker->query()->recordCount(), 1);
        return 6;
    });
    p->BitBtn7Click();
    EXPECT_EQ(p->Edit3->text(), "杭州华美服装");

    // The sale as the clerk met it: the boxes as typed, found, saved.
    p->Edit3->setText("  hzhm");
    QTest::keyClick(p->Edit3, Qt::Key_Return);
    p->Edit7->setText("  qm");
    f.onNextDialog([](QDialog *) { return 6; });
    QTest::keyClick(p->Edit7, Qt::Key_Return);
    EXPECT_EQ(p->Edit8->text(), "11") << "the remembered price of the customer found";
    p->Edit9->setText("10");
    p->BitBtn5Click();
    f.prompt.answer(true);
    f.prompt.answer(true);
    p->BitBtn2Click();
    EXPECT_EQ(f.scalar("select khmc from x_djhzb"), "杭州华美服装");
    EXPECT_EQ(f.count("x_khmcb"), 2) << "no new customer";
}

TEST_F(GoodsLookup, NoMatchMovesToTheColourAndKeepsTheText)
{
    EntryPage *p = f.page;
    p->Edit7->setText("丝绸");
    p->BitBtn8Click();
    EXPECT_EQ(p->Edit7->text(), "丝绸");
    EXPECT_EQ(p->focusWidget(), p->Edit6);
    // With no match the goods query is never opened.
    EXPECT_FALSE(f.page->qdcsp.active());
    EXPECT_TRUE(f.dialogTitles.isEmpty());
}

TEST_F(GoodsLookup, TypedTextIsAPatternNeverAStatement)
{
    EntryPage *p = f.page;
    // "%" and "_" are wildcards...
    p->Edit7->setText("%");
    f.onNextDialog([](QDialog *d) {
        // "%" lists both goods with stock rows, and "全_布" matches only one of them.
        EXPECT_EQ(qobject_cast<TFormdcspxx *>(d)->query()->recordCount(), 2);
        return 7;
    });
    p->BitBtn8Click();
    p->Edit7->setText("全_布");
    f.onNextDialog([](QDialog *d) {
        EXPECT_EQ(qobject_cast<TFormdcspxx *>(d)->query()->recordCount(), 1);
        return 7;
    });
    p->BitBtn8Click();
    // ...and quotes are only text.
    p->Edit7->setText("x' or '1'='1");
    // The quoted text matches nothing and raises no message; the box keeps it as typed.
    p->BitBtn8Click();
    EXPECT_TRUE(f.prompt.messages.isEmpty());
    EXPECT_EQ(p->Edit7->text(), "x' or '1'='1");
}

TEST_F(GoodsLookup, PickerOwnSearchMatchesOnlyTheStart)
{
    EntryPage *p = f.page;
    p->Edit7->setText("");
    f.onNextDialog([](QDialog *d) {
        auto *picker = qobject_cast<TFormdcspxx *>(d);
        // An empty text lists every goods that has a stock row.
        EXPECT_EQ(picker->query()->recordCount(), 2);
        picker->Edit1->setText("棉");
        EXPECT_EQ(picker->query()->recordCount(), 0);
        picker->Edit1->setText("全");
        EXPECT_EQ(picker->query()->recordCount(), 1);
        picker->Edit1->setText("白");
        // A start match on the colour counts too, so "白" finds the white goods.
        EXPECT_EQ(picker->query()->recordCount(), 1);
        picker->DBGrid1DblClick();
        return picker->result();
    });
    p->BitBtn8Click();
    EXPECT_EQ(p->Edit7->text(), "涤纶");
}

TEST(EntryPageManufacturer, HiddenManufacturerBoxLooksUp)
{
    EntryFixture f;
    EntryPage *p = f.page;
    f.folder.exec("insert into x_sccjb (sccj, pyzjh) values ('华纺一厂', 'hfyc')");
    f.folder.exec("insert into x_sccjb (sccj, pyzjh) values ('华纺二厂', 'hfec')");
    p->Edit32->setText("hfy");
    // The code "hfy" matches one manufacturer, which is taken at once. "华纺" matches two and opens
    // the picker, where row 1 is chosen. A name with no match stays as typed.
    p->BitBtn36Click();
    EXPECT_EQ(p->Edit32->text(), "华纺一厂");
    p->Edit32->setText("华纺");
    f.onNextDialog([](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), "厂家信息");
        qobject_cast<PickerDialog *>(d)->query()->setRecNo(1);
        return 6;
    });
    p->BitBtn36Click();
    EXPECT_EQ(p->Edit32->text(), "华纺二厂");
    p->Edit32->setText("新厂");
    p->BitBtn36Click();
    EXPECT_EQ(p->Edit32->text(), "新厂");
}

// At the window's size every caption fits; FABRICDESK_GRAB_DIR, when set,
// receives a picture of the page with two lines entered.
TEST(EntryPageLook, EveryCaptionFitsAtTheWindowSize)
{
    EntryFixture f;
    EntryPage *p = f.page;
    Global->str_kc = "N";
    p->Edit3->setText("张三布行");
    p->Edit4->setText("13800000001");
    p->Edit5->setText("城东路1号");
    // The weights and roll count fill the boxes so the page is measured with real content.
    p->Memo1->setPlainText("25.5;24.5;30;");
    p->ets->setText("3");
    typeLine(p, "全棉布", "红", "80", "12.5");
    typeLine(p, "涤纶", "白", "20", "6");
    p->Edit7->setText("全棉布");
    p->Edit6->setText("蓝");
    p->Memo1->setPlainText("10;10.5;");
    p->Edit7->setFocus();
    // Pending layout events are run so the widget sizes are final before they are measured.
    QCoreApplication::processEvents();

    // The page fits in the window's tab with room to spare.
    EXPECT_LE(p->minimumSizeHint().height(), 620);
    EXPECT_LE(p->minimumSizeHint().width(), 1200);
    for (QWidget *w : p->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        QString text;
        if (auto *l = qobject_cast<QLabel *>(w))
            text = l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            text = b->text();
        else
            continue;
        // A label needs only its text's width; a button needs 8 more pixels for its frame.
        const int needed = w->fontMetrics().horizontalAdvance(text) + (qobject_cast<QLabel *>(w) ? 0 : 8);
        EXPECT_GE(w->width(), needed) << w->objectName().toStdString();
        EXPECT_GE(w->height(), w->fontMetrics().height()) << w->objectName().toStdString();
    }

    // When the grab-directory variable is set, a picture of the page is saved into that directory.
    const QString dir = qEnvironmentVariable("FABRICDESK_GRAB_DIR");
    if (!dir.isEmpty())
        p->grab().save(dir + "/entrypage.png");
}
