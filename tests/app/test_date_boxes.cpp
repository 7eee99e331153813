// Date boxes on every page and dialog: their ">>>" buttons show and hide
// with the focus without moving anything else, so a click whose press
// moves the focus out of a date box is released where it was pressed.
#include "accounts/payablespage.h"
#include "accounts/receivablespage.h"
#include "accounts/summarylistpane.h"
#include "accounts/summarypage.h"
#include "analysis/profitpage.h"
#include "analysis/salesanalysispage.h"
#include "app/mainwindow.h"
#include "documents/detailquerypage.h"
#include "documents/entrypage.h"
#include "master/cleardatadialog.h"
#include "stock/stocktakingdialog.h"
#include "support/keyboard.h"
#include "support/mainwindow_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

bool isDateButton(const QWidget *w)
{
    const auto *b = qobject_cast<const QPushButton *>(w);
    return b && b->text() == QLatin1String(">>>");
}

// Where every shown control of `root` but the ">>>" buttons is on screen.
QMap<QString, QRect> places(QWidget *root)
{
    QMap<QString, QRect> at;
    for (QWidget *w : root->findChildren<QWidget *>())
        if (w->isVisible() && !w->objectName().isEmpty() && !isDateButton(w))
            at.insert(w->objectName(), QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
    return at;
}

QStringList moved(const QMap<QString, QRect> &before, const QMap<QString, QRect> &after)
{
    QStringList names;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (after.value(it.key()) != it.value())
            names << it.key();
    return names;
}

// The logged-in window at its defined size, shown and active.
class DateBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.started());
        // The window keeps the size given here: the start-up's timer that
        // maximises it half a second later would move every control while
        // the boxes are being measured (on a slow build it fires then).
        window->Timer5->stop();
        window->resize(1223, 692);
        ShowActive(&window.window());
    }
    ProgramFolder folder;
    ScriptedPrompt prompt;
    LoggedInWindow window{folder};
};

} // namespace

TEST_F(DateBoxes, TheButtonsShowAndHideWithoutMovingAnything)
{
    struct Case {
        QWidget *root;
        const char *from;
        const char *to; // empty when the box has no pair
    };
    auto cleanup = std::make_unique<TFormqcsj>(&window.window());
    auto stocktaking = std::make_unique<TFormckpd>(window->session(), &window.window());

    const Case cases[] = {
        {window->TabSheet1, "Edit1", ""},         {window->TabSheet2, "Edit14", "Edit15"},
        {window->TabSheet3, "Edit19", "Edit20"},  {window->TabSheet6, "Edit34", "Edit35"},
        {window->TabSheet8, "Edit55", "Edit56"},  {window->TabSheet11, "Edit60", "Edit61"},
        {window->TabSheet15, "Edit64", "Edit65"}, {cleanup.get(), "Edit1", "Edit2"},
        {stocktaking.get(), "Edit2", "Edit3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.root->objectName().toStdString() + " " + c.from);
        if (c.root->isWindow())
            ShowActive(c.root);
        else
            window->selectPage(c.root);
        auto *from = c.root->findChild<QLineEdit *>(QString::fromLatin1(c.from));
        ASSERT_TRUE(from);
        RevealPage(from);
        // Away from the dates: the focus on the page itself.
        c.root->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        const auto away = places(c.root);
        for (const char *name : {c.from, c.to}) {
            if (!*name)
                continue;
            auto *box = c.root->findChild<QLineEdit *>(QString::fromLatin1(name));
            ASSERT_TRUE(box);
            box->setFocus(Qt::MouseFocusReason);
            QCoreApplication::processEvents();
            EXPECT_EQ(moved(away, places(c.root)).join(QLatin1Char(' ')).toStdString(), "")
                << "moved with the focus in " << name;
        }
        if (c.root->isWindow())
            c.root->hide();
    }
}

// Dates typed into the boxes, then one click on 查询 whose press moves the
// focus out of the last date box: the release at the same point on screen
// runs the query, once, with the typed dates.
TEST_F(DateBoxes, OneClickAfterTypedDatesRunsTheQuery)
{
    struct Case {
        QWidget *page;
        QLineEdit *from, *to;
        QPushButton *query;
    };
    const Case cases[] = {
        {window->TabSheet2, window->TabSheet2->Edit14, window->TabSheet2->Edit15, window->TabSheet2->BitBtn14},
        {window->TabSheet3, window->TabSheet3->listPane->Edit19, window->TabSheet3->listPane->Edit20,
         window->TabSheet3->listPane->BitBtn20},
        {window->TabSheet6, window->TabSheet6->Edit34, window->TabSheet6->Edit35, window->TabSheet6->BitBtn32},
        {window->TabSheet8, window->TabSheet8->Edit55, window->TabSheet8->Edit56, window->TabSheet8->BitBtn47},
        {window->TabSheet11, window->TabSheet11->Edit60, window->TabSheet11->Edit61, window->TabSheet11->BitBtn61},
        {window->TabSheet15, window->TabSheet15->Edit64, window->TabSheet15->Edit65, window->TabSheet15->BitBtn67},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page->objectName().toStdString());
        window->selectPage(c.page);
        RevealPage(c.from);
        for (QLineEdit *box : {c.from, c.to}) {
            Keys::Click(box);
            box->selectAll();
            Keys::Type(box == c.from ? "2024-04-01" : "2024-04-30");
        }
        ASSERT_EQ(Keys::Focus(), c.to);
        QSignalSpy ran(c.query, &QAbstractButton::clicked);
        const QPoint pressedAt = c.query->mapToGlobal(c.query->rect().center());
        QTest::mousePress(c.query, Qt::LeftButton, Qt::NoModifier, c.query->mapFromGlobal(pressedAt));
        QCoreApplication::processEvents(); // the focus left the date box: its button hid
        QTest::mouseRelease(c.query, Qt::LeftButton, Qt::NoModifier, c.query->mapFromGlobal(pressedAt));
        QCoreApplication::processEvents();
        EXPECT_EQ(ran.count(), 1);
        EXPECT_EQ(c.from->text(), "2024-04-01");
        EXPECT_EQ(c.to->text(), "2024-04-30");
    }
}
