// The receivables and payables pages as an operator uses them: the sums and
// details with their status-bar totals, the shared lists closed when either
// page is entered, and the exports with their rights word.
#include "accounts/payablespage.h"
#include "accounts/receivablespage.h"
#include "accounts/summarypage.h"
#include "app/mainwindow.h"
#include "data/query.h"
#include "services/statuspanels.h"
#include "services/dbgrid.h"
#include "services/dialogs.h"
#include "support/keyboard.h"
#include "support/mainwindow_fixture.h"
#include "support/seed.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// Two outbound documents and an inbound one, a deposit and a receipt on the
// first, a payment on the third.
void seedAccounts()
{
    // XS1's figures agree with its settlements: yfkje 149.75 = HK1's 100 + HK2's 49.75, and wfkje
    // 150.25 = 300 − 149.75. RK1 owes its full 300 even though HK3 pays 12 on it.
    struct HeaderRow {
        const char *djh, *drq, *djlx, *khmc, *khzjh;
        double zje, yfkje, wfkje;
    };
    for (const HeaderRow &r : {HeaderRow{"XS1", "2024-05-01", "出库单", "张三布行", "zsbh", 300, 149.75, 150.25},
                               HeaderRow{"XS2", "2024-05-02", "出库单", "王五布庄", "wwbz", 80, 0, 80},
                               HeaderRow{"RK1", "2024-05-03", "入库单", "张氏供应", "zsgy", 300, 0, 300}}) {
        seed::Header h;
        h.djh = QString::fromUtf8(r.djh);
        h.drq = QString::fromUtf8(r.drq);
        h.djlx = QString::fromUtf8(r.djlx);
        h.khmc = QString::fromUtf8(r.khmc);
        h.khzjh = QString::fromUtf8(r.khzjh);
        h.zje = r.zje;
        h.yfkje = r.yfkje;
        h.wfkje = r.wfkje;
        seed::Add(h);
    }
    // These settlements carry qkdh, tying each one to its header. HK1 alone has firstxh 1 and the
    // zy "定金".
    struct SettlementRow {
        const char *zddh, *qkdh, *zy, *djrq, *khmc, *bz;
        double hkje;
        int firstxh;
    };
    for (const SettlementRow &r : {SettlementRow{"HK1", "XS1", "定金", "2024-05-01", "张三布行", "应收款", 100, 1},
                                   SettlementRow{"HK2", "XS1", "", "2024-05-10", "张三布行", "应收款", 49.75, 0},
                                   SettlementRow{"HK3", "RK1", "", "2024-05-03", "张氏供应", "应付款", 12, 0}}) {
        seed::Settlement row;
        row.zddh = QString::fromUtf8(r.zddh);
        row.qkdh = QString::fromUtf8(r.qkdh);
        row.zy = QString::fromUtf8(r.zy);
        row.djrq = QString::fromUtf8(r.djrq);
        row.khmc = QString::fromUtf8(r.khmc);
        row.bz = QString::fromUtf8(r.bz);
        row.hkje = r.hkje;
        row.firstxh = r.firstxh;
        seed::Add(row);
    }
}

// Reads the text the grid's model displays, so the checks cover formatting such as "150.25" and
// not only the stored value.
QString cell(DBGrid *grid, int row, int column)
{
    return grid->datasetModel()->displayText(row, column);
}

// Counts the rows of the grid's model; after a page is entered, the checks read 0 here for a
// closed list.
int rows(DBGrid *grid)
{
    return grid->datasetModel()->rowCount();
}

TEST(ReceivablesPage, SumsDetailsAndTheirTotals)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    seedAccounts();
    LoggedInWindow window(folder);
    ASSERT_TRUE(window.started());
    ReceivablesPage *page = window->TabSheet11;
    // Making the page current enters it, which closes its lists, so each query below starts with
    // nothing listed.
    window->pg1->setCurrentWidget(page);

    // The mnemonic code finds the customer in the sums...
    page->Edit58->setText(QStringLiteral("zs"));
    // "zs" is 张三布行's khzjh, so only XS1 counts: one row of 150.25. The caption goes in panel 0 of
    // sbb5 and the total in panel 1.
    page->BitBtn55->click();
    ASSERT_EQ(rows(page->DBGrid14), 1);
    EXPECT_EQ(cell(page->DBGrid14, 0, 0), QStringLiteral("张三布行"));
    EXPECT_EQ(cell(page->DBGrid14, 0, 1), QStringLiteral("150.25"));
    EXPECT_EQ(page->sbb5->panelText(0), QStringLiteral("总应收款金额"));
    EXPECT_EQ(page->sbb5->panelText(1), QStringLiteral("150.25"));

    // ...but not in the details, where only the name counts.
    page->PageControl1->setCurrentWidget(page->TabSheet14);
    page->Edit59->setText(QStringLiteral("zs"));
    // The details search by name only, so "zs" lists no row, and panel 1 shows "0" rather than
    // being left blank.
    page->BitBtn61->click();
    EXPECT_EQ(rows(page->DBGrid15), 0);
    EXPECT_EQ(page->sbb6->panelText(1), QStringLiteral("0"));
    page->Edit59->setText(QStringLiteral("张"));
    page->Edit60->setText(QStringLiteral("2024-05-01"));
    page->Edit61->setText(QStringLiteral("2024-05-10"));
    // From 2024-05-01 to 2024-05-10 with both ends included, 张 gives HK1 and HK2: 100 + 49.75 =
    // 149.75. Column 7 of the second row shows HK2's djrq.
    page->BitBtn61->click();
    ASSERT_EQ(rows(page->DBGrid15), 2);
    EXPECT_EQ(cell(page->DBGrid15, 0, 0), QStringLiteral("HK1"));
    EXPECT_EQ(cell(page->DBGrid15, 1, 7), QStringLiteral("2024-05-10"));
    EXPECT_EQ(page->sbb6->panelText(1), QStringLiteral("149.75"));

    // A date that does not convert stops with its message; the list stays.
    page->Edit61->setText(QStringLiteral("2024-05-99"));
    // "2024-05-99" does not convert. The prompt's message names the typed text, and the two rows
    // listed before stay in the grid.
    page->BitBtn61->click();
    EXPECT_TRUE(prompt.last().contains(QStringLiteral("2024-05-99"))) << prompt.last().toStdString();
    EXPECT_EQ(rows(page->DBGrid15), 2);

    // Entering the payables page closes the lists both pages share.
    window->pg1->setCurrentWidget(window->TabSheet15);
    EXPECT_EQ(rows(page->DBGrid14), 0);
    EXPECT_EQ(rows(page->DBGrid15), 0);
    PayablesPage *payables = window->TabSheet15;
    // On the payable side only RK1 owes, giving 300; its one payment, HK3, gives the detail total
    // of 12.
    payables->BitBtn65->click();
    ASSERT_EQ(rows(payables->DBGrid18), 1);
    EXPECT_EQ(cell(payables->DBGrid18, 0, 0), QStringLiteral("张氏供应"));
    EXPECT_EQ(payables->sbb9->panelText(1), QStringLiteral("300"));
    payables->BitBtn67->click();
    ASSERT_EQ(rows(payables->DBGrid19), 1);
    EXPECT_EQ(payables->sbb8->panelText(1), QStringLiteral("12"));
}

// A page tab chosen with the mouse, as the operator leaves and re-enters.
void clickPageTab(TFormmain &window, QWidget *page)
{
    // Clicks the middle of the tab's rectangle so that the change comes through the tab bar, as a
    // mouse click would, rather than through setCurrentWidget.
    QTabBar *tabs = window.pg1->tabBar();
    Keys::Click(tabs, tabs->tabRect(window.pg1->indexOf(page)).center());
    ASSERT_EQ(window.pg1->currentWidget(), page);
}

// Leaving the page and entering it again closes both lists; each total goes
// with its list, on either page.
TEST(ReceivablesPage, ReenteringThePageClearsTheTotalsWithTheLists)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    seedAccounts();
    LoggedInWindow window(folder);
    ASSERT_TRUE(window.started());
    // A fixed size, a shown window and an active one are needed so the tab rectangles have real
    // positions for the clicks.
    window->resize(1223, 692);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.window()));
    ReceivablesPage *receivables = window->TabSheet11;
    PayablesPage *payables = window->TabSheet15;
    struct Side {
        QWidget *page;
        QTabWidget *pages;
        QWidget *detailTab;
        QPushButton *sum, *query;
        DBGrid *sums, *details;
        StatusPanels *sumBar, *detailBar;
        const char *sumTotal, *detailTotal;
    };
    // Expected totals with nothing typed: receivable sums 150.25 + 80 = 230.25 from XS1 and XS2,
    // and receivable details 100 + 49.75 = 149.75. On the payable side, sums are 300 and details
    // 12.
    const Side sides[] = {
        {receivables, receivables->PageControl1, receivables->TabSheet14, receivables->BitBtn55, receivables->BitBtn61,
         receivables->DBGrid14, receivables->DBGrid15, receivables->sbb5, receivables->sbb6, "230.25", "149.75"},
        {payables, payables->pgg5, payables->TabSheet17, payables->BitBtn65, payables->BitBtn67, payables->DBGrid18,
         payables->DBGrid19, payables->sbb9, payables->sbb8, "300", "12"},
    };
    for (const Side &side : sides) {
        clickPageTab(window.window(), side.page);
        // Before any query the total panel is empty, not "0". An empty panel goes with a closed
        // list, and "0" with a list that was queried and found nothing.
        EXPECT_EQ(side.sumBar->panelText(1), QString()) << "nothing listed yet";
        Keys::Click(side.sum);
        ASSERT_GT(rows(side.sums), 0);
        EXPECT_EQ(side.sumBar->panelText(1), QLatin1String(side.sumTotal));
        side.pages->setCurrentWidget(side.detailTab);
        Keys::Click(side.query);
        ASSERT_GT(rows(side.details), 0);
        EXPECT_EQ(side.detailBar->panelText(1), QLatin1String(side.detailTotal));
        // The inner page goes back to the sums before the page is left. Re-entering must then
        // empty the details grid as well, even though it is no longer the one shown.
        side.pages->setCurrentIndex(0);

        // TabSheet3 is only somewhere else to go. Leaving and coming back must close both lists
        // and blank both totals.
        clickPageTab(window.window(), window->TabSheet3);
        clickPageTab(window.window(), side.page);
        EXPECT_EQ(rows(side.sums), 0);
        EXPECT_EQ(side.sumBar->panelText(1), QString());
        EXPECT_EQ(rows(side.details), 0);
        EXPECT_EQ(side.detailBar->panelText(1), QString());
    }
    // No message at all may come up during both rounds; a failed query, or a prompt raised by
    // entering a page, would land here.
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.last().toStdString();
}

TEST(ReceivablesPage, DetailsByKeyboard)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    seedAccounts();
    LoggedInWindow window(folder);
    ASSERT_TRUE(window.started());
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.window()));
    ReceivablesPage *page = window->TabSheet11;
    window->pg1->setCurrentWidget(page);
    page->PageControl1->setCurrentWidget(page->TabSheet14);
    // Focus is set by hand because the Enter moves are checked through QApplication::focusWidget,
    // which needs the shown, active window waited for above.
    page->Edit59->setFocus();
    page->Edit59->setText(QStringLiteral("张"));
    // Enter goes from box to box; the date box shows its ">>>" button.
    QTest::keyClick(page->Edit59, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), page->Edit60);
    EXPECT_TRUE(page->BitBtn63->isVisible());
    page->Edit60->setText(QStringLiteral("2024-05-02"));
    QTest::keyClick(page->Edit60, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), page->Edit61);
    EXPECT_FALSE(page->BitBtn63->isVisible());
    // Enter in the last date box, left empty, moves to BitBtn61 without running the query; only
    // Enter on the button itself runs it.
    QTest::keyClick(page->Edit61, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), page->BitBtn61);
    // Enter on "查询" runs it.
    QTest::keyClick(page->BitBtn61, Qt::Key_Return);
    ASSERT_EQ(rows(page->DBGrid15), 1);
    EXPECT_EQ(cell(page->DBGrid15, 0, 0), QStringLiteral("HK2"));
    // Tab leaves the grid.
    page->DBGrid15->setFocus();
    // Tab on the grid must hand the focus on rather than being kept by the grid.
    QTest::keyClick(page->DBGrid15, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), page->DBGrid15);
}

TEST(ReceivablesPage, ExportsNeedTheRightAndRows)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    seedAccounts();
    // 007 holds only "应收款" and 008 only "明细汇总及导出", which is the word the exports check.
    folder.addStaff(QStringLiteral("007"), QStringLiteral("钱七"), QStringLiteral("1"), QStringLiteral("应收款|"));
    folder.addStaff(QStringLiteral("008"), QStringLiteral("孙八"), QStringLiteral("1"),
                    QStringLiteral("明细汇总及导出|"));
    int chooserCalls = 0;
    QString target;
    // The chooser hook counts its calls and returns target, which stays empty until the second
    // login. Any call made for 007 therefore shows up in chooserCalls.
    SetChooseSaveFileHook([&](const QString &, const QString &) {
        ++chooserCalls;
        return target;
    });
    SetOpenHook([](const QString &, bool) { return true; });

    {
        LoggedInWindow window(folder, QStringLiteral("007"), QStringLiteral("1"));
        ASSERT_TRUE(window.started());
        ReceivablesPage *page = window->TabSheet11;
        page->BitBtn55->click(); // "统计" needs no right
        ASSERT_EQ(rows(page->DBGrid14), 2);
        prompt.reset();
        // All four export buttons, two per page, must refuse 007 with the same message before the
        // file chooser is reached.
        for (QPushButton *button :
             {page->BitBtn56, page->BitBtn62, window->TabSheet15->BitBtn66, window->TabSheet15->BitBtn68}) {
            button->click();
            EXPECT_EQ(prompt.last(), QStringLiteral("您没有此权限！")) << button->objectName().toStdString();
        }
        EXPECT_EQ(chooserCalls, 0);
    }
    {
        LoggedInWindow window(folder, QStringLiteral("008"), QStringLiteral("1"));
        ASSERT_TRUE(window.started());
        ReceivablesPage *page = window->TabSheet11;
        // Entering the page closes its lists, so both exports find nothing to write and return
        // with no message and no chooser call.
        window->pg1->setCurrentWidget(page); // closes the lists
        prompt.reset();
        page->BitBtn56->click(); // closed lists: nothing
        page->BitBtn62->click();
        EXPECT_EQ(chooserCalls, 0);
        EXPECT_TRUE(prompt.messages.isEmpty());
        page->BitBtn55->click();
        // target is set only now, giving the chooser a path inside the test folder.
        target = folder.dir() + QStringLiteral("应收.xls");
        page->BitBtn56->click();
        EXPECT_EQ(chooserCalls, 1);
        // A non-empty file at the chosen path shows the export wrote it, followed by the message
        // "数据导出完毕！".
        EXPECT_TRUE(QFileInfo(target).size() > 0);
        EXPECT_EQ(prompt.last(), QStringLiteral("数据导出完毕！"));
    }
    // Both hooks are cleared because their lambdas hold chooserCalls and target by reference, and
    // those end with this test.
    SetChooseSaveFileHook({});
    SetOpenHook({});
}

} // namespace
