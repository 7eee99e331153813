/*
 * Builds the staff group of the master-data page: entry boxes for a new member, the seven rights
 * boxes, four buttons, and a grid over the staff query qzg. Each button handler runs inside
 * RunAction and first calls requireAdministrator, relying on Abort to leave the action. Saving
 * copies the boxes into a NewStaff for AddStaff and moves the focus to the box a refusal names.
 * Delete, password change and rights change act on the grid's current row, so they do nothing
 * until refresh has opened qzg with at least one row. Adding or deleting a member emits
 * staffListChanged.
 */
#include "master/staffgroup.h"

#include "data/session.h"
#include "master/passworddialog.h"
#include "master/rightsdialog.h"
#include "services/action.h"
#include "services/dbgrid.h"
#include "services/dialogs.h"
#include "services/formkit.h"
#include "services/prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

StaffGroup::StaffGroup(Session &session, QWidget *parent)
    : QGroupBox(QStringLiteral("员工表/操作员"), parent), m_session(session)
{
    setObjectName(QStringLiteral("GroupBox9"));

    Label39 = NamedLabel(this, "Label39", QStringLiteral("员工姓名："));
    Label40 = NamedLabel(this, "Label40", QStringLiteral("员工编号："));
    Label41 = NamedLabel(this, "Label41", QStringLiteral("员工类型："));
    Label42 = NamedLabel(this, "Label42", QStringLiteral("登录密码："));
    Label43 = NamedLabel(this, "Label43", QStringLiteral("确认密码："));
    Edit46 = NamedBox(this, "Edit46");
    Edit47 = NamedBox(this, "Edit47");
    ComboBox3 = Named(new QComboBox(this), "ComboBox3");
    ComboBox3->setEditable(true);
    ComboBox3->setInsertPolicy(QComboBox::NoInsert);
    // The empty third item lets the list offer a blank type. NoInsert keeps typed text out of the
    // list, although currentText still returns it. fillStaffTypes later replaces these items with
    // the types on file.
    ComboBox3->addItems({QStringLiteral("经手人"), QStringLiteral("业务员"), QString()});
    ComboBox3->setCurrentIndex(-1);
    Edit48 = NamedBox(this, "Edit48");
    Edit49 = NamedBox(this, "Edit49");
    // The passwords show as "*", one for each typed character.
    for (QLineEdit *e : {Edit48, Edit49}) {
        e->setEchoMode(QLineEdit::Password);
        e->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    }
    for (QWidget *w : std::initializer_list<QWidget *>{Edit46, Edit47, ComboBox3, Edit48, Edit49})
        w->setMinimumWidth(110);

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(6);
    fields->addWidget(Label39, 0, 0);
    fields->addWidget(Edit46, 0, 1);
    fields->addWidget(Label40, 0, 2);
    fields->addWidget(Edit47, 0, 3);
    fields->addWidget(Label41, 1, 0);
    fields->addWidget(ComboBox3, 1, 1);
    fields->addWidget(Label42, 1, 2);
    fields->addWidget(Edit48, 1, 3);
    fields->addWidget(Label43, 2, 2);
    fields->addWidget(Edit49, 2, 3);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    GroupBox30 = Named(new QGroupBox(QStringLiteral("操作员权限范围(设置好退出软件再进入生效)"), this), "GroupBox30");
    const QStringList captions = RightsBoxCaptions();
    // These are pointers to the member pointers, so the loop fills cqx1 .. cqx7 in box order.
    QCheckBox **boxes[kRightsBoxCount] = {&cqx1, &cqx2, &cqx3, &cqx4, &cqx5, &cqx6, &cqx7};
    auto *rights = new QGridLayout(GroupBox30);
    rights->setVerticalSpacing(6);
    // cell counts only the boxes actually placed, so the six visible boxes fill two rows of three.
    // For example, i=4 gets cell 3, which is row 1, column 0.
    int cell = 0;
    for (int i = 0; i < kRightsBoxCount; ++i) {
        auto *box = new QCheckBox(captions[i], GroupBox30);
        box->setObjectName(QStringLiteral("cqx%1").arg(i + 1));
        *boxes[i] = box;
        // cqx4 still exists and is read by rightsBoxes; it is only left out of the layout.
        if (i == 3) { // the audit right is not offered
            box->setVisible(false);
            continue;
        }
        rights->addWidget(box, cell / 3, cell % 3);
        ++cell;
    }

    // Enter presses the button that has the focus.
    SpeedButton17 = NamedButton(this, "SpeedButton17", QStringLiteral("保存"));
    SpeedButton18 = NamedButton(this, "SpeedButton18", QStringLiteral("删除"));
    SpeedButton25 = NamedButton(this, "SpeedButton25", QStringLiteral("密码修改"));
    SpeedButton3 = NamedButton(this, "SpeedButton3", QStringLiteral("权限信息及修改"));
    auto *buttons = new QHBoxLayout;
    AddRow(buttons, {SpeedButton17, SpeedButton18, SpeedButton25, SpeedButton3});

    DBGrid7 = Named(new DBGrid(this), "DBGrid7");
    DBGrid7->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid7->setMinimumHeight(120);
    // The rights column is wide enough for every right at once, so a
    // member's rights are never cut short (the grid scrolls sideways).
    RightsTicks every;
    every.fill(true);
    // The 24 pixels add margin around the text of all six written rights.
    const int rightsWidth = DBGrid7->fontMetrics().horizontalAdvance(BuildRightsText(every)) + 24;
    // No column shows the stored password.
    DBGrid7->setQuery(&qzg, {Column(QStringLiteral("zgxm"), QStringLiteral("姓名"), 90),
                             Column(QStringLiteral("py"), QStringLiteral("编号"), 70),
                             Column(QStringLiteral("bz"), QStringLiteral("类型"), 70),
                             Column(QStringLiteral("qxmc"), QStringLiteral("权限名称"), rightsWidth)});
    DBGrid7->horizontalHeader()->setStretchLastSection(true);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    layout->addLayout(fields);
    layout->addWidget(GroupBox30);
    layout->addLayout(buttons);
    layout->addWidget(DBGrid7, 1);

    // The Enter chain: the boxes and the offered rights (all but the audit
    // right) in reading order, ending on "保存".
    QList<QWidget *> chain = {Edit46, Edit47, ComboBox3, Edit48, Edit49};
    for (QCheckBox *box : rightsBoxes())
        if (box != cqx4)
            chain << box;
    chain << SpeedButton17;
    // Each widget's Enter and Tab both lead to the next one; SpeedButton17 ends the chain and has
    // no successor.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        EnterMovesTo(chain[i], chain[i + 1]);
        setTabOrder(chain[i], chain[i + 1]);
    }

    connect(SpeedButton17, &QPushButton::clicked, this, &StaffGroup::SpeedButton17Click);
    connect(SpeedButton18, &QPushButton::clicked, this, &StaffGroup::SpeedButton18Click);
    connect(SpeedButton25, &QPushButton::clicked, this, &StaffGroup::SpeedButton25Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &StaffGroup::SpeedButton3Click);
    connect(DBGrid7, &DBGrid::rowDoubleClicked, this, [this](int) { DBGrid7DblClick(); });
}

void StaffGroup::requireAdministrator() const
{
    // Every handler calls this before reading anything, so a non-administrator sees only this
    // message.
    if (!m_session.isAdministrator()) {
        ShowMessage(NotAdministratorMessage());
        Abort();
    }
}

void StaffGroup::setPasswordDialog(TFormmmxg *dialog)
{
    m_passwordDialog = dialog;
}

// The dialog is created once, parented to the window, and reused; setPasswordDialog can supply one
// beforehand instead.
TFormmmxg *StaffGroup::passwordDialog()
{
    if (!m_passwordDialog)
        m_passwordDialog = new TFormmmxg(window());
    return m_passwordDialog;
}

// The order matches the rights text, so index i here is tick i in RightsTicks.
std::array<QCheckBox *, kRightsBoxCount> StaffGroup::rightsBoxes() const
{
    return {cqx1, cqx2, cqx3, cqx4, cqx5, cqx6, cqx7};
}

void StaffGroup::fillStaffTypes()
{
    // Clearing removes the fixed items added by the constructor; the last two calls leave both the
    // selection and the edit text empty.
    ComboBox3->clear();
    ComboBox3->addItems(StaffTypes());
    ComboBox3->setCurrentIndex(-1);
    ComboBox3->clearEditText();
}

bool StaffGroup::staffListReady() const
{
    // A current row must exist before zgxm, py or qxmc can be read from qzg.
    return qzg.active() && !qzg.isEmpty();
}

void StaffGroup::refresh()
{
    RunAction([&] {
        OpenStaffList(qzg);
        fillStaffTypes();
    });
}

void StaffGroup::SpeedButton17Click()
{
    RunAction([&] {
        requireAdministrator();
        NewStaff staff;
        staff.name = Edit46->text();
        staff.staffNo = Edit47->text();
        staff.type = ComboBox3->currentText();
        staff.password = Edit48->text();
        staff.confirm = Edit49->text();
        // All seven boxes are copied, including the hidden cqx4.
        const auto boxes = rightsBoxes();
        for (size_t i = 0; i < boxes.size(); ++i)
            staff.rights[i] = boxes[i]->isChecked();
        try {
            AddStaff(staff);
        } catch (const StaffRefusal &refusal) {
            ShowMessage(refusal.message());
            switch (refusal.box()) {
            case StaffBox::Name:
                Edit46->setFocus();
                break;
            case StaffBox::StaffNo:
                Edit47->setFocus();
                break;
            case StaffBox::Type:
                ComboBox3->setFocus();
                break;
            case StaffBox::Password:
                Edit48->setFocus();
                break;
            case StaffBox::Confirm:
                Edit49->setFocus();
                break;
            case StaffBox::None:
                break;
            }
            // The typed values stay in place so the user can correct the box that has the focus.
            Abort();
        }
        // The types are refilled after an add, so a newly typed type joins the list.
        emit staffListChanged();
        fillStaffTypes();

        // After a save, the group resets: rights unticked, list reopened, entry boxes emptied,
        // focus back on the name.
        for (QCheckBox *box : boxes)
            box->setChecked(false);
        OpenStaffList(qzg);
        Edit46->clear();
        Edit47->clear();
        Edit48->clear();
        Edit49->clear();
        ComboBox3->clearEditText();
        Edit46->setFocus();
    });
}

void StaffGroup::SpeedButton18Click()
{
    RunAction([&] {
        requireAdministrator();
        if (!staffListReady())
            Abort();
        // The name is read before asking for confirmation. The delete removes every row with this
        // name except the super user's row.
        const QString name = qzg.text(QStringLiteral("zgxm"));
        if (!AskYesNo(QStringLiteral("您确定要删除员工姓名为：") + name + QStringLiteral("记录吗？")))
            Abort();
        // The super-user test uses the current row's number and comes after the question, so a
        // super user's row is refused only once the user has confirmed.
        if (IsSuperUserNo(qzg.text(QStringLiteral("py")))) {
            ShowMessage(QStringLiteral("系统超级用户不能删除"));
            Abort();
        }
        DeleteStaffByName(name);
        OpenStaffList(qzg);
        emit staffListChanged();
    });
}

void StaffGroup::SpeedButton25Click()
{
    RunAction([&] {
        requireAdministrator();
        if (!staffListReady())
            Abort();
        if (!AskYesNo(QStringLiteral("您确定要修改姓名为：") + qzg.text(QStringLiteral("zgxm"))
                      + QStringLiteral("的密码吗？")))
            Abort();
        TFormmmxg *dialog = passwordDialog();
        // The dialog receives the staff number of the current row, not its name.
        dialog->StaffNo = qzg.text(QStringLiteral("py"));
        RunModal(dialog);
    });
}

void StaffGroup::SpeedButton3Click()
{
    RunAction([&] {
        requireAdministrator();
        if (!staffListReady())
            Abort();
        const QString staffNo = qzg.text(QStringLiteral("py"));
        // A fresh dialog is created on the stack each time and ticked from the stored text, so a
        // stored word that matches no box is dropped.
        TFormxgqx dialog(window());
        dialog.setTicks(RightsTicksFromText(qzg.text(QStringLiteral("qxmc"))));
        // A rejected dialog leaves the stored rights unchanged.
        if (RunModal(&dialog) != QDialog::Accepted)
            Abort();
        try {
            // staffNo was read before the dialog opened and is the number that gets written.
            ChangeRights(staffNo, dialog.ticks());
        } catch (const StaffRefusal &refusal) {
            ShowMessage(refusal.message());
            Abort();
        }
        // The list is reopened so the grid shows the new rights text.
        OpenStaffList(qzg);
        m_session.locateLastRow(qzg);
    });
}

void StaffGroup::DBGrid7DblClick()
{
    // SpeedButton3Click makes its own administrator check, so a double click only adds the row
    // test.
    if (staffListReady())
        SpeedButton3Click();
}
