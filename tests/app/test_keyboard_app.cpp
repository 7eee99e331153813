// The login dialog by keyboard, dialogs opening centred, and the staff
// list refill of the main window.
#include "app/logindialog.h"
#include "app/mainwindow.h"
#include "data/tglobal.h"
#include "analysis/profitpage.h"
#include "documents/detailquerypage.h"
#include "documents/entrypage.h"
#include "master/masterdatapage.h"
#include "master/staff.h"
#include "master/staffgroup.h"
#include "services/dialogs.h"
#include "support/keyboard.h"
#include "support/mainwindow_fixture.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <gtest/gtest.h>

namespace {
struct HookReset {
    ~HookReset() { SetRunModalHook({}); }
};
} // namespace

// A wrong password is selected in its box whenever the box takes the focus
// again, at once after the refusal or clicked again after the operator went
// elsewhere (a click would place the cursor), so the next try replaces it.
TEST(LoginKeys, WrongPasswordIsSelectedForTheNextTry)
{
    for (const bool clickedBack : {false, true}) {
        SCOPED_TRACE(clickedBack ? "clicked back" : "at once");
        ProgramFolder folder;
        ScriptedPrompt prompt;
        HookReset reset;
        TFormdl login(folder.session());
        ASSERT_TRUE(login.FormShow());
        QPoint centreSeen;
        SetRunModalHook([&](QDialog *d) {
            return ShowAndDrive(d, [&] {
                centreSeen = d->frameGeometry().center();
                ASSERT_EQ(Keys::Focus(), login.Edit1); // the last number is offered
                Keys::Type("9");
                Keys::Press(Qt::Key_Return);
                EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("用户编号或密码不对！")});
                if (clickedBack) {
                    Keys::Click(login.ComboBox1);
                    ASSERT_NE(Keys::Focus(), login.Edit1);
                    Keys::Click(login.Edit1, QPoint(4, login.Edit1->height() / 2));
                }
                ASSERT_EQ(Keys::Focus(), login.Edit1);
                EXPECT_EQ(login.Edit1->selectedText(), "9");
                Keys::Type("1");
                EXPECT_EQ(login.Edit1->text(), "1");
                Keys::Press(Qt::Key_Return);
            });
        });
        EXPECT_EQ(RunModal(&login), QDialog::Accepted);
        EXPECT_TRUE(folder.session().loggedIn());
        // Opened in the middle of the screen.
        const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
        EXPECT_LE((centreSeen - middle).manhattanLength(), 4) << centreSeen.x() << "," << centreSeen.y();
    }
}

// Adding a staff member refills the entry page's handler list: the name it
// shows stays when it is still on the list.
TEST(StaffRefill, KeepsTheHandlerShown)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    LoggedInWindow window(folder);
    ASSERT_TRUE(window.started());
    QComboBox *handler = window->TabSheet1->ComboBox2;
    const QString admin = StaffNames().value(0);
    ASSERT_FALSE(admin.isEmpty());
    struct Case {
        QString shown, after;
    };
    const Case cases[] = {
        {admin, admin}, // still on the list: kept
        {QStringLiteral("路人"), QString()}, // never on the list: emptied, as ever
    };
    int added = 0;
    for (const Case &c : cases) {
        handler->setEditText(c.shown);
        folder.addStaff(QStringLiteral("B0%1").arg(++added), QStringLiteral("新员工%1").arg(added),
                        QStringLiteral("pw"), QStringLiteral("单据录入保存|"));
        emit window->TabSheet4->GroupBox9->staffListChanged(); // as after an add
        EXPECT_EQ(handler->currentText(), c.after) << c.shown.toStdString();
        EXPECT_EQ(handler->count(), StaffNames().size());
    }
}

// Down in an emptied staff or salesperson box takes the first name on its
// list, and Down and Up move on from the name a box shows, whatever the
// program last set in it (the boxes were left with the first name as their
// current item, so Down skipped it, and with one name took none).
TEST(ListBoxKeys, ArrowsMoveOnFromTheNameShown)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    folder.addStaff(QStringLiteral("B01"), QStringLiteral("新员工"), QStringLiteral("pw"),
                    QStringLiteral("单据录入保存|"));
    LoggedInWindow window(folder);
    ASSERT_TRUE(window.started());
    ShowActive(&window.window());
    const QStringList names = StaffNames();
    ASSERT_EQ(names.size(), 2);
    window->selectPage(window->TabSheet2); // fills its own salesperson box
    struct Case {
        QComboBox *box;
        QString shown;
        Qt::Key key;
        QString after;
    };
    QComboBox *boxes[] = {window->TabSheet1->ComboBox2, window->TabSheet1->ComboBox4, window->TabSheet2->ComboBox8,
                          window->TabSheet2->ComboBox10, window->TabSheet8->ComboBox11};
    for (QComboBox *box : boxes) {
        const Case cases[] = {
            {box, QString(), Qt::Key_Down, names[0]},
            {box, names[0], Qt::Key_Down, names[1]},
            {box, names[1], Qt::Key_Up, names[0]},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(box->objectName().toStdString() + " showing \"" + c.shown.toStdString() + "\"");
            RevealPage(box);
            box->setEditText(c.shown);
            box->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(Keys::Focus(), box);
            Keys::Press(c.key);
            EXPECT_EQ(box->currentText().toStdString(), c.after.toStdString());
        }
    }
}
