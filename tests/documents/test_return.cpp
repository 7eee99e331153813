// Deleting a whole document and returning it, through the entry page: the
// stock each leaves, the settlements, the number drawn again, the refusals,
// and the stock after a returned document is saved again or deleted.
#include "documents/entrypage.h"
#include "services/statuspanels.h"

#include "detailquery_seed.h"
#include "services/rights.h"
#include "support/entry_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using savedseed::saveDocument;
using saveseed::run;
using saveseed::stockJe;
using saveseed::stockSl;
using saveseed::value;

namespace {

// The outbound number starts with XS and the inbound one with RK. reload rebuilds a number from
// its first eight characters.
const QString kCotton = QStringLiteral("纯棉布");
const QString kRed = QStringLiteral("红");
const QString kOut = QStringLiteral("XS240510000001");
const QString kIn = QStringLiteral("RK240510000001");

// Reads zd1 from the cotton stock row. It starts at 10, drops to 8 when the outbound document with
// roll weight 2 is saved, and returns to 10 when that document is deleted.
double stockZd1()
{
    return value(QStringLiteral("select zd1 from x_jxcb where spmc='纯棉布'"), QStringLiteral("zd1")).toDouble();
}

class WholeDocument : public ::testing::Test {
protected:
    // The rights string is passed to the EntryFixture. The default "所有|" allows every action, and
    // WholeDocumentSaveOnly passes a narrower one.
    explicit WholeDocument(const QString &rights = QStringLiteral("所有|")) : f(rights) {}
    void SetUp() override
    {
        // 100 in stock worth 1200, purchase price 12.
        f.addGoods(kCotton, kRed, QStringLiteral("公斤"), 20, 12);
        // Sets the stock amount and zd1 directly, giving every test the same starting figures. The
        // reset then clears whatever setup asked or showed, so each test sees only its own
        // prompts.
        run(QStringLiteral("update x_jxcb set je=1200, zd1=10"));
        f.prompt.reset();
    }
    EntryPage &page() { return *f.page; }

    // Saves the outbound document (10 at 20, roll weight 2, 50 paid) with a
    // later receipt of 30, and steps back to it from a new document.
    void saveAndLoadOutbound()
    {
        // One cotton line, 10 at 20 (amount 200) with roll weight 2, saved with 50 paid. This
        // leaves 150 unpaid, the wfkje the return test expects.
        saveDocument(kOut, true, {{kCotton, kRed, 10, 20, 2}}, QStringLiteral("50"));
        // The receipt refers to the document through qkdh, so a delete must remove it along with
        // the document while a return must leave it.
        run(QStringLiteral("insert into x_hkb (zddh, qkdh, zy, hkje, djrq, bz, firstxh) values "
                           "('HK24051000100009', :d, '收款', 30, '2024-05-10', '应收款', 0)"),
            {{"d", kOut}});
        // Picks outbound, starts a new document with BitBtn9Click, then steps back with BitBtn10
        // to the saved one. The assertion stops the test if the step landed elsewhere.
        page().rrb7->setChecked(true);
        page().BitBtn9Click();
        page().BitBtn10->click();
        ASSERT_EQ(page().Edit2->text(), kOut);
    }
    void loadInbound()
    {
        saveDocument(kIn, false, {{kCotton, kRed, 10, 12, 2}}, QStringLiteral("0"), QStringLiteral("张氏供应"));
        // rrb8 selects inbound before stepping back to the inbound document.
        page().rrb8->setChecked(true);
        page().BitBtn10->click();
        ASSERT_EQ(page().Edit2->text(), kIn);
    }
    // Loads the number again (steps back from the next one).
    void reload(const QString &number)
    {
        // For example, XS240510000001 becomes XS240510000002, and stepping back from that number
        // loads XS240510000001 again.
        page().Edit2->setText(number.left(8) + QStringLiteral("000002"));
        page().BitBtn10->click();
        ASSERT_EQ(page().Edit2->text(), number);
    }
    int count(const QString &table, const QString &where = QString()) { return f.count(table, where); }

    EntryFixture f;
};

class WholeDocumentSaveOnly : public WholeDocument {
protected:
    WholeDocumentSaveOnly() : WholeDocument(QStringLiteral("单据录入保存|")) {}
};

} // namespace

TEST_F(WholeDocument, DeletingAnOutboundDocumentPutsItsStockBackAtTodaysPrice)
{
    saveAndLoadOutbound();
    // Saving took 10 out of stock: 100 becomes 90, and the amount 1200 becomes 1080 at purchase
    // price 12.
    EXPECT_DOUBLE_EQ(stockSl(kCotton, kRed), 90);
    EXPECT_DOUBLE_EQ(stockJe(kCotton, kRed), 1080);
    EXPECT_DOUBLE_EQ(stockZd1(), 8);
    // Raising the purchase price to 15 shows the delete values the returned goods at the current
    // price: 1080 + 10 × 15 = 1230.
    run(QStringLiteral("update x_spmcb set jhdj=15"));

    f.prompt.answer(true);
    page().BitBtn4->click();
    EXPECT_EQ(f.prompt.questions, QStringList{QStringLiteral("您选择的是出库单,确定要删除整张单据吗？")});
    EXPECT_DOUBLE_EQ(stockSl(kCotton, kRed), 100);
    EXPECT_DOUBLE_EQ(stockJe(kCotton, kRed), 1230);
    EXPECT_DOUBLE_EQ(stockZd1(), 10);
    // Settlements, saved lines, the header and work lines all go. The receipt of 30 goes too,
    // since x_hkb ends empty.
    EXPECT_EQ(count(QStringLiteral("x_hkb")), 0);
    EXPECT_EQ(count(QStringLiteral("x_djmxb")), 0);
    EXPECT_EQ(count(QStringLiteral("x_djhzb")), 0);
    EXPECT_EQ(count(QStringLiteral("x_djmxlsb")), 0);
    // The highest number of the day is free again.
    EXPECT_EQ(page().Edit2->text(), kOut);
    EXPECT_EQ(page().Edit75->text(), kOut);
    EXPECT_EQ(page().Edit1->text(), QStringLiteral("2024-05-10"));
    EXPECT_TRUE(page().Edit3->text().isEmpty());
    // Status panel 5 is back at "0" for the new, empty document.
    EXPECT_EQ(page().sb1->panelText(5), QStringLiteral("0"));
}

// The page after a delete is a new document: the deleted one's paid-now
// amount is not saved with the next as a deposit never paid, nor its
// returned flag, detail weights or line remark kept.
TEST_F(WholeDocument, NothingOfADeletedDocumentReachesTheNextOne)
{
    saveAndLoadOutbound();
    ASSERT_EQ(page().Edit52->text(), QStringLiteral("50"));
    page().Edit38->setText(QStringLiteral("旧备注"));
    page().Memo1->setPlainText(QStringLiteral("10;"));
    f.prompt.answer(true);
    page().BitBtn4->click();
    // The paid-now box, line remark and detail-weight memo are cleared, and Edit57 is hidden, so
    // nothing of the deleted document is carried over.
    EXPECT_EQ(page().Edit52->text(), QString());
    EXPECT_EQ(page().Edit38->text(), QString());
    EXPECT_EQ(page().Memo1->toPlainText(), QString());
    EXPECT_TRUE(page().Edit57->isHidden());
    EXPECT_EQ(page().Edit2->text(), kOut);

    // The next document, saved as the operator goes on.
    page().Edit3->setText(QStringLiteral("李四商行"));
    page().Edit7->setText(kCotton);
    page().Edit6->setText(kRed);
    page().Edit9->setText(QStringLiteral("5"));
    page().Edit8->setText(QStringLiteral("20"));
    // One line of 5 at 20, an amount of 100, is added to the new document before it is saved.
    page().BitBtn5->click();
    f.prompt.reset();
    f.prompt.answer(true); // 已付款金额为0
    f.prompt.answer(true); // 出库单
    page().BitBtn2->click();
    // Two questions, the nothing-paid one and the outbound one, show that the old 50 was not taken
    // as paid. No settlement is written and the whole 100 stays unpaid.
    EXPECT_EQ(f.prompt.questions.size(), 2) << "asked as a document with nothing paid";
    EXPECT_EQ(count(QStringLiteral("x_hkb")), 0);
    EXPECT_EQ(f.scalar(QStringLiteral("select yfkje || '|' || wfkje from x_djhzb")), QStringLiteral("0.0|100.0"));
}

TEST_F(WholeDocument, DeletingAnInboundDocumentTakesItsStockOut)
{
    loadInbound();
    // The inbound 10 raised stock to 110. Deleting it brings stock back to 100 and the amount from
    // 1320 back to 1200.
    EXPECT_DOUBLE_EQ(stockSl(kCotton, kRed), 110);
    f.prompt.answer(true);
    page().BitBtn4->click();
    EXPECT_EQ(f.prompt.questions, QStringList{QStringLiteral("您选择的是入库单，确定要删除整张单据吗？")});
    EXPECT_DOUBLE_EQ(stockSl(kCotton, kRed), 100);
    EXPECT_DOUBLE_EQ(stockJe(kCotton, kRed), 1200);
    EXPECT_DOUBLE_EQ(stockZd1(), 10);
    EXPECT_EQ(count(QStringLiteral("x_djhzb")), 0);
    EXPECT_EQ(page().Edit2->text(), kIn);
}

TEST_F(WholeDocument, NoToTheQuestionsChangesNothing)
{
    saveAndLoadOutbound();
    // Answering no to both the delete and the return questions must leave every table exactly as
    // the snapshot found it.
    const std::string before = saveseed::snapshot();
    f.prompt.answer(false);
    page().BitBtn4->click();
    f.prompt.answer(false);
    page().BitBtn54->click();
    EXPECT_EQ(saveseed::snapshot(), before);
}

TEST_F(WholeDocumentSaveOnly, SavedDocumentsNeedTheRightUnsavedOnesDoNot)
{
    saveAndLoadOutbound();
    const std::string before = saveseed::snapshot();
    // No answers are queued: with only the save right, each button shows the refusal message and
    // changes nothing.
    page().BitBtn4->click();
    page().BitBtn54->click();
    EXPECT_EQ(f.prompt.messages, QStringList({QStringLiteral("您没有此权限！"), QStringLiteral("您没有此权限！")}));
    EXPECT_EQ(saveseed::snapshot(), before);

    // A document only in the work table: deleted without the right; the
    // same number is drawn again.
    f.prompt.reset();
    page().BitBtn9Click();
    const QString number = page().Edit2->text();
    saveseed::Line line;
    line.spmc = kCotton;
    line.xhgg = kRed;
    line.sl = 1;
    saveseed::addWorkLine(line);
    // The work line takes the page's current number, so it belongs to the unsaved document on
    // screen.
    run(QStringLiteral("update x_djmxlsb set djh= :d"), {{"d", number}});
    page().reopenLinesAtLast();
    const double stock = stockSl(kCotton, kRed);
    f.prompt.answer(true);
    page().BitBtn4->click();
    EXPECT_TRUE(f.prompt.messages.isEmpty()) << f.prompt.last().toStdString();
    EXPECT_EQ(count(QStringLiteral("x_djmxlsb")), 0);
    // Work lines never moved stock, so deleting them leaves stock as it was and frees the same
    // number again.
    EXPECT_DOUBLE_EQ(stockSl(kCotton, kRed), stock);
    EXPECT_EQ(page().Edit2->text(), number);
}

TEST_F(WholeDocument, ReturnTakesTheStockBackOnceAndIsRefusedTheSecondTime)
{
    saveAndLoadOutbound();
    run(QStringLiteral("update x_spmcb set jhdj=15"));
    f.prompt.answer(true);
    page().BitBtn54->click();
    EXPECT_EQ(f.prompt.questions, QStringList{QStringLiteral("您选择的是出库单,确定要退货整张单据吗？")});
    EXPECT_EQ(f.prompt.messages, QStringList{QStringLiteral("退货成功！")});
    // The return takes the stock back at the current price, 1080 + 10 × 15 = 1230, just as a
    // delete does. Unlike a delete, it leaves zd1 at 8.
    EXPECT_DOUBLE_EQ(stockSl(kCotton, kRed), 100);
    EXPECT_DOUBLE_EQ(stockJe(kCotton, kRed), 1230);
    EXPECT_DOUBLE_EQ(stockZd1(), 8); // the roll weights stay
    EXPECT_EQ(f.scalar(QStringLiteral("select sfth from x_djhzb")), QStringLiteral("是"));
    EXPECT_EQ(count(QStringLiteral("x_djmxb"), QStringLiteral("sfth='是'")), 1);
    // Settlements and balance stay.
    EXPECT_EQ(count(QStringLiteral("x_hkb")), 2);
    // The document stays with both settlements, and 150 is still unpaid (200 less the 50 paid).
    EXPECT_EQ(f.scalar(QStringLiteral("select wfkje from x_djhzb")), QStringLiteral("150"));
    EXPECT_EQ(count(QStringLiteral("x_djmxlsb")), 0);
    EXPECT_EQ(page().Edit2->text(), kOut);
    EXPECT_EQ(page().Edit75->text(), kOut);

    reload(kOut);
    f.prompt.reset();
    const std::string before = saveseed::snapshot();
    // A second return is refused before any question is asked, and nothing changes.
    page().BitBtn54->click();
    EXPECT_EQ(f.prompt.messages, QStringList{QStringLiteral("此单已是退货单了！")});
    EXPECT_TRUE(f.prompt.questions.isEmpty());
    EXPECT_EQ(saveseed::snapshot(), before);
}

TEST_F(WholeDocument, ReturnOfAnInboundDocumentLowersTheStock)
{
    loadInbound();
    f.prompt.answer(true);
    page().BitBtn54->click();
    EXPECT_EQ(f.prompt.questions, QStringList{QStringLiteral("您选择的是入库单，确定要退货整张单据吗？")});
    // Returning the inbound 10 takes stock from 110 back to 100 and the amount back to 1200, while
    // zd1 ends 2 above its starting 10.
    EXPECT_DOUBLE_EQ(stockSl(kCotton, kRed), 100);
    EXPECT_DOUBLE_EQ(stockJe(kCotton, kRed), 1200);
    EXPECT_DOUBLE_EQ(stockZd1(), 12);
}

TEST_F(WholeDocument, ReturnOfAnUnsavedDocumentChangesNothing)
{
    saveseed::Line line;
    line.spmc = kCotton;
    line.xhgg = kRed;
    line.sl = 5;
    saveseed::addWorkLine(line);
    run(QStringLiteral("update x_djmxlsb set djh= :d"), {{"d", page().Edit2->text()}});
    page().reopenLinesAtLast();
    const std::string before = saveseed::snapshot();
    page().BitBtn54->click();
    // A document that exists only as work lines cannot be returned, and no question is asked.
    EXPECT_EQ(f.prompt.messages, QStringList{QStringLiteral("此单还没有保存，不能退货！")});
    EXPECT_TRUE(f.prompt.questions.isEmpty());
    EXPECT_EQ(saveseed::snapshot(), before);
}

TEST_F(WholeDocument, SavingOrDeletingAReturnedDocumentLeavesTheStockRight)
{
    saveAndLoadOutbound();
    f.prompt.answer(true);
    page().BitBtn54->click();
    ASSERT_DOUBLE_EQ(stockSl(kCotton, kRed), 100);

    // Saved again: the lines go out of stock once more, as a new sale.
    reload(kOut);
    f.prompt.answer(true);
    page().BitBtn2->click();
    // Saving the returned document again takes 10 out at the unchanged price 12: 100 becomes 90,
    // the amount 1080, and zd1 8. It is also marked as not returned ("否").
    EXPECT_DOUBLE_EQ(stockSl(kCotton, kRed), 90);
    EXPECT_DOUBLE_EQ(stockJe(kCotton, kRed), 1080);
    EXPECT_DOUBLE_EQ(stockZd1(), 8);
    EXPECT_EQ(f.scalar(QStringLiteral("select sfth from x_djhzb")), QStringLiteral("否"));

    // Returned again, then deleted: the weight came back with the return,
    // the delete puts back only the roll weights.
    reload(kOut);
    f.prompt.answer(true);
    page().BitBtn54->click();
    reload(kOut);
    f.prompt.answer(true);
    page().BitBtn4->click();
    // After the second return has brought the stock back, the delete restores only the roll
    // weights, so zd1 returns to 10 and stock does not count the goods twice.
    EXPECT_DOUBLE_EQ(stockSl(kCotton, kRed), 100);
    EXPECT_DOUBLE_EQ(stockJe(kCotton, kRed), 1200);
    EXPECT_DOUBLE_EQ(stockZd1(), 10);
    EXPECT_EQ(count(QStringLiteral("x_djhzb")), 0);
}
