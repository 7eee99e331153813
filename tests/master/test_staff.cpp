// The staff group driven as the administrator and as another operator:
// adding, deleting, the password change and the rights dialog.
#include "data/passwords.h"
#include "master/staffgroup.h"
#include "master/passworddialog.h"
#include "master/rightsdialog.h"
#include "services/dbgrid.h"
#include "services/dialogs.h"
#include "support/fixtures.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The administrator's name. The fixture logs in with it, and the super-user test gives the same
// name to another member.
const QString kAdminName = QStringLiteral("管理员");

// Fixture with one extra member, A01 张三, password zs and a single right, beside the administrator
// 001. It logs in as 001 with every right and shows the group as the active window, so focus
// checks work.
class StaffGroupTest : public ::testing::Test {
protected:
    StaffGroupTest()
    {
        folder.addStaff(QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("zs"),
                        QStringLiteral("单据录入保存|"), QStringLiteral("业务员"));
        loginAsAdministrator();
        // Hands the group the fixture's own password dialog, so the hooks below can fill and check
        // that very instance.
        group.setPasswordDialog(&passwordDialog);
        group.show();
        QApplication::setActiveWindow(&group);
        group.refresh();
    }
    // Clears any modal hook a test set, so it cannot reach later tests.
    ~StaffGroupTest() override { SetRunModalHook({}); }

    // Logs in as number 001 with every right under the administrator's name.
    void loginAsAdministrator() { folder.loginAs(QStringLiteral("001"), QStringLiteral("所有|"), kAdminName); }

    // Selects the grid row of a staff number as a click would.
    void select(const QString &py)
    {
        Query &qzg = group.qzg;
        for (int row = 0; row < qzg.recordCount(); ++row)
            if (qzg.textAt(row, qzg.fieldIndex(QStringLiteral("py"))) == py) {
                group.DBGrid7->setCurrentIndex(group.DBGrid7->model()->index(row, 0));
                ASSERT_EQ(qzg.text(QStringLiteral("py")), py);
                return;
            }
        FAIL() << "no staff row " << py.toStdString();
    }

    // A form that passes every check. The password differs from the later lowercase checks only in
    // letter case. The rights are ticked out of their fixed order, so AdministratorAddsAMember can
    // show that the stored order does not follow the ticking order.
    void fillValidNewStaff()
    {
        group.Edit46->setText(QStringLiteral("李四"));
        group.Edit47->setText(QStringLiteral("b02"));
        group.ComboBox3->setEditText(QStringLiteral("经手人"));
        group.Edit48->setText(QStringLiteral("Pw"));
        group.Edit49->setText(QStringLiteral("Pw"));
        group.cqx7->setChecked(true);
        group.cqx2->setChecked(true);
        group.cqx5->setChecked(true);
    }

    // Reads the stored password hash straight from the table through a bound parameter, giving an
    // empty string when no row has the number.
    QString storedHash(const QString &py)
    {
        Query q(&DemoDM->democnn);
        q.add(QStringLiteral("select mm from zgxxb where py= :py"));
        q.setParam(QStringLiteral("py"), py);
        q.open();
        return q.isEmpty() ? QString() : q.text(QStringLiteral("mm"));
    }

    QString rightsOf(const QString &py)
    {
        Query q(&DemoDM->democnn);
        q.add(QStringLiteral("select qxmc from zgxxb where py= :py"));
        q.setParam(QStringLiteral("py"), py);
        q.open();
        return q.isEmpty() ? QString() : q.text(QStringLiteral("qxmc"));
    }

    // Counts every staff row; 2 after the fixture, the administrator and A01.
    int staffCount() { return folder.scalar(QStringLiteral("select count(*) from zgxxb")).toInt(); }

    // Declared before the group, so the folder exists when the group is built from its session;
    // members are constructed in declaration order.
    ProgramFolder folder;
    ScriptedPrompt prompt;
    TFormmmxg passwordDialog;
    StaffGroup group{folder.session()};
};

// ---- the list ---------------------------------------------------------

TEST_F(StaffGroupTest, ListShowsStaffByIidWithoutThePassword)
{
    // Two rows in iid order: the administrator 001, then A01.
    Query &qzg = group.qzg;
    ASSERT_EQ(qzg.recordCount(), 2);
    EXPECT_EQ(qzg.textAt(0, qzg.fieldIndex(QStringLiteral("py"))), QStringLiteral("001"));
    EXPECT_EQ(qzg.textAt(1, qzg.fieldIndex(QStringLiteral("py"))), QStringLiteral("A01"));
    // Neither the query nor any grid column (visible or hidden) holds the hash.
    EXPECT_FALSE(qzg.hasField(QStringLiteral("mm")));
    QStringList fields;
    for (const GridColumn &c : group.DBGrid7->datasetModel()->columns())
        fields << c.field;
    // Four grid columns in this order, none of them the password.
    EXPECT_EQ(fields, (QStringList{QStringLiteral("zgxm"), QStringLiteral("py"), QStringLiteral("bz"),
                                   QStringLiteral("qxmc")}));
    // Every right at once fits its column, uncut.
    RightsTicks every;
    every.fill(true);
    // The text of all rights together, plus 8 pixels, still fits in the rights column.
    EXPECT_GT(group.DBGrid7->columnWidth(3),
              group.DBGrid7->fontMetrics().horizontalAdvance(BuildRightsText(every)) + 8);
    // The type list offers the types on file and shows no text.
    QStringList types;
    for (int i = 0; i < group.ComboBox3->count(); ++i)
        types << group.ComboBox3->itemText(i);
    // The two types on file, with none shown until the operator picks one.
    EXPECT_EQ(types, (QStringList{QStringLiteral("经手人"), QStringLiteral("业务员")}));
    EXPECT_TRUE(group.ComboBox3->currentText().isEmpty());
}

// ---- adding -----------------------------------------------------------

TEST_F(StaffGroupTest, AdministratorAddsAMember)
{
    // Counts staffListChanged, which must fire once per successful add.
    QSignalSpy changed(&group, &StaffGroup::staffListChanged);
    fillValidNewStaff();
    // A type not yet on file; after the save it must be offered in the list.
    group.ComboBox3->setEditText(QStringLiteral("仓管"));
    group.SpeedButton17->click();

    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.last().toStdString();
    Query q(&DemoDM->democnn);
    q.add(QStringLiteral("select * from zgxxb where py='b02'"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.text(QStringLiteral("zgxm")), QStringLiteral("李四"));
    EXPECT_EQ(q.text(QStringLiteral("bz")), QStringLiteral("仓管"));
    // The rights are written in their fixed order, whatever order they were ticked in.
    EXPECT_EQ(q.text(QStringLiteral("qxmc")), QStringLiteral("单据录入保存|应收款|基础数据管理|"));
    EXPECT_NE(q.text(QStringLiteral("mm")), QStringLiteral("Pw"));
    // The stored value is not the typed text, and the lowercase pw still verifies against it, so
    // letter case is ignored.
    EXPECT_TRUE(VerifyPassword(QStringLiteral("pw"), q.text(QStringLiteral("mm"))));

    // After the save the list holds three rows. Every box and right is emptied, and focus returns
    // to the name box for the next member.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(group.qzg.recordCount(), 3);
    EXPECT_GE(group.ComboBox3->findText(QStringLiteral("仓管")), 0);
    for (QLineEdit *e : {group.Edit46, group.Edit47, group.Edit48, group.Edit49})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    EXPECT_TRUE(group.ComboBox3->currentText().isEmpty());
    for (QCheckBox *b : group.rightsBoxes())
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), group.Edit46);
}

// A member entered with the keyboard alone: Enter walks the boxes and the
// offered rights in reading order (Space ticks a right) and presses "保存".
TEST_F(StaffGroupTest, AddedByKeyboard)
{
    // Enter moves from box to box. Down picks the first type on the list.
    group.Edit46->setFocus();
    Keys::Type("Li");
    Keys::Press(Qt::Key_Return);
    ASSERT_EQ(Keys::Focus(), group.Edit47);
    Keys::Type("b02");
    Keys::Press(Qt::Key_Return);
    ASSERT_EQ(Keys::Focus(), group.ComboBox3);
    Keys::Press(Qt::Key_Down); // the first type on the list, 经手人
    Keys::Press(Qt::Key_Return);
    ASSERT_EQ(Keys::Focus(), group.Edit48);
    for (const char *typed : {"Pw", "Pw"}) {
        Keys::Type(typed);
        Keys::Press(Qt::Key_Return);
    }
    // The Enter walk visits cqx1, cqx2, cqx3, cqx5, cqx6 and cqx7 and skips cqx4. Space ticks only
    // cqx2, so the stored rights are that box's text followed by a bar.
    for (QCheckBox *right : {group.cqx1, group.cqx2, group.cqx3, group.cqx5, group.cqx6, group.cqx7}) {
        ASSERT_EQ(Keys::Focus(), right);
        if (right == group.cqx2)
            Keys::Press(Qt::Key_Space);
        Keys::Press(Qt::Key_Return);
    }
    ASSERT_EQ(Keys::Focus(), group.SpeedButton17);
    Keys::Press(Qt::Key_Return);

    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.last().toStdString();
    Query q(&DemoDM->democnn);
    q.add(QStringLiteral("select zgxm, bz, qxmc from zgxxb where py='b02'"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.text(QStringLiteral("zgxm")), QStringLiteral("Li"));
    EXPECT_EQ(q.text(QStringLiteral("bz")), QStringLiteral("经手人"));
    EXPECT_EQ(q.text(QStringLiteral("qxmc")), group.cqx2->text() + QLatin1Char('|'));
    EXPECT_EQ(Keys::Focus(), group.Edit46);
}

// One refusal case: a change that spoils the valid form, the one expected message, and the object
// name of the widget that must get the focus.
struct AddRefusal {
    const char *name;
    std::function<void(StaffGroup &)> change;
    const char *message;
    const char *focus; // object name, or "" when the focus does not move
};

// The cases run in the order the checks are made. Empty boxes move the focus to the box at fault.
// Differing passwords, a duplicate number and no ticked right leave the focus where it was.
TEST_F(StaffGroupTest, AddRefusesEachFailedCheckAndWritesNothing)
{
    const std::vector<AddRefusal> cases =
        {
            {"name", [](StaffGroup &g) { g.Edit46->clear(); }, "员工姓名不能为空！", "Edit46"},
            {"number", [](StaffGroup &g) { g.Edit47->clear(); }, "员工编号不能为空！", "Edit47"},
            {"type", [](StaffGroup &g) { g.ComboBox3->clearEditText(); }, "员工类型不能为空！", "ComboBox3"},
            {"password", [](StaffGroup &g) { g.Edit48->clear(); }, "登录密码不能为空！", "Edit48"},
            {"confirm", [](StaffGroup &g) { g.Edit49->clear(); }, "确认密码不能为空！", "Edit49"},
            {"differ", [](StaffGroup &g) { g.Edit49->setText(QStringLiteral("pw")); },
             "登密码和确认密码不相同，不能保存数据！", ""},
            // the number on file is A01: letter case does not make it another number
            {"duplicate", [](StaffGroup &g) { g.Edit47->setText(QStringLiteral("a01")); }, "员工编号相同，不能保存！",
             ""},
            {"no right",
             [](StaffGroup &g) {
        for (QCheckBox *b : g.rightsBoxes())
            b->setChecked(false);
             },
             "至少要选择一项权限！", ""},
            // the earlier check wins: a duplicate number with no right names the number
            {"duplicate first",
             [](StaffGroup &g) {
        g.Edit47->setText(QStringLiteral("001"));
        for (QCheckBox *b : g.rightsBoxes())
            b->setChecked(false);
             },
             "员工编号相同，不能保存！", ""},
                                  };
    QSignalSpy changed(&group, &StaffGroup::staffListChanged);
    for (const AddRefusal &c : cases) {
        SCOPED_TRACE(c.name);
        prompt.reset();
        fillValidNewStaff();
        c.change(group);
        // Moving the focus off the form first lets the check below tell a refusal that moves the
        // focus from one that leaves it.
        group.SpeedButton3->setFocus(); // somewhere else
        group.SpeedButton17->click();
        // Exactly one message per case, and the staff count stays at the fixture's two.
        EXPECT_EQ(prompt.messages, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(staffCount(), 2);
        const QString focus = QString::fromLatin1(c.focus);
        QWidget *focused = QApplication::focusWidget();
        EXPECT_EQ(focused ? focused->objectName() : QString(),
                  focus.isEmpty() ? QStringLiteral("SpeedButton3") : focus);
        // the typed passwords stay for the operator to correct
        if (QString::fromLatin1(c.name) == QLatin1String("differ")) {
            EXPECT_EQ(group.Edit48->text(), QStringLiteral("Pw"));
        }
    }
    // No refused add signals a change to the staff list.
    EXPECT_EQ(changed.count(), 0);
}

// Names need not be unique; only the number is checked, so a second 张三 is stored.
TEST_F(StaffGroupTest, SameNameTwiceIsAccepted)
{
    fillValidNewStaff();
    group.Edit46->setText(QStringLiteral("张三"));
    group.SpeedButton17->click();
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.last().toStdString();
    EXPECT_EQ(folder.scalar(QStringLiteral("select count(*) from zgxxb where zgxm='张三'")), QStringLiteral("2"));
}

// ---- the administrator test ---------------------------------------------

TEST_F(StaffGroupTest, OnlyTheAdministratorNumberPasses)
{
    // Another member whose name is the administrator number is still refused:
    // the number verified at login decides.
    folder.loginAs(QStringLiteral("A01"), QStringLiteral("所有|"), QStringLiteral("001"));
    // The four staff functions are add, delete, password and rights. Each is refused with the
    // not-001 message before any question or dialog.
    select(QStringLiteral("A01"));
    fillValidNewStaff();
    bool modal = false;
    SetRunModalHook([&](QDialog *) {
        modal = true;
        return int(QDialog::Rejected);
    });
    for (QPushButton *b : {group.SpeedButton17, group.SpeedButton18, group.SpeedButton25, group.SpeedButton3}) {
        prompt.reset();
        b->click();
        EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("您不是001操作员，没有此功能")})
            << b->objectName().toStdString();
        EXPECT_TRUE(prompt.questions.isEmpty());
    }
    EXPECT_FALSE(modal);
    EXPECT_EQ(staffCount(), 2);
}

// ---- deleting ---------------------------------------------------------

TEST_F(StaffGroupTest, DeleteRemovesEveryRowOfTheName)
{
    // A02 shares A01's name, 张三; A03 does not.
    folder.addStaff(QStringLiteral("A02"), QStringLiteral("张三"), QStringLiteral("x"), QStringLiteral("所有|"));
    folder.addStaff(QStringLiteral("A03"), QStringLiteral("王五"), QStringLiteral("x"), QStringLiteral("所有|"));
    group.refresh();
    QSignalSpy changed(&group, &StaffGroup::staffListChanged);
    select(QStringLiteral("A02"));

    // Answering no leaves all four rows. The question names the member by name, not by number.
    prompt.answer(false);
    group.SpeedButton18->click();
    EXPECT_EQ(prompt.questions, QStringList{QStringLiteral("您确定要删除员工姓名为：张三记录吗？")});
    EXPECT_EQ(staffCount(), 4);

    // Answering yes removes both rows named 张三, leaving 001 and A03, reads the list again to two
    // rows and signals the change once.
    prompt.answer(true);
    group.SpeedButton18->click();
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_EQ(folder.scalar(QStringLiteral("select group_concat(py) from zgxxb order by iid")),
              QStringLiteral("001,A03"));
    EXPECT_EQ(group.qzg.recordCount(), 2);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(StaffGroupTest, DeleteNeverTakesTheSuperUser)
{
    // Selecting the super user's row is refused after the question.
    select(QStringLiteral("001"));
    // The question is still asked and answered yes; the refusal follows it.
    prompt.answer(true);
    group.SpeedButton18->click();
    EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("系统超级用户不能删除")});
    EXPECT_EQ(staffCount(), 2);

    // A member carrying the super user's name goes; the super user stays.
    folder.addStaff(QStringLiteral("A09"), kAdminName, QStringLiteral("x"), QStringLiteral("所有|"));
    group.refresh();
    select(QStringLiteral("A09"));
    prompt.reset();
    prompt.answer(true);
    // Deleting by that name takes A09 and leaves the administrator's row, so 001 and A01 remain.
    group.SpeedButton18->click();
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_EQ(folder.scalar(QStringLiteral("select group_concat(py) from zgxxb order by iid")),
              QStringLiteral("001,A01"));
}

TEST_F(StaffGroupTest, StaffFunctionsOnAClosedListDoNothing)
{
    // With the list closed there is no current member: delete, password, rights and the double
    // click show nothing.
    group.qzg.close();
    SetRunModalHook([](QDialog *) {
        ADD_FAILURE() << "no dialog expected";
        return int(QDialog::Rejected);
    });
    group.SpeedButton18->click();
    group.SpeedButton25->click();
    group.SpeedButton3->click();
    group.DBGrid7DblClick();
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_TRUE(prompt.questions.isEmpty());
}

// ---- the password change --------------------------------------------------

TEST_F(StaffGroupTest, PasswordChangeNeedsTheOldPassword)
{
    // Every failed attempt asks the question, shows its one message, keeps the dialog open with
    // its boxes filled and leaves the stored hash unchanged.
    select(QStringLiteral("A01"));
    const QString before = storedHash(QStringLiteral("A01"));

    struct Attempt {
        QString oldPw, newPw, confirm, message;
    };
    const std::vector<Attempt> attempts = {
        {QStringLiteral(""), QStringLiteral("n1"), QStringLiteral("n1"), QStringLiteral("密码录入不全！")},
        {QStringLiteral("zs"), QStringLiteral("n1"), QStringLiteral(""), QStringLiteral("密码录入不全！")},
        {QStringLiteral("zs"), QStringLiteral("n1"), QStringLiteral("n2"), QStringLiteral("密码和确认密码不相同！")},
        {QStringLiteral("wrong"), QStringLiteral("n1"), QStringLiteral("n1"), QStringLiteral("原密码输入不对！")},
        // the administrator must know it too: his own password is no key
        {QStringLiteral("1"), QStringLiteral("n1"), QStringLiteral("n1"), QStringLiteral("原密码输入不对！")},
    };
    for (const Attempt &a : attempts) {
        SCOPED_TRACE(a.message.toStdString());
        prompt.reset();
        prompt.answer(true);
        bool stayedOpen = false;
        SetRunModalHook([&](QDialog *d) {
            EXPECT_EQ(d, &passwordDialog);
            passwordDialog.Edit1->setText(a.oldPw);
            passwordDialog.Edit2->setText(a.newPw);
            passwordDialog.Edit3->setText(a.confirm);
            // The first button tries the change. If the dialog is still open, the second closes it
            // rejected, so the group gets the dialog's result as a modal run would.
            passwordDialog.BitBtn1->click();
            stayedOpen = !passwordDialog.Edit1->text().isEmpty() || !passwordDialog.Edit2->text().isEmpty();
            passwordDialog.BitBtn2->click();
            return passwordDialog.result();
        });
        group.SpeedButton25->click();
        EXPECT_EQ(prompt.questions, QStringList{QStringLiteral("您确定要修改姓名为：张三的密码吗？")});
        EXPECT_EQ(prompt.messages, QStringList{a.message});
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(storedHash(QStringLiteral("A01")), before);
    }

    // The right old password (letter case ignored, as at login) changes it.
    prompt.reset();
    prompt.answer(true);
    SetRunModalHook([&](QDialog *) {
        passwordDialog.Edit1->setText(QStringLiteral("ZS"));
        passwordDialog.Edit2->setText(QStringLiteral("New9"));
        passwordDialog.Edit3->setText(QStringLiteral("New9"));
        passwordDialog.BitBtn1->click();
        return passwordDialog.result();
    });
    group.SpeedButton25->click();
    EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("登录密码修改成功！")});
    const QString after = storedHash(QStringLiteral("A01"));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("New9"), after));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("new9"), after));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("zs"), after));
    // Nobody else's password moved.
    EXPECT_TRUE(VerifyPassword(QStringLiteral("1"), storedHash(QStringLiteral("001"))));
    // The dialog closed and kept nothing of what was typed.
    EXPECT_EQ(passwordDialog.result(), QDialog::Accepted);
    for (QLineEdit *e : {passwordDialog.Edit1, passwordDialog.Edit2, passwordDialog.Edit3})
        EXPECT_TRUE(e->text().isEmpty());
}

// Enter walks the three boxes and then presses "确定".
TEST_F(StaffGroupTest, PasswordChangeByKeyboard)
{
    select(QStringLiteral("A01"));
    prompt.answer(true);
    SetRunModalHook([&](QDialog *d) {
        // Shows the dialog and runs the steps while it is up. The focus starts in the old-password
        // box, and the third Enter presses the confirming button.
        return ShowAndDrive(d, [&] {
            ASSERT_EQ(Keys::Focus(), passwordDialog.Edit1);
            for (const char *typed : {"zs", "New9", "New9"}) {
                Keys::Type(typed);
                Keys::Press(Qt::Key_Return);
            }
        });
    });
    group.SpeedButton25->click();
    EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("登录密码修改成功！")});
    EXPECT_TRUE(VerifyPassword(QStringLiteral("new9"), storedHash(QStringLiteral("A01"))));
}

// Opening the dialog empties boxes left filled from before. The second button hides it with a
// rejected result.
TEST_F(StaffGroupTest, PasswordDialogEmptiesItsBoxesWhenItOpens)
{
    passwordDialog.Edit1->setText(QStringLiteral("left over"));
    passwordDialog.Edit3->setText(QStringLiteral("left over"));
    passwordDialog.show();
    EXPECT_TRUE(passwordDialog.Edit1->text().isEmpty());
    EXPECT_TRUE(passwordDialog.Edit3->text().isEmpty());
    passwordDialog.BitBtn2->click();
    EXPECT_FALSE(passwordDialog.isVisible());
    EXPECT_EQ(passwordDialog.result(), QDialog::Rejected);
}

TEST_F(StaffGroupTest, PasswordBoxesShowStars)
{
    passwordDialog.show();
    for (QLineEdit *e :
         {group.Edit48, group.Edit49, passwordDialog.Edit1, passwordDialog.Edit2, passwordDialog.Edit3}) {
        e->setText(QStringLiteral("Pw1"));
        // Three typed characters show as three stars.
        EXPECT_EQ(e->displayText(), QStringLiteral("***")) << e->objectName().toStdString();
    }
    // When the variable is set, pictures of the group and the dialog are saved for a look by eye.
    if (qEnvironmentVariableIsSet("FABRICDESK_SHOTS")) {
        group.grab().save(QStringLiteral("/tmp/staffgroup.png"));
        passwordDialog.grab().save(QStringLiteral("/tmp/passworddialog.png"));
    }
    passwordDialog.BitBtn2->click();
}

// Answering no to the question ends the change before any dialog or message.
TEST_F(StaffGroupTest, PasswordChangeAnsweredNoShowsNoDialog)
{
    select(QStringLiteral("A01"));
    SetRunModalHook([](QDialog *) {
        ADD_FAILURE() << "no dialog expected";
        return int(QDialog::Rejected);
    });
    prompt.answer(false);
    group.SpeedButton25->click();
    EXPECT_TRUE(prompt.messages.isEmpty());
}

// ---- the rights dialog --------------------------------------------------

TEST_F(StaffGroupTest, RightsDialogRoundTrip)
{
    // The stored rights include 别的, a word no box stands for.
    folder.exec(QStringLiteral("update zgxxb set qxmc='修改删除|审核|应收款|别的|' where py='A01'"));
    group.refresh();
    const qint64 adminIid = folder.scalar(QStringLiteral("select iid from zgxxb where py='001'")).toLongLong();
    // Sets the session's lastRowId to the administrator's iid, so the list read again after a
    // write lands on that row and not on A01, which the later checks use to see where it landed.
    folder.session().lastRowId = adminIid;
    select(QStringLiteral("A01"));

    // What the dialog shows; then 返回 writes nothing.
    RightsTicks shown{};
    SetRunModalHook([&](QDialog *d) {
        auto *dialog = qobject_cast<TFormxgqx *>(d);
        EXPECT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("修改权限"));
        EXPECT_FALSE(dialog->cqx4->isVisibleTo(dialog));
        shown = dialog->ticks();
        dialog->cqx1->setChecked(true);
        dialog->BitBtn2->click();
        return dialog->result();
    });
    group.SpeedButton3->click();
    // The three known words tick their boxes, and the hidden audit box among them is ticked. 别的
    // ticks nothing. Cancelling left the stored rights unchanged despite the tick made in the
    // dialog.
    EXPECT_EQ(shown, (RightsTicks{false, false, true, true, true, false, false}));
    EXPECT_EQ(rightsOf(QStringLiteral("A01")), QStringLiteral("修改删除|审核|应收款|别的|"));

    // 确定 writes the ticked words in their order; the audit tick is read, never written.
    SetRunModalHook([&](QDialog *d) {
        auto *dialog = static_cast<TFormxgqx *>(d);
        dialog->cqx3->setChecked(false);
        dialog->cqx7->setChecked(true);
        dialog->cqx2->setChecked(true);
        dialog->BitBtn1->click();
        return dialog->result();
    });
    group.DBGrid7DblClick();
    EXPECT_TRUE(prompt.messages.isEmpty());
    // Only the ticked words are written, in the fixed order: 修改删除 is gone, and 审核 and 别的 are
    // dropped.
    EXPECT_EQ(rightsOf(QStringLiteral("A01")), QStringLiteral("单据录入保存|应收款|基础数据管理|"));
    // The list is read again and returns to the last clicked row.
    EXPECT_EQ(group.qzg.text(QStringLiteral("qxmc")), QStringLiteral("所有|"));
    EXPECT_EQ(group.qzg.integer(QStringLiteral("iid")), adminIid);

    // With every box cleared the dialog refuses and nothing is written.
    select(QStringLiteral("A01"));
    SetRunModalHook([&](QDialog *d) {
        auto *dialog = static_cast<TFormxgqx *>(d);
        // The dialog now reflects the written rights, with the audit box unticked. Clearing every
        // box and confirming is refused with one message, and the stored rights stay as they were.
        EXPECT_EQ(dialog->ticks(), (RightsTicks{false, true, false, false, true, false, true}));
        dialog->setTicks({});
        dialog->BitBtn1->click();
        return dialog->result();
    });
    group.SpeedButton3->click();
    EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("至少要选择一项权限！")});
    EXPECT_EQ(rightsOf(QStringLiteral("A01")), QStringLiteral("单据录入保存|应收款|基础数据管理|"));
}

TEST_F(StaffGroupTest, DoubleClickOnTheGridOpensTheRightsDialog)
{
    select(QStringLiteral("A01"));
    int opened = 0;
    SetRunModalHook([&](QDialog *d) {
        ++opened;
        EXPECT_NE(qobject_cast<TFormxgqx *>(d), nullptr);
        return int(QDialog::Rejected);
    });
    // A real double click on the cell of row 1, A01, opens the rights dialog exactly once.
    const QRect cell = group.DBGrid7->visualRect(group.DBGrid7->model()->index(1, 0));
    QTest::mouseDClick(group.DBGrid7->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(opened, 1);
}

} // namespace
