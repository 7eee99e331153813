// The date picker driven as an operator would: through the date box, its
// ">>>" button and the dialog's own controls.
#include "services/datepicker.h"

#include "services/clock.h"
#include "services/dialogs.h"
#include "support/fixtures.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace {

// A page with a from/to pair of date boxes and one other box.
class DatePage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixing the clock makes today 5 January 2024 at 14:20, the date each dialog in this
        // fixture opens on unless a test sets another.
        SetFixedNow(QDateTime(QDate(2024, 1, 5), QTime(14, 20)));
        auto *layout = new QVBoxLayout(&page);
        for (QWidget *w : std::initializer_list<QWidget *>{from, fromButton, to, toButton, other})
            layout->addWidget(w);
        from->setObjectName(QStringLiteral("Edit14"));
        to->setObjectName(QStringLiteral("Edit15"));
        fromButton->setObjectName(QStringLiteral("BitBtn18"));
        toButton->setObjectName(QStringLiteral("BitBtn19"));
        // The third argument names the box that takes the focus after OK, so a pick in the from
        // box moves on to the to box; the to box is attached without one.
        AttachDatePicker(from, fromButton, to);
        AttachDatePicker(to, toButton);
        page.show();
        page.activateWindow();
        // The buttons show and hide with the focus, which only moves inside an active window, so
        // the fixture waits for activation before any test runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        // The hook stands in for the modal run: it counts each opening, shows the dialog, lets the
        // current script work its controls, then returns the result the script left and hides the
        // dialog.
        SetRunModalHook([this](QDialog *dialog) {
            auto *form = qobject_cast<TBrDateForm *>(dialog);
            EXPECT_NE(form, nullptr);
            ++opened;
            dialog->show();
            if (form && script)
                script(form);
            const int result = dialog->result();
            dialog->hide();
            return result;
        });
    }
    void TearDown() override
    {
        // Clears the hook and the fixed clock set in SetUp, so later tests do not inherit them.
        SetRunModalHook({});
        SetFixedNow(QDateTime());
    }

    // Focuses the box and clicks its button.
    void pick(QLineEdit *box, QPushButton *button)
    {
        // A dialog shown by an earlier pick can take the activation, so the page is made active
        // again before clicking.
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_TRUE(box->hasFocus());
        // Clicking the box gives it the focus, and the button must be visible by then, or the
        // click below would not reach it.
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Collects the messages and errors raised while a test runs; tests read them afterwards to
    // check that nothing was reported.
    ScriptedPrompt prompt;
    QWidget page;
    // These widgets are children of page, so they are built as members before SetUp lays them out.
    QLineEdit *from = new QLineEdit(&page);
    QPushButton *fromButton = new QPushButton(QStringLiteral(">>>"), &page);
    QLineEdit *to = new QLineEdit(&page);
    QPushButton *toButton = new QPushButton(QStringLiteral(">>>"), &page);
    QLineEdit *other = new QLineEdit(&page);
    // Run by the hook while the dialog is shown; each test sets it before calling pick.
    std::function<void(TBrDateForm *)> script;
    int opened = 0;
};

QString labels(TBrDateForm *f)
{
    // Joins the three number labels with the three text labels between them, so 5 January 2024
    // reads 2024年1月5日.
    return f->nf->text() + f->Label1->text() + f->yf->text() + f->Label3->text() + f->rq->text() + f->Label5->text();
}

} // namespace

TEST_F(DatePage, OpensOnTodayAndOkWritesTheDateAndMovesTheFocus)
{
    // The box's own date is set only to show that the dialog ignores it and opens on today.
    from->setText(QStringLiteral("2020-07-07"));
    script = [](TBrDateForm *f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("选择日期"));
        EXPECT_EQ(f->selectedDate(), QDate(2024, 1, 5)); // today, not the box
        EXPECT_EQ(labels(f), QStringLiteral("2024年1月5日"));
        EXPECT_TRUE(f->focusWidget() == f->Calendar || f->Calendar->isAncestorOf(f->focusWidget()));
        EXPECT_EQ(f->Calendar->firstDayOfWeek(), Qt::Sunday);
        f->OKBtn->click();
    };
    pick(from, fromButton);
    EXPECT_EQ(opened, 1);
    // OK writes the picked date to the box as yyyy-MM-dd.
    EXPECT_EQ(from->text(), QStringLiteral("2024-01-05"));
    EXPECT_TRUE(to->hasFocus());
    EXPECT_FALSE(fromButton->isVisible());
    EXPECT_TRUE(toButton->isVisible()); // the "to" box has the focus now
}

TEST_F(DatePage, KeyboardPickWithArrowAndEnter)
{
    script = [](TBrDateForm *f) {
        QWidget *view = f->Calendar->findChild<QTableView *>();
        ASSERT_NE(view, nullptr);
        // Right moves the calendar one day on, from 5 to 6 January, and the labels follow; Return
        // then accepts like OK.
        QTest::keyClick(view, Qt::Key_Right);
        EXPECT_EQ(labels(f), QStringLiteral("2024年1月6日"));
        QTest::keyClick(view, Qt::Key_Return);
    };
    pick(to, toButton);
    EXPECT_EQ(to->text(), QStringLiteral("2024-01-06"));
    EXPECT_FALSE(toButton->isVisible());
}

TEST_F(DatePage, CancelEscAndCloseLeaveTheBox)
{
    const std::vector<std::function<void(TBrDateForm *)>> ways = {
        [](TBrDateForm *f) {
        f->NextMonthBtn->click();
        f->cancelBtn->click();
        },
        [](TBrDateForm *f) {
        f->PrevMonthBtn->click();
        QTest::keyClick(f, Qt::Key_Escape);
    },
                                                          [](TBrDateForm *f) {
        QTest::keyClick(f->Calendar->findChild<QTableView *>(), Qt::Key_Escape);
    },
        };
    // Each way leaves the dialog after any month navigation, and the box must keep its text and
    // its focus.
    for (const auto &way : ways) {
        from->setText(QStringLiteral("2023-12-01"));
        script = way;
        pick(from, fromButton);
        EXPECT_EQ(from->text(), QStringLiteral("2023-12-01"));
        EXPECT_FALSE(fromButton->isVisible());
        // The focus is back in the box, the button hidden.
        EXPECT_TRUE(from->hasFocus());
    }
    EXPECT_EQ(opened, 3);
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST_F(DatePage, MonthAndYearButtons)
{
    struct Step {
        QDate today;
        QToolButton *TBrDateForm::*button;
        QDate expected;
    };
    // Month steps keep the day when the target month has it and clamp it to the month's last day
    // otherwise: 31 March 2024 goes back to 29 February, and 31 March 2023 to 28 February; year
    // ends are crossed both ways.
    const std::vector<Step> steps = {
        {QDate(2024, 3, 31), &TBrDateForm::PrevMonthBtn, QDate(2024, 2, 29)},
        {QDate(2023, 3, 31), &TBrDateForm::PrevMonthBtn, QDate(2023, 2, 28)},
        {QDate(2024, 1, 31), &TBrDateForm::NextMonthBtn, QDate(2024, 2, 29)},
        {QDate(2024, 5, 31), &TBrDateForm::NextMonthBtn, QDate(2024, 6, 30)},
        {QDate(2024, 12, 15), &TBrDateForm::NextMonthBtn, QDate(2025, 1, 15)},
        {QDate(2024, 1, 15), &TBrDateForm::PrevMonthBtn, QDate(2023, 12, 15)},
        {QDate(2024, 1, 5), &TBrDateForm::prioryear, QDate(2023, 1, 5)},
        {QDate(2024, 1, 5), &TBrDateForm::nextyear, QDate(2025, 1, 5)},
    };
    for (const Step &s : steps) {
        SetFixedNow(QDateTime(s.today, QTime(8, 0)));
        // Capturing s by reference holds because the script only runs inside pick in the same
        // iteration.
        script = [&](TBrDateForm *f) {
            (f->*s.button)->click();
            EXPECT_EQ(f->selectedDate(), s.expected) << s.today.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(f->rq->text(), QString::number(s.expected.day()));
            f->OKBtn->click();
        };
        pick(to, toButton);
        EXPECT_EQ(to->text(), s.expected.toString(QStringLiteral("yyyy-MM-dd")));
    }
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST_F(DatePage, YearButtonOn29FebruaryKeepsTheDate)
{
    SetFixedNow(QDateTime(QDate(2024, 2, 29), QTime(8, 0)));
    script = [](TBrDateForm *f) {
        // 29 February 2025 does not exist, so the year button reports an error and the selection
        // stays on 29 February 2024.
        f->nextyear->click();
        EXPECT_EQ(f->selectedDate(), QDate(2024, 2, 29));
        f->OKBtn->click();
    };
    pick(from, fromButton);
    EXPECT_EQ(prompt.errors, QStringList{QStringLiteral("Invalid argument to date encode")});
    EXPECT_EQ(from->text(), QStringLiteral("2024-02-29"));
}

TEST_F(DatePage, ButtonShowsOnlyWhileTheBoxHasTheFocus)
{
    // Neither button shows while the focus is elsewhere; pressing no button, the test checks below
    // that none was opened.
    other->setFocus();
    EXPECT_FALSE(fromButton->isVisible());
    EXPECT_FALSE(toButton->isVisible());
    from->setFocus();
    EXPECT_TRUE(fromButton->isVisible());
    // The button never takes the focus: Tab leaves the box and hides it.
    QTest::keyClick(from, Qt::Key_Tab);
    EXPECT_FALSE(fromButton->hasFocus());
    EXPECT_FALSE(from->hasFocus());
    EXPECT_FALSE(fromButton->isVisible());
    // Leaving the box for anything else hides it.
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Backtab);
    other->setFocus();
    EXPECT_FALSE(fromButton->isVisible());
    from->setFocus();
    other->setFocus();
    EXPECT_FALSE(fromButton->isVisible());
    EXPECT_EQ(opened, 0);
}

// Built directly, without the modal hook; a screenshot is saved only when the environment variable
// is set.
TEST(DatePicker, ControlsAsDefined)
{
    SetFixedNow(QDateTime(QDate(2024, 1, 5), QTime(8, 0)));
    TBrDateForm form;
    form.show();
    const QString out = QStringLiteral("/tmp/datepicker.png");
    if (qEnvironmentVariableIsSet("FABRICDESK_SHOTS"))
        form.grab().save(out);
    // OK is the default button, so Return in the dialog accepts.
    EXPECT_TRUE(form.findChild<QPushButton *>(QStringLiteral("OKBtn"))->isDefault());
    EXPECT_EQ(form.cancelBtn->text(), QStringLiteral("关闭&C "));
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    // The form's font is bold; its controls use the same face, not bold.
    EXPECT_TRUE(form.font().bold());
    // Only direct children are checked against the bold form font.
    for (QWidget *w : form.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(w->font().bold()) << w->objectName().toStdString();
    SetFixedNow(QDateTime());
}
