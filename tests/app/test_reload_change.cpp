// A saved document reloaded on the entry page, one line changed in the line
// dialog by mouse and keys, and saved again: the document keeps its
// salesperson, in its header and on every line.
#include "app/mainwindow.h"
#include "data/tglobal.h"
#include "documents/detailquerypage.h"
#include "documents/entrypage.h"
#include "documents/lineeditdialog.h"
#include "services/dbgrid.h"
#include "services/dialogs.h"
#include "support/keyboard.h"
#include "support/mainwindow_fixture.h"

#include "documents/detailquery_seed.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Clicks the centre of the row's first cell. With twice set, a double click follows the single
// click. Processing events afterwards lets the handlers run before the caller checks.
void clickRow(DBGrid *grid, int row, bool twice)
{
    const QRect r = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    if (twice)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    QCoreApplication::processEvents();
}

// Clears the run-modal hook at the end of each route, even after an ASSERT returns early.
struct HookReset {
    ~HookReset() { SetRunModalHook({}); }
};

} // namespace

TEST(ReloadChangeResave, TheDocumentKeepsItsSalesperson)
{
    struct Route {
        const char *name;
        std::function<void(TFormmain &)> reload;
    };
    // Two ways to reload the same saved document onto the entry page. One is BitBtn9Click followed
    // by BitBtn10. The other picks the first line on the detail query page and presses BitBtn15.
    const Route routes[] =
        {
            {"前一张单据",
             [](TFormmain &w) {
        w.TabSheet1->BitBtn9Click();
        Keys::Click(w.TabSheet1->BitBtn10);
             }},
            {"修改/重打印",
             [](TFormmain &w) {
        w.pg1->tabBar()->setCurrentIndex(w.pg1->indexOf(w.TabSheet2)); // lists today's lines
        clickRow(w.TabSheet2->DBGrid2, 0, false);
        Keys::Click(w.TabSheet2->BitBtn15);
             }},
                };
    for (const Route &route : routes) {
        SCOPED_TRACE(route.name);
        ProgramFolder folder;
        // Each question asked during the route is answered with the Return key.
        KeyboardQuestions questions(Qt::Key_Return);
        HookReset reset;
        // The last argument gives the staff member 李娜 the role 业务员, so the name can be the
        // document's salesperson.
        folder.addStaff(QStringLiteral("101"), QStringLiteral("李娜"), QStringLiteral("1"), QStringLiteral("所有|"),
                        QStringLiteral("业务员"));
        saveseed::addGoods(QStringLiteral("纯棉布"), QStringLiteral("红"), QStringLiteral("公斤"), 20, 12, 0);
        saveseed::addStock(QStringLiteral("纯棉布"), QStringLiteral("红"), QStringLiteral("公斤"), 500, 0);
        // Saves a document with two lines of the same goods, weights 10 and 5, with 李娜 as
        // salesperson.
        savedseed::saveDocument(QStringLiteral("XS240510000001"), true,
                                {{QStringLiteral("纯棉布"), QStringLiteral("红"), 10, 20},
                                 {QStringLiteral("纯棉布"), QStringLiteral("红"), 5, 20}},
                                QStringLiteral("0"), QStringLiteral("甲布行"), QStringLiteral("2024-05-10"),
                                QStringLiteral("李娜"));
        LoggedInWindow window(folder);
        ASSERT_TRUE(window.started());
        Global->str_kc = QStringLiteral("N");
        window->resize(1223, 692);
        ShowActive(&window.window());
        EntryPage *page = window->TabSheet1;

        route.reload(window.window());
        // Either route must end on the entry page showing the document's number and salesperson.
        ASSERT_EQ(window->pg1->currentWidget(), page);
        ASSERT_EQ(page->Edit2->text(), QStringLiteral("XS240510000001"));
        ASSERT_EQ(page->ComboBox4->currentText(), QStringLiteral("李娜"));

        // The first line's weight 10 becomes 12 in the line dialog.
        SetRunModalHook([](QDialog *d) {
            auto *dialog = qobject_cast<TFormxgyh *>(d);
            return ShowAndDrive(d, [dialog] {
                Keys::Click(dialog->Edit5);
                dialog->Edit5->selectAll();
                Keys::Type(QStringLiteral("12"));
                for (int i = 0; i < 4; ++i) // weight, amount, rolls, remark: the last presses 确定
                    Keys::Press(Qt::Key_Return);
            });
        });
        // A double click on the first line opens the line dialog. The work lines then sum to 17,
        // that is 12 plus 5.
        clickRow(page->DBGrid1, 0, true);
        EXPECT_EQ(folder.scalar(QStringLiteral("select sum(sl) from x_djmxlsb")), QStringLiteral("17"));
        EXPECT_EQ(page->ComboBox4->currentText(), QStringLiteral("李娜"));

        Keys::Click(page->BitBtn2); // 保存整张单据
        // After saving, the header and both lines still carry 李娜, and the weights still sum to 17.
        EXPECT_EQ(folder.scalar(QStringLiteral("select ywy from x_djhzb where djh = 'XS240510000001'")),
                  QStringLiteral("李娜"));
        EXPECT_EQ(folder.scalar(QStringLiteral("select group_concat(ywy, '|') from x_djmxb "
                                               "where djh = 'XS240510000001'")),
                  QStringLiteral("李娜|李娜"));
        EXPECT_EQ(folder.scalar(QStringLiteral("select sum(sl) from x_djmxb where djh = 'XS240510000001'")),
                  QStringLiteral("17"));
    }
}
