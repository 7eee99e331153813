// The analysis pages as an operator uses them: the sales analysis with its
// groupings, the sales profit reserved to the administrator, the hidden
// commission page.
#include "analysis/commissionpage.h"
#include "analysis/profitpage.h"
#include "analysis/salesanalysispage.h"
#include "app/mainwindow.h"
#include "services/statuspanels.h"
#include "services/dbgrid.h"
#include "services/dialogs.h"
#include "support/mainwindow_fixture.h"
#include "support/seed.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using seed::Line;

namespace {

// Reads the text the grid shows for a cell, so the checks below compare what the operator sees,
// such as 1526 for an amount of 1525.7, rather than the stored number.
QString cell(DBGrid *grid, int row, int column)
{
    return grid->datasetModel()->displayText(row, column);
}

int rows(DBGrid *grid)
{
    return grid->datasetModel()->rowCount();
}

// The saving scenario's goods on the fixed clock's day: (19 - 12) x 80.3 -
// 40.15 = 521.95 and (15 - 8) x 40 = 280.
void seedProfit()
{
    Line cotton;
    cotton.drq = QStringLiteral("2024-05-10");
    cotton.khmc = QStringLiteral("张三布行");
    cotton.spmc = QStringLiteral("纯棉布");
    cotton.xhgg = QStringLiteral("红");
    cotton.dw = QStringLiteral("公斤");
    cotton.ywy = QStringLiteral("王五");
    cotton.dj = 19;
    cotton.jhdj = 12;
    cotton.sl = 80.3;
    // The amount is 19 x 80.3 = 1525.7; with the polyester's 15 x 40 = 600, the two lines come to
    // 2125.7.
    cotton.je = 1525.7;
    cotton.tcje = 40.15;
    seed::Add(cotton);
    // The copy keeps the date, party, unit and salesperson, so both lines fall on the fixed
    // clock's day for the same party; only the goods, colour, prices, weight, amount and
    // commission change.
    Line polyester = cotton;
    polyester.spmc = QStringLiteral("涤纶布");
    polyester.xhgg = QStringLiteral("蓝");
    polyester.dj = 15;
    polyester.jhdj = 8;
    polyester.sl = 40;
    polyester.je = 600;
    polyester.tcje = 0;
    seed::Add(polyester);
}

TEST(ProfitPage, AdministratorSeesTheProfitRoundedInTheGridAndExactInTheTotals)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    seedProfit();
    LoggedInWindow window(folder);
    ASSERT_TRUE(window.started());
    ProfitPage *page = window->TabSheet8;
    // An earlier start date is typed first, so the checks below show that entering the page
    // replaces it with the fixed clock's day.
    page->Edit55->setText(QStringLiteral("2024-01-01"));
    window->pg1->setCurrentWidget(page); // entering the page: today's sales only
    EXPECT_EQ(page->Edit55->text(), QStringLiteral("2024-05-10"));
    EXPECT_EQ(page->Edit56->text(), QStringLiteral("2024-05-10"));
    EXPECT_GT(page->ComboBox11->count(), 0); // the staff names of the new document
    EXPECT_TRUE(page->ComboBox11->currentText().isEmpty());
    EXPECT_EQ(page->Label84->text(), QStringLiteral("提示:只有001操作员能查利润！"));

    // Runs the query; the grid rounds to whole numbers, so 1525.7 shows as 1526 and the profit
    // 521.95 as 522.
    page->BitBtn47->click();
    ASSERT_EQ(rows(page->DBGrid12), 2);
    EXPECT_EQ(cell(page->DBGrid12, 0, 0), QStringLiteral("纯棉布"));
    EXPECT_EQ(cell(page->DBGrid12, 0, 3), QStringLiteral("80.3"));
    EXPECT_EQ(cell(page->DBGrid12, 0, 4), QStringLiteral("1526"));
    EXPECT_EQ(cell(page->DBGrid12, 0, 5), QStringLiteral("522"));
    EXPECT_EQ(cell(page->DBGrid12, 1, 5), QStringLiteral("280"));
    // The status panels keep the fen: amounts 1525.7 + 600 = 2125.7, commission 40.15, profit
    // 521.95 + 280 = 801.95.
    EXPECT_EQ(page->sbb1->panelText(1), QStringLiteral("2125.7"));
    EXPECT_EQ(page->sbb1->panelText(3), QStringLiteral("40.15"));
    EXPECT_EQ(page->sbb1->panelText(5), QStringLiteral("801.95"));
    // An empty prompt list shows the query ran without any message, so operator 001 was not
    // refused.
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.last().toStdString();
}

TEST(ProfitPage, TheGridRoundsEachGroupsExactProfitOnce)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    struct Case {
        const char *goods;
        double dj, jhdj, sl, tcje;
        const char *shown; // the exact profit rounded to a whole number
    };
    // Each profit is (dj - jhdj) x sl - tcje, rounded once: 甲布 gives (1.499 - 1) x 5 = 2.495,
    // which shows as 2, while rounding to the fen first would give 2.50 and then 3.
    const Case cases[] = {
        {"甲布", 1.499, 1, 5, 0, "2"}, // 2.495: to the fen first would show 3
        {"乙布", 10.86, 10, 10, 0, "9"}, // 8.6
        {"丙布", 3, 2.5, 5, 0, "3"}, // 2.5: halves away from zero
        {"丁布", 2, 2.499, 5, 0, "-2"}, // -2.495
        {"戊布", 1.1, 1, 5, 0.005, "0"}, // 0.5 - 0.005 = 0.495
    };
    for (const Case &c : cases) {
        Line l;
        l.drq = QStringLiteral("2024-05-10");
        l.khmc = QStringLiteral("张三布行");
        l.spmc = QString::fromUtf8(c.goods);
        l.xhgg = QStringLiteral("红");
        l.dw = QStringLiteral("公斤");
        l.dj = c.dj;
        l.jhdj = c.jhdj;
        l.sl = c.sl;
        // The amount is left unrounded here; only the profit column and its total are checked.
        l.je = c.dj * c.sl;
        l.tcje = c.tcje;
        seed::Add(l);
    }
    LoggedInWindow window(folder);
    ASSERT_TRUE(window.started());
    ProfitPage *page = window->TabSheet8;
    window->pg1->setCurrentWidget(page);
    page->BitBtn47->click();
    ASSERT_EQ(rows(page->DBGrid12), 5);
    for (const Case &c : cases) {
        // Rows are found by goods name, since the test does not rely on the grid's order.
        int row = 0;
        while (row < 5 && cell(page->DBGrid12, row, 0) != QString::fromUtf8(c.goods))
            ++row;
        ASSERT_LT(row, 5) << c.goods;
        EXPECT_EQ(cell(page->DBGrid12, row, 5), QString::fromUtf8(c.shown)) << c.goods;
    }
    // The total stays to the fen: 2.495 + 8.6 + 2.5 - 2.495 + 0.495.
    EXPECT_EQ(page->sbb1->panelText(5), QStringLiteral("11.6"));
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.last().toStdString();
}

TEST(ProfitPage, RefusedToAnotherOperatorWhoStillExportsTheLastList)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    seedProfit();
    // Every right, and even the administrator's number as a name.
    folder.addStaff(QStringLiteral("007"), QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("所有|"));
    // Logging in as operator 007 with every right shows that the refusal turns on the operator's
    // number, not on the staff name or the rights.
    LoggedInWindow window(folder, QStringLiteral("007"), QStringLiteral("1"));
    ASSERT_TRUE(window.started());
    ProfitPage *page = window->TabSheet8;
    window->pg1->setCurrentWidget(page);
    // A value planted in the profit panel must survive the refused query, which shows the totals
    // are left untouched.
    page->sbb1->setPanelText(5, QStringLiteral("12"));
    page->BitBtn47->click();
    EXPECT_EQ(prompt.last(), QStringLiteral("您不是001操作员不能使用本功能！"));
    EXPECT_EQ(rows(page->DBGrid12), 0);
    EXPECT_EQ(page->sbb1->panelText(5), QStringLiteral("12"));
    // Nothing loaded: the export does nothing.
    int chooserCalls = 0;
    // The hook counts calls to the save-file chooser; with no rows loaded, the export must return
    // before asking for a file.
    SetChooseSaveFileHook([&](const QString &, const QString &) {
        ++chooserCalls;
        return QString();
    });
    page->BitBtn48->click();
    EXPECT_EQ(chooserCalls, 0);
    // Clearing the hook keeps the counter from reaching later tests.
    SetChooseSaveFileHook({});
}

TEST(SalesAnalysisPage, QueryGroupingsAndRefusals)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    seedProfit();
    LoggedInWindow window(folder);
    ASSERT_TRUE(window.started());
    SalesAnalysisPage *page = window->TabSheet6;
    // The range opens on a month ending on the fixed clock's day.
    EXPECT_EQ(page->Edit34->text(), QStringLiteral("2024-04-10"));
    EXPECT_EQ(page->Edit35->text(), QStringLiteral("2024-05-10"));

    // The first grouping gives one row, since both seeded lines share the party 张三布行: weight 80.3
    // + 40 = 120.3, amount 2125.7.
    page->BitBtn32->click();
    ASSERT_EQ(rows(page->DBGrid8), 1);
    EXPECT_EQ(cell(page->DBGrid8, 0, 0), QStringLiteral("张三布行"));
    EXPECT_EQ(page->sb4->panelText(1), QStringLiteral("120.3"));
    EXPECT_EQ(page->sb4->panelText(3), QStringLiteral("2125.7"));

    // Another grouping shows its grid and empties the list, not the totals.
    page->rb2->click();
    EXPECT_TRUE(page->DBGrid8->isHidden());
    EXPECT_FALSE(page->DBGrid9->isHidden());
    EXPECT_EQ(rows(page->DBGrid9), 0);
    EXPECT_EQ(page->sb4->panelText(3), QStringLiteral("2125.7"));
    page->BitBtn32->click();
    // Queried again, this grouping splits the two seeded lines into two rows.
    EXPECT_EQ(rows(page->DBGrid9), 2);

    struct Case {
        const char *from, *to, *message;
    };
    // One case leaves the first date empty, the other gives a last date not written as yyyy-MM-dd;
    // each gets its own message.
    const Case cases[] = {{"", "2024-05-10", "日期不能为空！"}, {"2024-05-01", "10/5/2024", "日期格式不对！"}};
    for (const Case &c : cases) {
        page->Edit34->setText(QString::fromUtf8(c.from));
        page->Edit35->setText(QString::fromUtf8(c.to));
        page->BitBtn32->click();
        EXPECT_EQ(prompt.last(), QString::fromUtf8(c.message));
        // A refused query keeps the previous result of two rows.
        EXPECT_EQ(rows(page->DBGrid9), 2); // the list stays
    }
}

TEST(CommissionPage, HiddenTabSumsPerSalesperson)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    // XS1 falls within the 30 days before the fixed clock's day and XS2 before them, so only 王五
    // shows at first.
    seed::Add(
        seed::Header{.djh = "XS1", .drq = "2024-05-01", .ywy = "王五", .zje = 1000, .wfkje = 1000, .tcje = 40.15});
    // Before the 30 days.
    seed::Add(seed::Header{.djh = "XS2", .drq = "2024-03-01", .ywy = "王强", .zje = 300, .wfkje = 300, .tcje = 0.2});
    LoggedInWindow window(folder);
    ASSERT_TRUE(window.started());
    CommissionPage *page = window->TabSheet18;
    // The tab is hidden in the tab bar, but the page still works when reached through the window.
    EXPECT_FALSE(window->pg1->isTabVisible(window->pg1->indexOf(page)));
    EXPECT_EQ(page->Edit73->text(), QStringLiteral("2024-04-10"));
    page->BitBtn77->click();
    ASSERT_EQ(rows(page->DBGrid20), 1);
    EXPECT_EQ(cell(page->DBGrid20, 0, 0), QStringLiteral("王五"));
    // Panel 1 sums the documents' zje, panel 3 their tcje.
    EXPECT_EQ(page->ssbb6->panelText(1), QStringLiteral("1000"));
    EXPECT_EQ(page->ssbb6->panelText(3), QStringLiteral("40.15"));
    page->Edit73->clear(); // no first date: every earlier document
    page->BitBtn77->click();
    EXPECT_EQ(rows(page->DBGrid20), 2);
    // With both documents counted: 1000 + 300 = 1300.
    EXPECT_EQ(page->ssbb6->panelText(1), QStringLiteral("1300"));
}

} // namespace
