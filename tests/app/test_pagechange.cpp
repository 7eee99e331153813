// The page change, the wheel rule of the grids and the help page's buttons.
#include "app/helppage.h"
#include "app/mainwindow.h"
#include "app/supportdialog.h"
#include "data/datamod.h"
#include "data/paths.h"
#include "data/tglobal.h"
#include "documents/detailquerypage.h"
#include "documents/entrypage.h"
#include "master/companytextsgroup.h"
#include "master/manufacturergroup.h"
#include "master/masterdatapage.h"
#include "master/staffgroup.h"
#include "master/cleardatadialog.h"
#include "master/backupdialog.h"
#include "services/dbgrid.h"
#include "services/dialogs.h"
#include "support/fixtures.h"
#include "support/mainwindow_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {
// A tab chosen by the user (the page-change handler runs).
void chooseTab(TFormmain &window, QWidget *page)
{
    // Sets the index through the tab bar, as a user's click does, so the page-change handler runs.
    // selectPage from code does not run it, as the last lines of the help-page test show.
    window.pg1->tabBar()->setCurrentIndex(window.pg1->indexOf(page));
}

void wheelOver(QWidget *target, int delta, bool sideways = false)
{
    const QPointF at(5, 5);
    // A sideways turn is sent on the x axis of the angle delta, a vertical turn on the y axis.
    const QPoint turn = sideways ? QPoint(delta, 0) : QPoint(0, delta);
    // The event has an angle delta only, no pixel delta. It goes straight to the target, so where
    // the mouse actually is does not matter.
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), turn, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(target, &event);
}
} // namespace

TEST(PageChange, HelpPageShowsThePaperAndDebtSettings)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    LoggedInWindow window(folder);
    ASSERT_TRUE(window.started());
    HelpPage *help = window->TabSheet5;
    struct Case {
        const char *stra2;
        const char *strdykh;
        QRadioButton *selected;
        bool ticked;
    };
    // stra2 picks the paper radio button: 2, 3 and 4 pick their own button, and any other value,
    // such as "Y", falls to rba4. strdykh "是" ticks ccbb1 and "否" leaves it clear.
    const Case cases[] = {
        {"3", "否", help->rba3, false},
        {"2", "是", help->rba2, true},
        {"4", "否", help->rba4, false},
        {"Y", "是", help->rba4, true},
    };
    for (const Case &c : cases) {
        // Leaving the help page first makes each choice below a real page change.
        window->selectPage(window->TabSheet1);
        Global->stra2 = QString::fromUtf8(c.stra2);
        Global->strdykh = QString::fromUtf8(c.strdykh);
        chooseTab(window.window(), help);
        EXPECT_TRUE(c.selected->isChecked()) << c.stra2;
        EXPECT_EQ(help->ccbb1->isChecked(), c.ticked) << c.strdykh;
        // The page change also opens the manufacturers' qcj query.
        EXPECT_TRUE(help->manufacturers->qcj.active());
    }
    // A page selected from code runs no branch.
    window->selectPage(window->TabSheet1);
    Global->stra2 = QStringLiteral("3");
    // Set from code, the page shows no change. rba3 stays unchecked because the last round left
    // rba4 selected.
    window->selectPage(help);
    EXPECT_FALSE(help->rba3->isChecked());
}

TEST(PageChange, MasterDataPageShowsTheCompanyTexts)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    LoggedInWindow window(folder);
    ASSERT_TRUE(window.started());
    // The settings are changed just before the page change, so the edit and check box show values
    // read at the change.
    Global->str_gsmc = QStringLiteral("宏达纺织");
    Global->strdyf = QStringLiteral("Y");
    chooseTab(window.window(), window->TabSheet4);
    EXPECT_EQ(window->TabSheet4->companyTexts->Edit29->text(), QStringLiteral("宏达纺织"));
    EXPECT_TRUE(window->TabSheet4->companyTexts->cbdy->isChecked());
}

TEST(WheelRule, TheFocusedGridMovesOneRowPerWheelEventWhereverTheMouseIs)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    LoggedInWindow window(folder);
    ASSERT_TRUE(window.started());
    // Four lines of document XS1 give the grid rows 0 to 3 to move through.
    for (int i = 0; i < 4; ++i)
        folder.exec(QStringLiteral("insert into x_djmxlsb (djh, spmc) values ('XS1', 'g%1')").arg(i));
    Query &lines = window->TabSheet1->qsplsb;
    // Reopened so the query sees the rows inserted after the window started.
    lines.close();
    lines.open();
    window->show();
    // The window is made active so the grid can hold the application's focus.
    QApplication::setActiveWindow(&window.window());
    DBGrid *grid = window->TabSheet1->DBGrid1;
    grid->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), grid);
    lines.first();

    // Over another widget, and a large turn: still one row.
    QWidget *elsewhere = window->pg1->tabBar();
    // Each pair is a turn and the row expected after it. Any downward turn moves one row whatever
    // its size, -15 and -360 included. At row 3, the last row, a further turn down stays. Upward
    // turns move back one row until row 0, where they stop.
    const std::pair<int, int> steps[] = {{-120, 1}, {-360, 2}, {-15, 3}, {-120, 3},
                                         {120, 2},  {480, 1},  {120, 0}, {120, 0}};
    for (const auto &[delta, row] : steps) {
        wheelOver(elsewhere, delta);
        EXPECT_EQ(lines.recNo(), row) << delta;
        EXPECT_EQ(grid->currentIndex().row(), row) << delta;
    }
    EXPECT_EQ(window->pg1->currentWidget(), static_cast<QWidget *>(window->TabSheet1)); // the tabs did not move

    // A grid that is not one of the rule's keeps the wheel's own behaviour,
    // and the entry grid without the focus is not moved.
    window->selectPage(window->TabSheet4);
    // Focus moves to the staff grid, which the rule does not cover.
    DBGrid *staff = window->TabSheet4->GroupBox9->DBGrid7;
    staff->setFocus();
    lines.first();
    // A turn over the entry grid while it lacks focus leaves its row at 0.
    wheelOver(grid, -120);
    EXPECT_EQ(lines.recNo(), 0);
}

// A sideways turn is not a vertical one: the focused grid keeps its row and
// the grid scrolls sideways, as a grid without the rule does.
TEST(WheelRule, ASidewaysTurnScrollsTheGridSidewaysAndKeepsTheRow)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    LoggedInWindow window(folder);
    ASSERT_TRUE(window.started());
    for (int i = 0; i < 4; ++i)
        folder.exec(
            QStringLiteral("insert into x_djmxlsb (djh, spmc, drq) values ('XS1', 'g%1', '2024-05-10')").arg(i));
    // Lines of a saved outbound document for the detail query page's grid.
    for (int i = 0; i < 4; ++i)
        folder.exec(QStringLiteral("insert into x_djmxb (djh, khmc, khzjh, spmc, drq, djlx) values ('XS2', '甲', 'j', "
                                   "'g%1', '2024-05-10', '出库单')")
                        .arg(i));
    window->show();
    QApplication::setActiveWindow(&window.window());
    // The entry page's grid (the window's rule) and the detail query's grid
    // (the window's rule and its own one-row wheel).
    struct Case {
        QWidget *page;
        DBGrid *grid;
    };
    const Case cases[] = {{window->TabSheet1, window->TabSheet1->DBGrid1},
                          {window->TabSheet2, window->TabSheet2->DBGrid2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.grid->objectName().toStdString());
        chooseTab(window.window(), c.page);
        Query *rows = c.grid->query();
        if (c.page == window->TabSheet1) { // the work lines were opened before they were written
            rows->close();
            rows->open();
        }
        ASSERT_GE(rows->recordCount(), 4);
        // Column 1 is made wider than the grid so the horizontal scroll bar gets a range. The
        // ASSERT below depends on this.
        c.grid->setColumnWidth(1, 3000); // wider than the grid: it scrolls sideways
        c.grid->setFocus();
        rows->first();
        // Processing events lets the layout update the scroll bar's maximum before it is read.
        QCoreApplication::processEvents();
        ASSERT_GT(c.grid->horizontalScrollBar()->maximum(), 0);
        const int before = c.grid->horizontalScrollBar()->value();
        // A sideways turn leaves the row at 0 and only moves the horizontal scroll bar forward.
        wheelOver(c.grid->viewport(), -120, true);
        EXPECT_EQ(rows->recNo(), 0);
        EXPECT_GT(c.grid->horizontalScrollBar()->value(), before);
        wheelOver(c.grid->viewport(), -120); // a turn down still moves one row
        EXPECT_EQ(rows->recNo(), 1);
    }
}

TEST(HelpPage, ButtonsOpenTheHelpFolderAndTheDialogs)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    LoggedInWindow window(folder);
    ASSERT_TRUE(window.started());
    QStringList opened;
    // The open hook records each path, marking folders, instead of opening it. It reports success,
    // so no message appears.
    SetOpenHook([&](const QString &path, bool isFolder) {
        opened << path + (isFolder ? QStringLiteral(" (folder)") : QString());
        return true;
    });
    QStringList shown;
    QString supportText;
    // Records each dialog's object name and title. The support dialog's label texts are collected
    // and the dialog is closed with BitBtn1.
    SetRunModalHook([&](QDialog *dialog) {
        shown << dialog->objectName() + QLatin1Char(' ') + dialog->windowTitle();
        if (auto *support = qobject_cast<TFormzxbz *>(dialog)) {
            for (QLabel *label : support->findChildren<QLabel *>())
                supportText += label->text() + QLatin1Char('\n');
            support->BitBtn1->click();
        }
        return 0;
    });
    HelpPage *help = window->TabSheet5;
    // SpeedButton2 opens the help folder. SpeedButton27, 36 and 1 show the three dialogs in the
    // order listed below.
    help->SpeedButton2->click();
    help->SpeedButton27->click();
    help->SpeedButton36->click();
    help->SpeedButton1->click();
    // The hooks are cleared before the checks, so a failing check cannot leave them installed.
    SetOpenHook({});
    SetRunModalHook({});
    EXPECT_EQ(opened, QStringList{folder.dir() + QStringLiteral("帮助说明 (folder)")});
    EXPECT_EQ(shown, (QStringList{QStringLiteral("TFormzxbz 在线技术支持"), QStringLiteral("TFormxtbf 数据备份与恢复"),
                                  QStringLiteral("TFormqcsj 清除数据")}));
    // The support text carries the product name, the version and the local help file's path, and
    // no web address.
    EXPECT_TRUE(supportText.contains(QStringLiteral("布匹进销存管理系统")));
    EXPECT_TRUE(supportText.contains(QString::fromLatin1(kProductVersion)));
    EXPECT_TRUE(supportText.contains(folder.dir() + QStringLiteral("帮助说明/操作说明.html")));
    EXPECT_FALSE(supportText.contains(QStringLiteral("http")));
    EXPECT_FALSE(supportText.contains(QStringLiteral("www")));
}

TEST(HelpPage, AHelpFolderNothingOpensIsNamedInAMessage)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    LoggedInWindow window(folder);
    ASSERT_TRUE(window.started());
    // When opening reports failure, the help button shows exactly one message naming the folder
    // with native separators.
    SetOpenHook([](const QString &, bool) { return false; });
    window->TabSheet5->SpeedButton2->click();
    SetOpenHook({});
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_EQ(prompt.messages[0],
              QStringLiteral("不能打开文件夹：%1\n请在文件管理器中打开它，操作说明是其中的“操作说明.html”。")
                  .arg(QDir::toNativeSeparators(folder.dir() + QStringLiteral("帮助说明"))));
}
