/*
 * Builds the password dialog: three masked boxes and 确定 and 返回, with Enter walking the boxes. Each
 * showing clears the boxes and focuses the current password, and every close clears them again
 * through done(). 确定 passes StaffNo and the three texts to ChangePassword. A refusal is shown and
 * keeps the dialog open; a success is announced and accepts the dialog.
 */
#include "master/passworddialog.h"

#include "master/staff.h"
#include "services/action.h"
#include "services/formkit.h"
#include "services/prompt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormmmxg::TFormmmxg(QWidget *parent)
    // No system close button: the dialog closes through its own buttons.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TFormmmxg"));
    setWindowTitle(QStringLiteral("登录密码修改"));
    setModal(true);

    Label1 = NamedLabel(this, "Label1", QStringLiteral("原密码"));
    Label2 = NamedLabel(this, "Label2", QStringLiteral("新密码"));
    Label3 = NamedLabel(this, "Label3", QStringLiteral("确认密码"));
    Edit1 = NamedBox(this, "Edit1", 160);
    Edit2 = NamedBox(this, "Edit2", 160);
    Edit3 = NamedBox(this, "Edit3", 160);
    for (QLineEdit *e : {Edit1, Edit2, Edit3}) {
        e->setEchoMode(QLineEdit::Password);
        e->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }")); // shown as "*"
    }
    BitBtn1 = NamedButton(this, "BitBtn1", QStringLiteral("确定"));
    BitBtn2 = NamedButton(this, "BitBtn2", QStringLiteral("返回"));
    // Enter in the boxes goes along their chain, never to a default button.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Edit3, 2, 1);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormmmxg::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormmmxg::BitBtn2Click);
    // Enter moves from box to box, and in the last box presses "确定".
    EnterChain({Edit1, Edit2, Edit3}, BitBtn1);
}

void TFormmmxg::clearBoxes()
{
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
}

void TFormmmxg::FormShow()
{
    clearBoxes();
    Edit1->setFocus();
}

void TFormmmxg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs each time the dialog is shown, after the base class, since the one dialog is kept for
    // the whole run.
    FormShow();
}

// accept(), reject() and Esc all end in done(), so this one override clears the boxes on every way
// out.
void TFormmmxg::done(int result)
{
    clearBoxes();
    QDialog::done(result);
}

void TFormmmxg::BitBtn1Click()
{
    RunAction([&] {
        try {
            ChangePassword({StaffNo, Edit1->text(), Edit2->text(), Edit3->text()});
        } catch (const StaffRefusal &refusal) {
            ShowMessage(refusal.message());
            Abort();
        }
        ShowMessage(QStringLiteral("登录密码修改成功！"));
        accept();
    });
}

void TFormmmxg::BitBtn2Click()
{
    // reject() goes through done(), which clears the boxes as 确定 does.
    RunAction([&] { reject(); });
}
