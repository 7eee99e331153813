// Closing the main window while the entry page holds a document that is
// not saved: "单据还没有保存，是否保存？" — 是 saves it through the normal
// save, 否 drops it, 取消 keeps the window open, and so does a save that its
// checks refuse. Nothing is asked when there is nothing to lose.
#include "app/mainwindow.h"
#include "data/connection.h"
#include "data/datamod.h"
#include "data/tglobal.h"
#include "documents/detailquerypage.h"
#include "documents/entrypage.h"
#include "support/keyboard.h"
#include "support/mainwindow_fixture.h"

#include "documents/detailquery_seed.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A line typed on the entry page as a clerk does (Latin names: the keys
// carry Latin text only).
void typeLine(EntryPage *p)
{
    Keys::Click(p->Edit3);
    Keys::Type("ZHANGSAN");
    Keys::Press(Qt::Key_Return); // no party on file: on to the phone box
    Keys::Click(p->Edit7);
    Keys::Type("MIANBU");
    Keys::Press(Qt::Key_Return); // no goods in stock: on to the colour box
    Keys::Type("RED");
    Keys::Click(p->Edit9);
    Keys::Type("10");
    Keys::Press(Qt::Key_Return);
    Keys::Type("5");
    Keys::Click(p->BitBtn5); // 输入完一行确定
}

} // namespace

TEST(CloseWithUnsavedDocument, AsksAndDoesWhatTheAnswerSays)
{
    using Answers = QList<YesNoCancel>;
    struct Case {
        const char *name;
        std::function<void(EntryPage *)> prepare;
        Answers answers; // the close question first, then the save's own
        bool asked;
        bool closes;
        int savedDocuments;
        const char *message; // shown during the close ("" for none)
    };
    const Case cases[] =
        {
            {"nothing entered", [](EntryPage *) {}, {}, false, true, 0, ""},
            {"取消", typeLine, {YesNoCancel::Cancel}, true, false, 0, ""},
            {"否", typeLine, {YesNoCancel::No}, true, true, 0, ""},
            {"是", typeLine, {YesNoCancel::Yes, YesNoCancel::Yes, YesNoCancel::Yes}, true, true, 1, ""},
            {"是, a No to the save's question", typeLine, {YesNoCancel::Yes, YesNoCancel::No}, true, false, 0, ""},
            {"是, the save refused",
             [](EntryPage *p) {
        typeLine(p);
        p->Edit3->clear();
             },
             {YesNoCancel::Yes},
             true,
             false,
             0,
             "客户名称不能为空！"},
            {"a saved document reloaded, unchanged",
             [](EntryPage *p) {
        saveseed::addGoods(QStringLiteral("纯棉布"), QStringLiteral("红"), QStringLiteral("公斤"), 20, 12, 0);
        saveseed::addStock(QStringLiteral("纯棉布"), QStringLiteral("红"), QStringLiteral("公斤"), 100, 0);
        savedseed::saveDocument(QStringLiteral("XS240510000001"), true,
                                {{QStringLiteral("纯棉布"), QStringLiteral("红"), 10, 20}});
        p->BitBtn9Click();
        Keys::Click(p->BitBtn10); // 前一张单据
             },
             {},
             false,
             true,
             1,
             ""},
               {"a saved document reloaded, a line gone",
                [](EntryPage *p) {
        saveseed::addGoods(QStringLiteral("纯棉布"), QStringLiteral("红"), QStringLiteral("公斤"), 20, 12, 0);
        saveseed::addStock(QStringLiteral("纯棉布"), QStringLiteral("红"), QStringLiteral("公斤"), 100, 0);
        savedseed::saveDocument(QStringLiteral("XS240510000001"), true,
                                {{QStringLiteral("纯棉布"), QStringLiteral("红"), 10, 20},
                                 {QStringLiteral("纯棉布"), QStringLiteral("红"), 5, 20}});
        p->BitBtn9Click();
        Keys::Click(p->BitBtn10); // 前一张单据
        saveseed::run(QStringLiteral("delete from x_djmxlsb where iid = (select max(iid) from x_djmxlsb)"));
                },
                {YesNoCancel::Cancel},
                true,
                false,
                1,
                ""},
        };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        ScriptedPrompt prompt;
        LoggedInWindow window(folder);
        ASSERT_TRUE(window.started());
        Global->str_kc = QStringLiteral("N");
        ShowActive(&window.window());
        EntryPage *page = window->TabSheet1;
        c.prepare(page);
        const int linesBefore = folder.scalar(QStringLiteral("select count(*) from x_djmxlsb")).toInt();
        window->selectPage(window->TabSheet2); // closed from another page
        prompt.reset();
        for (YesNoCancel answer : c.answers)
            prompt.answer(answer);

        window->close();
        if (!DemoDM->democnn.isOpen()) // the close let go of the database: read it again
            DemoDM->Reconnect();

        EXPECT_EQ(prompt.questions.contains(QStringLiteral("单据还没有保存，是否保存？")), c.asked);
        EXPECT_EQ(!window->isVisible(), c.closes);
        EXPECT_EQ(folder.scalar(QStringLiteral("select count(*) from x_djhzb")).toInt(), c.savedDocuments);
        EXPECT_EQ(prompt.messages.join(QLatin1Char('|')).toStdString(), c.message);
        // Only a close that happens leaves the close-time copy.
        const QStringList copies = QDir(Global->strautopath).entryList(QDir::Files);
        EXPECT_EQ(!copies.isEmpty(), c.closes);
        if (!c.closes) {
            // The document stays on screen as it was.
            EXPECT_EQ(window->pg1->currentWidget(), static_cast<QWidget *>(page));
            EXPECT_EQ(folder.scalar(QStringLiteral("select count(*) from x_djmxlsb")).toInt(), linesBefore);
        }
    }
}
