// Receipts and payments: the settlement dialog's checks and amounts, the
// payments' round trip, the remembered summary phrases, the rights of every
// button, the batch's choices, and a failure in each write.
#include "accounts/settlements.h"
#include "accounts/summary.h"
#include "accounts/phrasepickerdialog.h"
#include "accounts/settlementdialog.h"
#include "data/errors.h"
#include "summary_fixture.h"
#include "support/seed.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

const QString kOut = QStringLiteral("XS250315000001");
const QString kIn = QStringLiteral("RK250315000001");

// Builds a receipt on kOut for 张三布行 by operator 001. Its zddh is the number the dialog shows first
// at the fixture's clock, so a test that records several settlements changes zddh on all but one
// of them.
SettlementInput receipt(const QString &amount, const QString &date = QStringLiteral("2025-03-12"))
{
    SettlementInput in;
    in.zddh = QStringLiteral("HK25032000100001");
    in.qkdh = kOut;
    in.khmc = QStringLiteral("张三布行");
    in.amount = amount;
    in.date = date;
    in.czy = QStringLiteral("001");
    return in;
}

// Lists the documents of March and makes the first listed one current.
void listMarch(SummaryFixture &f, bool inbound = false)
{
    // Edit19 takes the first date of the range. rrb1 lists inbound documents and rrb2 outbound
    // ones, and the headers the fixture writes default to 2025-03-20, which is inside the range.
    f.page->listPane->Edit19->setText(QStringLiteral("2025-03-01"));
    (inbound ? f.page->listPane->rrb1 : f.page->listPane->rrb2)->setChecked(true);
    // BitBtn20 queries the list, and the tests then take its first row as current.
    f.page->listPane->BitBtn20->click();
}

} // namespace

TEST(SettlementAmounts, TakenAsTypedToTheFenOrRefusedBeforeAnyWrite)
{
    // Each document starts at 800/300/500. A receipt of 200 gives 800/500/300, and 0 still writes
    // a settlement but leaves the balance unchanged. −50 gives 250/550, and 900 overpays to −400.
    // 33.335 is expected to add 33.34: half a fen rounds up. 9999999999.99 has ten integer digits
    // and passes; 10000000000 and 1e12 have more and are refused.
    struct Case {
        const char *amount;
        const char *date;
        const char *balance; // after, or empty when refused
        const char *error; // part of the message
    } cases[] = {
        {"200", "2025-03-12", "800/500/300", ""},
        {"0", "2025-03-12", "800/300/500", ""},
        {"-50", "2025-03-12", "800/250/550", ""},
        {"900", "2025-03-12", "800/1200/-400", ""},
        {"33.335", "2025-03-12", "800/333.34/466.66", ""},
        {"9999999999.99", "2025-03-12", "800/10000000299.99/-9999999499.99", ""},
        {"10000000000", "2025-03-12", "", "整数部分不能超过十位"},
        {"1e12", "2025-03-12", "", "整数部分不能超过十位"},
        {"abc", "2025-03-12", "", "'abc' is not a valid floating point value"},
        {"200", "2025-02-30", "", "'2025-02-30' is not a valid date"},
        {"200", "", "", "'' is not a valid date"},
    };
    SummaryFixture f;
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amount);
        // A document of its own for each case.
        const QString djh = QStringLiteral("XS2503150000%1").arg(++n, 2, 10, QLatin1Char('0'));
        // owing writes the header and one settlement of 300, which is why an accepted case finds
        // two settlement rows for its document.
        f.owing(djh, 800, 300);
        // The snapshot is taken after the seeding, so a refused amount or date must leave the
        // whole database equal to it, settlements and balance alike.
        const std::string before = seed::Snapshot();
        SettlementInput in = receipt(QString::fromUtf8(c.amount), QString::fromUtf8(c.date));
        in.qkdh = djh;
        in.zddh = QStringLiteral("HK250320001000%1").arg(n, 2, 10, QLatin1Char('0'));
        try {
            // A refused input throws an AppError whose message holds the expected text; an
            // accepted one returns, and the balance is read back.
            RecordSettlement(in);
            EXPECT_EQ(f.balance(djh), QString::fromUtf8(c.balance));
            EXPECT_EQ(f.count(QStringLiteral("x_hkb"), QStringLiteral("qkdh='%1'").arg(djh)), 2);
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.error))) << e.message().toStdString();
            // Only cases with an empty expected balance may throw; an accepted case that throws
            // fails here.
            EXPECT_STREQ(c.balance, "");
            EXPECT_EQ(seed::Snapshot(), before);
        }
    }
}

TEST(SettlementDialog, EmptyAmountKeepsTheDialogOpenAndReturnWritesNothing)
{
    SummaryFixture f;
    f.owing(kOut, 800, 300);
    listMarch(f);
    QString first;
    // The first dialog reads the shown number, then presses 保存 with the amount still empty. The
    // message appears and the result stays 0, so the dialog has not closed; 返回 then ends it.
    f.onNextDialog([&f, &first](QDialog *d) {
        auto *dialog = static_cast<TFormxzhk *>(d);
        first = dialog->Edit6->text();
        dialog->spSkinButton1->click();
        EXPECT_EQ(f.prompt.last(), QStringLiteral("还款金额不能为空！"));
        EXPECT_EQ(dialog->result(), 0);
        dialog->spSkinButton2->click();
        return dialog->result();
    });
    // The snapshot taken before the dialog shows that neither press wrote anything.
    const std::string before = seed::Snapshot();
    f.page->pg3->BitBtn52->click();
    EXPECT_EQ(seed::Snapshot(), before);
    // "返回" left no gap: the next dialog shows the same number.
    QString shown;
    // The second dialog only reads Edit6. Its number matching the first shows that the cancelled
    // dialog used no number up.
    f.onNextDialog([&shown](QDialog *d) {
        shown = static_cast<TFormxzhk *>(d)->Edit6->text();
        return 7;
    });
    f.page->pg3->BitBtn52->click();
    EXPECT_EQ(first, QStringLiteral("HK25032000100001"));
    EXPECT_EQ(shown, first);

    // A document without a party name is refused by the dialog.
    HeaderRow h;
    // A header with an empty khmc; after the requery it is listed as row 1, and the click makes it
    // current.
    h.djh = QStringLiteral("XS250316000001");
    h.khmc = QString();
    f.header(h);
    f.page->listPane->BitBtn20->click();
    f.clickRow(1);
    // Typing an amount of 5 and pressing 保存 is refused with "客户名称单号不能为空！", and x_hkb keeps only
    // the 300 seeded by owing.
    f.onNextDialog([&f](QDialog *d) {
        auto *dialog = static_cast<TFormxzhk *>(d);
        dialog->Edit9->setText(QStringLiteral("5"));
        dialog->spSkinButton1->click();
        EXPECT_EQ(f.prompt.last(), QStringLiteral("客户名称单号不能为空！"));
        return 7;
    });
    f.page->pg3->BitBtn52->click();
    EXPECT_EQ(f.count(QStringLiteral("x_hkb")), 1);
}

TEST(SettlementDialog, PaymentRoundTripOnAnInboundDocument)
{
    SummaryFixture f;
    // RK250314000001 lists first, so kIn is row 1. BitBtn83 switches the lower pages to
    // TabSheet12, where BitBtn58 records a payment.
    f.owing(QStringLiteral("RK250314000001"), 100, 0, QStringLiteral("入库单"), QStringLiteral("张氏供应"));
    f.owing(kIn, 400, 0, QStringLiteral("入库单"), QStringLiteral("张氏供应"));
    listMarch(f, true);
    f.clickRow(1);
    f.page->listPane->BitBtn83->click();
    EXPECT_EQ(f.page->pg3->currentWidget(), f.page->pg3->TabSheet12);
    f.onNextDialog([](QDialog *d) {
        auto *dialog = static_cast<TFormxzhk *>(d);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("应付管理"));
        EXPECT_EQ(dialog->Label1->text(), QStringLiteral("进货单号"));
        EXPECT_EQ(dialog->Label2->text(), QStringLiteral("供应商姓名"));
        EXPECT_EQ(dialog->Label12->text(), QStringLiteral("本张单采购总额"));
        EXPECT_EQ(dialog->Edit1->text(), kIn);
        // A payment of 150 on 400 owed gives 400/150/250. The stored row carries bz 应付款, the typed
        // zy 电汇 and czy 001.
        dialog->Edit9->setText(QStringLiteral("150"));
        dialog->Edit8->setText(QStringLiteral("电汇"));
        dialog->spSkinButton1->click();
        return dialog->result();
    });
    f.page->pg3->BitBtn58->click();
    EXPECT_EQ(f.balance(kIn), QStringLiteral("400/150/250"));
    EXPECT_EQ(f.scalar(QStringLiteral("select bz || '|' || zy || '|' || czy from x_hkb")),
              QStringLiteral("应付款|电汇|001"));
    // After the dialog the list stands on the clicked row again.
    EXPECT_EQ(f.page->listPane->qdjhz.text(QStringLiteral("djh")), kIn);
    // Clicking the row again reloads qhkmxcx with kIn's one payment, ready for the deletion below.
    f.clickRow(1);
    ASSERT_EQ(f.page->pg3->qhkmxcx.recordCount(), 1);

    // answer(true) queues the yes for the confirmation. The deletion rebuilds kIn to 400/0/400 and
    // leaves sfrq empty.
    f.prompt.answer(true);
    f.page->pg3->BitBtn59->click();
    EXPECT_EQ(f.balance(kIn), QStringLiteral("400/0/400"));
    EXPECT_EQ(f.scalar(QStringLiteral("select sfrq from x_djhzb where djh='RK250315000001'")), QString());
    EXPECT_EQ(f.page->listPane->qdjhz.text(QStringLiteral("djh")), kIn);
    // The payments query stays open with no rows, as opposed to being closed.
    EXPECT_TRUE(f.page->pg3->qhkmxcx.active());
    EXPECT_EQ(f.page->pg3->qhkmxcx.recordCount(), 0);
    // No answers "否": nothing is deleted.
    f.settlement(QStringLiteral("HK25031500100001"), kIn, 10, QStringLiteral("应付款"), QStringLiteral("2025-03-15"));
    f.clickRow(1);
    f.prompt.answer(false);
    f.page->pg3->BitBtn59->click();
    EXPECT_EQ(f.count(QStringLiteral("x_hkb")), 1);
}

TEST(SettlementDialog, DeletingRebuildsTheSettlementsOwnDocument)
{
    SummaryFixture f;
    f.owing(kOut, 800, 300);
    f.owing(QStringLiteral("XS250316000001"), 50, 0);
    listMarch(f);
    f.page->pg3->setCurrentWidget(f.page->pg3->TabSheet10);
    f.clickRow(0);
    ASSERT_EQ(f.page->pg3->qhkmxcx.recordCount(), 1);
    // With the list and the lower grid now on different documents, the deletion below shows which
    // of the two it rebuilds.
    f.clickRow(1); // the current row of the list is another document now...
    LoadSettlements(f.page->pg3->qhkmxcx, kOut, kReceipt); // ...while the receipts grid still shows kOut's
    f.prompt.answer(true);
    // The document named by the deleted receipt is rebuilt: kOut drops its 300 to 800/0/800, while
    // XS250316000001 keeps 50/0/50.
    f.page->pg3->BitBtn53->click();
    EXPECT_EQ(f.balance(kOut), QStringLiteral("800/0/800"));
    EXPECT_EQ(f.balance(QStringLiteral("XS250316000001")), QStringLiteral("50/0/50"));
    EXPECT_EQ(f.scalar(QStringLiteral("select sfrq from x_djhzb where djh='XS250315000001'")), QString());
    // After deleting a receipt the list stands on its first row.
    EXPECT_EQ(f.page->listPane->qdjhz.recNo(), 0) << f.page->listPane->qdjhz.recNo();
}

TEST(SettlementPhrases, LookupWithNoneOneAndSeveralMatches)
{
    SummaryFixture f;
    for (const char *p : {"现金", "现金支票", "转账"})
        f.exec(QStringLiteral("insert into x_zyb (zymc) values ('%1')").arg(QString::fromUtf8(p)));
    // The dialog is built directly rather than through runModal, and BitBtn4Click is called by
    // hand to run the lookup on Edit8.
    TFormxzhk dialog(f.page, f.folder.session(), true);

    // No phrase matches "无此", so the box keeps what was typed.
    dialog.Edit8->setText(QStringLiteral("无此"));
    dialog.BitBtn4Click();
    EXPECT_EQ(dialog.Edit8->text(), QStringLiteral("无此"));

    // With one match, 转账 replaces the typed part with the whole phrase without opening the picker.
    dialog.Edit8->setText(QStringLiteral("转"));
    dialog.BitBtn4Click();
    EXPECT_EQ(dialog.Edit8->text(), QStringLiteral("转账"));

    // Several: the picker lists them; "删除" takes the current one at once,
    // Enter on the grid chooses.
    f.onNextDialog([&dialog](QDialog *d) {
        auto *picker = static_cast<TFormdczyxx *>(d);
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("摘要信息查询"));
        EXPECT_EQ(dialog.qzy.recordCount(), 2);
        picker->BitBtn3->click();
        EXPECT_EQ(dialog.qzy.recordCount(), 1) << "the picker's list is reopened on the lookup's statement";
        picker->DBGrid1KeyPress();
        return picker->result();
    });
    dialog.Edit8->setText(QStringLiteral("现"));
    dialog.BitBtn4Click();
    EXPECT_EQ(f.count(QStringLiteral("x_zyb")), 2);
    EXPECT_EQ(dialog.Edit8->text(), QStringLiteral("现金支票"));
    EXPECT_FALSE(dialog.qzy.active());

    // "返回" keeps the box; "删除" on an empty list deletes nothing.
    f.exec(QStringLiteral("insert into x_zyb (zymc) values ('现金')"));
    f.onNextDialog([](QDialog *d) {
        auto *picker = static_cast<TFormdczyxx *>(d);
        picker->Edit1->setText(QStringLiteral("无此"));
        picker->spSkinButton1->click();
        picker->BitBtn3->click();
        picker->DBGrid1DblClick();
        EXPECT_EQ(picker->result(), 0);
        picker->BitBtn2->click();
        return picker->result();
    });
    dialog.Edit8->setText(QStringLiteral("现"));
    dialog.BitBtn4Click();
    EXPECT_EQ(dialog.Edit8->text(), QStringLiteral("现"));
    EXPECT_EQ(f.count(QStringLiteral("x_zyb")), 3);
}

TEST(SettlementPhrases, ANewPhraseIsRememberedOnce)
{
    // Three receipts of 10: two with zy 月结 and their own zddh, then one from receipt() with no zy.
    // 月结 is stored once and the empty zy not at all, so x_zyb holds one row, and x_hkb holds the
    // seeded 300 plus these three.
    SummaryFixture f;
    f.owing(kOut, 800, 300);
    for (int i = 0; i < 2; ++i) {
        SettlementInput in = receipt(QStringLiteral("10"));
        in.zddh = QStringLiteral("HK2503200010000%1").arg(i + 1);
        in.zy = QStringLiteral("月结");
        RecordSettlement(in);
    }
    RecordSettlement(receipt(QStringLiteral("10")));
    EXPECT_EQ(f.count(QStringLiteral("x_zyb")), 1);
    EXPECT_EQ(f.count(QStringLiteral("x_hkb")), 4);
}

TEST(SettlementRights, EveryButtonChecksItsWord)
{
    // Each of the nine buttons is tried under each of the six words, 54 logins on one fixture. A
    // word allows a button when it is "所有" or the button's own word.
    struct Case {
        const char *button;
        const char *word;
    } cases[] = {
        {"BitBtn23", "明细汇总及导出"}, {"BitBtn83", "应收款"},         {"BitBtn82", "应收款"},
        {"BitBtn52", "应收款"},         {"BitBtn58", "应收款"},         {"BitBtn53", "修改删除"},
        {"BitBtn59", "修改删除"},       {"BitBtn57", "明细汇总及导出"}, {"BitBtn60", "明细汇总及导出"},
    };
    const QStringList words{QStringLiteral("所有"),   QStringLiteral("单据录入保存"),   QStringLiteral("修改删除"),
                            QStringLiteral("应收款"), QStringLiteral("明细汇总及导出"), QStringLiteral("基础数据管理")};
    SummaryFixture f;
    for (const Case &c : cases) {
        for (const QString &word : words) {
            const bool allowed = word == QStringLiteral("所有") || word == QString::fromUtf8(c.word);
            SCOPED_TRACE(std::string(c.button) + " " + word.toStdString());
            f.folder.loginAs(QStringLiteral("001"), word, QStringLiteral("管理员"));
            f.prompt.reset();
            // The lists are closed: an allowed action stops silently.
            f.page->findChild<QPushButton *>(QString::fromLatin1(c.button))->click();
            // A refusal leaves exactly one message, "您没有此权限！", and an allowed click leaves none.
            EXPECT_EQ(f.prompt.messages, allowed ? QStringList() : QStringList{QStringLiteral("您没有此权限！")});
        }
    }
}

TEST(SettlementBatch, SettlesWhatEachTickedDocumentOwesNow)
{
    SummaryFixture f;
    const QString owing1 = QStringLiteral("XS250311000001"), nothing = QStringLiteral("XS250311000002"),
                  over = QStringLiteral("XS250311000003"), unticked = QStringLiteral("XS250311000004"),
                  owing2 = QStringLiteral("XS250311000005");
    // owing1 owes 500, nothing owes 0, over owes −50, unticked 90 and owing2 60.5. Rows 0, 1, 2
    // and 4 are ticked, which leaves unticked out.
    f.owing(owing1, 800, 300);
    f.owing(nothing, 100, 100);
    f.owing(over, 100, 150);
    f.owing(unticked, 90, 0);
    f.owing(owing2, 60.5, 0);
    listMarch(f);
    ASSERT_EQ(f.listed().size(), 5);
    for (int row : {0, 1, 2, 4})
        f.tick(row);
    // Paid meanwhile, after the list was opened: the batch settles what is owed now.
    SettlementInput meanwhile = receipt(QStringLiteral("100"));
    meanwhile.qkdh = owing1;
    RecordSettlement(meanwhile);

    f.prompt.answer(true);
    // The batch writes 400 for owing1 and 60.5 for owing2 and nothing for nothing or over, whose
    // −50 stays. This gives 800/800/0 and 60.5/60.5/0.
    f.page->listPane->BitBtn82->click();
    EXPECT_EQ(f.prompt.last(), QStringLiteral("批量还款成功！"));
    EXPECT_EQ(f.balance(owing1), QStringLiteral("800/800/0"));
    EXPECT_EQ(f.balance(nothing), QStringLiteral("100/100/0"));
    EXPECT_EQ(f.balance(over), QStringLiteral("100/150/-50"));
    EXPECT_EQ(f.balance(unticked), QStringLiteral("90/0/90"));
    EXPECT_EQ(f.balance(owing2), QStringLiteral("60.5/60.5/0"));
    // One settlement each, numbered in the listed order.
    EXPECT_EQ(f.scalar(QStringLiteral("select group_concat(qkdh || '=' || hkje || '=' || zddh, ',') from "
                                      "(select * from x_hkb where zy='批量还款' order by zddh)")),
              QStringLiteral("XS250311000001=400.0=HK25032000100002,XS250311000005=60.5=HK25032000100003"));
    // The ticks stay; a second batch finds nothing owed.
    EXPECT_EQ(f.count(QStringLiteral("x_djhzb"), QStringLiteral("sfxz=1")), 4);
    // With nothing owed, the batch still asks, is answered yes and reports success, but the 批量还款
    // count stays at two.
    f.prompt.answer(true);
    f.page->listPane->BitBtn82->click();
    EXPECT_EQ(f.count(QStringLiteral("x_hkb"), QStringLiteral("zy='批量还款'")), 2);
    EXPECT_EQ(f.prompt.last(), QStringLiteral("批量还款成功！"));
    // "否" settles nothing.
    f.exec(QStringLiteral("update x_djhzb set wfkje=5 where djh='XS250311000001'"));
    // wfkje was set to 5 so there is something to settle; the "否" answer must leave the count at
    // two.
    f.prompt.answer(false);
    f.page->listPane->BitBtn82->click();
    EXPECT_EQ(f.count(QStringLiteral("x_hkb"), QStringLiteral("zy='批量还款'")), 2);
}

TEST(SettlementBatch, PaymentsAndDocumentsOfTheOtherKind)
{
    SummaryFixture f;
    // kIn owes 400 − 100 = 300. Listing inbound documents shows kIn alone, as row 0.
    f.owing(kIn, 400, 100, QStringLiteral("入库单"), QStringLiteral("张氏供应"));
    f.owing(kOut, 800, 300);
    listMarch(f, true);
    f.tick(0);
    f.prompt.answer(true);
    f.page->listPane->BitBtn82->click();
    // The question names 批量付款 when inbound documents are listed, and the one settlement written is
    // 批量付款|应付款|300.0.
    EXPECT_EQ(f.prompt.questions.last(),
              QStringLiteral("您确定要把钩选的记录批量付款吗(批量付款后，钩选记录不再欠款了)"));
    EXPECT_EQ(f.prompt.last(), QStringLiteral("批量还款成功！"));
    EXPECT_EQ(f.scalar(QStringLiteral("select zy || '|' || bz || '|' || hkje from x_hkb where zy like '批量%'")),
              QStringLiteral("批量付款|应付款|300.0"));
    // A listed row of the other kind (the list shows other documents after
    // the statements page borrowed it) is passed over.
    EXPECT_EQ(SettleDocuments({kOut}, false, QStringLiteral("001")), 0);
    // The call's 0 and the unchanged 800/300/500 both show that nothing was written for kOut.
    EXPECT_EQ(f.balance(kOut), QStringLiteral("800/300/500"));
}

// With no row ticked, "批量收款" and "批量付款" say so, ask nothing and write
// nothing: a list never ticked, and a list whose ticks were all taken off.
TEST(SettlementBatch, NothingTickedIsSaidAndNothingIsAsked)
{
    const struct {
        bool inbound;
        bool tickedThenCleared;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.inbound ? "payments" : "receipts") + (c.tickedThenCleared ? ", cleared" : ""));
        SummaryFixture f;
        f.owing(kOut, 800, 300);
        f.owing(kIn, 400, 100, QStringLiteral("入库单"), QStringLiteral("张氏供应"));
        listMarch(f, c.inbound);
        // Each kind lists one document, so row 0 is the only one to tick. N3 is triggered after
        // tick(0) to take the tick off again.
        ASSERT_EQ(f.listed().size(), 1);
        if (c.tickedThenCleared) {
            f.tick(0);
            f.page->listPane->N3->trigger();
        }
        // No answer is queued, so any question would fail the test. The snapshot shows nothing was
        // written, not even a tick.
        const std::string before = seed::Snapshot();
        f.page->listPane->BitBtn82->click(); // a question would fail: none is answered
        EXPECT_TRUE(f.prompt.questions.isEmpty());
        EXPECT_EQ(f.prompt.messages, QStringList{QStringLiteral("请先选择要结算的单据")});
        EXPECT_EQ(seed::Snapshot(), before);
    }
}

namespace {
// Fails the n-th statement that contains the text.
QString g_failText;
int g_failAt = 0;
// Statements without g_failText pass untouched. Each one that contains it counts g_failAt down,
// and the one that reaches 0 gets the error text. With g_failAt at 2, the first match passes, the
// second fails, and later matches run past 0 and pass.
QString failNth(const QString &sql)
{
    if (!sql.contains(g_failText))
        return QString();
    return --g_failAt == 0 ? QStringLiteral("disk I/O error") : QString();
}
} // namespace

TEST(SettlementFailures, EachWriteLeavesTheDatabaseUnchanged)
{
    // failing is a fragment of the SQL to fail, and nth says which matching statement fails.
    // "batch: second document" lets the first insert into x_hkb through and fails the second.
    struct Case {
        const char *name;
        const char *failing;
        int nth;
    } cases[] = {
        {"record: balance", "update x_djhzb set yfkje", 1},     {"record: phrase", "insert into x_zyb", 1},
        {"delete: balance", "update x_djhzb set yfkje", 1},     {"batch: second document", "insert into x_hkb", 2},
        {"tick all: second row", "update x_djhzb set sfxz", 2},
    };
    // Each case gets a fresh fixture with two owing documents listed, kOut current and both rows
    // ticked, so every kind of write has work to do.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SummaryFixture f;
        f.owing(kOut, 800, 300);
        f.owing(QStringLiteral("XS250316000001"), 50, 0);
        listMarch(f);
        f.page->pg3->setCurrentWidget(f.page->pg3->TabSheet10);
        f.clickRow(0);
        f.tick(0);
        f.tick(1);
        // The snapshot is taken after the ticks, so every case, however far it got, must leave the
        // database as it was here. A batch's first insert and a tick-all's first row are undone
        // along with the failing one.
        const std::string before = seed::Snapshot();
        g_failText = QString::fromUtf8(c.failing);
        g_failAt = c.nth;
        Connection::setFailHook(failNth);
        const QString name = QString::fromUtf8(c.name);
        if (name.startsWith(QLatin1String("record"))) {
            // The save fails, so the dialog stays open with result 0, and the script ends it
            // without saving.
            f.onNextDialog([](QDialog *d) {
                auto *dialog = static_cast<TFormxzhk *>(d);
                dialog->Edit9->setText(QStringLiteral("200"));
                dialog->Edit8->setText(QStringLiteral("新摘要"));
                dialog->spSkinButton1->click();
                EXPECT_EQ(dialog->result(), 0) << "the dialog stays open";
                return 7;
            });
            f.page->pg3->BitBtn52->click();
        } else if (name.startsWith(QLatin1String("delete"))) {
            f.prompt.answer(true);
            f.page->pg3->BitBtn53->click();
        } else if (name.startsWith(QLatin1String("batch"))) {
            f.prompt.answer(true);
            f.page->listPane->BitBtn82->click();
        } else {
            f.page->listPane->N3->trigger();
        }
        Connection::setFailHook(nullptr);
        // The hook's text comes up exactly once as an error, no transaction is left open, and
        // neither success message follows.
        EXPECT_EQ(f.prompt.errors, QStringList{QStringLiteral("disk I/O error")});
        EXPECT_EQ(seed::Snapshot(), before);
        EXPECT_FALSE(DemoDM->democnn.inTransaction());
        EXPECT_FALSE(f.prompt.messages.contains(QStringLiteral("数据保存成功！")));
        EXPECT_FALSE(f.prompt.messages.contains(QStringLiteral("批量还款成功！")));
    }
}

// A settlement recorded or deleted stays stored, once, when a list read
// again after it fails: the failure is shown as an error, not passed over.
TEST(SettlementFailures, AListThatCannotBeReadAgainAfterTheWriteShowsItsError)
{
    // The write is already stored when the re-read fails. A receipt of 200 on 800/300 leaves
    // 800/500/300 with two settlements; a deletion leaves 800/0/800 with none.
    struct Case {
        const char *name;
        // The fragment must match the statement text exactly, spaces included, so "and bz= :bz
        // order by djrq", with its two spaces, and "and bz= :bz order by zddh" are different
        // fragments.
        const char *failing; // a statement of the re-read only
        const char *balance; // of kOut afterwards
        int settlements; // of kOut afterwards
    } cases[] = {
        {"record: the receipts", "and bz= :bz order by zddh", "800/500/300", 2},
        {"delete: the summary list", "select * from x_djhzb where (khmc", "800/0/800", 0},
        {"delete: the receipts", "and bz= :bz order by zddh", "800/0/800", 0},
        {"delete: the payments", "and bz= :bz  order by djrq", "800/0/800", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SummaryFixture f;
        const bool payments = QByteArray(c.name).endsWith("payments");
        // The payments case deletes a payment on an inbound document.
        f.owing(payments ? kIn : kOut, 800, 300, payments ? QStringLiteral("入库单") : QStringLiteral("出库单"));
        listMarch(f, payments);
        // TabSheet12 holds payments and TabSheet10 receipts; the matching delete buttons are
        // BitBtn59 and BitBtn53.
        f.page->pg3->setCurrentWidget(payments ? f.page->pg3->TabSheet12 : f.page->pg3->TabSheet10);
        f.clickRow(0);
        ASSERT_EQ(f.page->pg3->qhkmxcx.recordCount(), 1);
        g_failText = QString::fromUtf8(c.failing);
        // With g_failAt at 1, the first statement holding the fragment fails, which is the re-read
        // after the write.
        g_failAt = 1;
        Connection::setFailHook(failNth);
        if (QByteArray(c.name).startsWith("record")) {
            f.onNextDialog([](QDialog *d) {
                auto *dialog = static_cast<TFormxzhk *>(d);
                dialog->Edit9->setText(QStringLiteral("200"));
                dialog->spSkinButton1->click();
                return dialog->result();
            });
            f.page->pg3->BitBtn52->click();
        } else {
            f.prompt.answer(true);
            (payments ? f.page->pg3->BitBtn59 : f.page->pg3->BitBtn53)->click();
        }
        Connection::setFailHook(nullptr);
        EXPECT_EQ(f.prompt.errors, QStringList{QStringLiteral("disk I/O error")});
        const QString djh = payments ? kIn : kOut;
        EXPECT_EQ(f.balance(djh), QString::fromUtf8(c.balance));
        EXPECT_EQ(f.count(QStringLiteral("x_hkb"), QStringLiteral("qkdh='%1'").arg(djh)), c.settlements);
        // No transaction may stay open after the re-read's error.
        EXPECT_FALSE(DemoDM->democnn.inTransaction());
    }
}

TEST(SettlementDialog, AReceiptTypedWithoutTheMouse)
{
    SummaryFixture f;
    f.owing(kOut, 800, 300);
    listMarch(f);
    f.onNextDialog([](QDialog *d) {
        auto *dialog = static_cast<TFormxzhk *>(d);
        dialog->show();
        QApplication::setActiveWindow(dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        // The dialog opens with Edit7 focused, and Enter moves from box to box, from Edit9 to
        // Edit10 among them.
        EXPECT_TRUE(dialog->Edit7->hasFocus());
        QTest::keyClicks(dialog->Edit7, "S-1");
        QTest::keyClick(dialog->Edit7, Qt::Key_Return);
        QTest::keyClicks(dialog->Edit9, "120.5");
        QTest::keyClick(dialog->Edit9, Qt::Key_Return);
        EXPECT_TRUE(dialog->Edit10->hasFocus());
        // Enter in Edit10 must not save, so the result stays 0.
        QTest::keyClick(dialog->Edit10, Qt::Key_Return);
        EXPECT_EQ(dialog->result(), 0) << "Enter in a box before the last never saves";
        QTest::keyClicks(dialog->Edit8, "cash");
        QTest::keyClick(dialog->Edit8, Qt::Key_Return); // the last box: "保存"
        return dialog->result();
    });
    f.page->pg3->BitBtn52->click();
    EXPECT_EQ(f.prompt.last(), QStringLiteral("数据保存成功！"));
    EXPECT_EQ(f.scalar(QStringLiteral("select sddh || '|' || hkje || '|' || zy from x_hkb where sddh='S-1'")),
              QStringLiteral("S-1|120.5|cash"));
    // 300 + 120.5 = 420.5 paid, and 800 − 420.5 = 379.5 owed.
    EXPECT_EQ(f.balance(kOut), QStringLiteral("800/420.5/379.5"));
}

// A batch that settles every listed document of "未付清": the list is queried
// again, and the totals and the lower pane follow it, for each lower page.
TEST(SettlementBatch, TotalsAndLowerPaneFollowTheListQueriedAgain)
{
    // Runs once on the default lower page and once after BitBtn83 switches it to the receipts,
    // each pass on a fresh fixture.
    for (int page = 0; page < 2; ++page) {
        SummaryFixture f;
        f.owing(QStringLiteral("XS250311000001"), 800, 300);
        f.owing(QStringLiteral("XS250312000002"), 60.5, 0);
        // A zsl of 12.5 and one x_djmxb row per header give the lower grid a row for the current
        // document.
        f.exec(QStringLiteral("update x_djhzb set zsl=12.5"));
        f.exec(QStringLiteral("insert into x_djmxb (djh, spmc, sl) select djh, '纯棉布', zsl from x_djhzb"));
        // rrbwf limits the list to documents still owing, so once both are settled the requeried
        // list is empty.
        f.page->listPane->rrbwf->setChecked(true);
        listMarch(f);
        ASSERT_EQ(f.listed().size(), 2);
        if (page == 1)
            f.page->listPane->BitBtn83->click(); // the receipts page, on the first document
        // Before the batch, panel 3 reads 800 + 60.5 = 860.5; after it, panels 1 and 3 both read
        // "0".
        EXPECT_EQ(f.panel(3), QStringLiteral("860.5"));
        EXPECT_EQ((page == 0 ? f.page->pg3->DBGrid4 : f.page->pg3->DBGrid13)->model()->rowCount(), 1);
        f.tick(0);
        f.tick(1);

        f.prompt.answer(true);
        f.page->listPane->BitBtn82->click();
        EXPECT_EQ(f.prompt.last(), QStringLiteral("批量还款成功！"));
        EXPECT_TRUE(f.listed().isEmpty());
        EXPECT_EQ(f.panel(1), QStringLiteral("0")) << page;
        EXPECT_EQ(f.panel(3), QStringLiteral("0")) << page;
        // A lower query may be closed or open with no rows, and either counts as empty here; the
        // grid shown must have no rows too.
        const Query &lower = page == 0 ? f.page->pg3->qdjcx : f.page->pg3->qhkmxcx;
        EXPECT_EQ(lower.active() ? lower.recordCount() : 0, 0) << page;
        DBGrid *shown = page == 0 ? f.page->pg3->DBGrid4 : f.page->pg3->DBGrid13;
        EXPECT_EQ(shown->model()->rowCount(), 0) << page;
        // The lower pane lands on tabsheet9 in the first pass and on TabSheet10 in the second.
        EXPECT_EQ(f.page->pg3->currentWidget(), page == 0 ? f.page->pg3->tabsheet9 : f.page->pg3->TabSheet10);
    }
}
