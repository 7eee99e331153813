// The login dialog by keyboard, dialogs opening centred, and the staff
// list refill of the main window.
#include "app/tformdl.h"
#include "app/tformmain.h"
#include "data/tglobal.h"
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
    ~HookReset() { setRunModalHook({}); }
};
} // namespace

// A wrong password is selected in its box, so the next try replaces it.
TEST(LoginKeys, WrongPasswordIsSelectedForTheNextTry)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    HookReset reset;
    TFormdl login(folder.session());
    ASSERT_TRUE(login.FormShow());
    QPoint centreSeen;
    setRunModalHook([&](QDialog *d) {
        return ShowAndDrive(d, [&] {
            centreSeen = d->frameGeometry().center();
            ASSERT_EQ(Keys::focus(), login.Edit1); // the last number is offered
            Keys::type("9");
            Keys::press(Qt::Key_Return);
            EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("用户编号或密码不对！")});
            ASSERT_EQ(Keys::focus(), login.Edit1);
            EXPECT_EQ(login.Edit1->selectedText(), "9");
            Keys::type("1");
            EXPECT_EQ(login.Edit1->text(), "1");
            Keys::press(Qt::Key_Return);
        });
    });
    EXPECT_EQ(runModal(&login), QDialog::Accepted);
    EXPECT_TRUE(LoggedIn);
    // Opened in the middle of the screen.
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((centreSeen - middle).manhattanLength(), 4) << centreSeen.x() << "," << centreSeen.y();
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
        {admin, admin},                       // still on the list: kept
        {QStringLiteral("路人"), QString()},  // never on the list: emptied, as ever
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
