/*
 * Prompts for an upper and a lower stock limit and returns the answer only through its result
 * code. It checks and saves nothing, so the caller reads Edit1 and Edit2 after a kModalOk result.
 */
#include "stock/tformkjts.h"
#include "services/formkit.h"

#include "services/pickerdialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormkjts::TFormkjts(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TFormkjts"));
    setWindowTitle(QStringLiteral("提示"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto make = [this](const char *name, const QString &caption) {
        auto *l = named(new QLabel(caption, this), name);
        return l;
    };
    Label1 = make("Label1", QStringLiteral("库存上限"));
    Label3 = make("Label3", QStringLiteral("(最大值)"));
    Label2 = make("Label2", QStringLiteral("库存下限"));
    Label4 = make("Label4", QStringLiteral("(最低值)"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    // Two rows, each holding a label, a box and a bracketed hint, with the upper limit first.
    auto *grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Label3, 0, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(Label4, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The dialog is pinned to its layout's size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter moves from the upper to the lower limit, then presses "确定".
    EnterChain({Edit1, Edit2}, BitBtn1);
    // done() is used with kModalOk instead of accept(), so the result is the value callers compare
    // against. The title-bar close goes through reject() and gives QDialog::Rejected.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(kModalOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(kModalCancel); });
    // Focus starts in the upper-limit box.
    Edit1->setFocus();
}
