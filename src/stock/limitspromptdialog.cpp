/*
 * Lays out the two limit boxes with their captions in a grid above the two buttons and fixes the
 * dialog to its layout's size. It closes with kModalOk or kModalCancel, according to the button
 * pressed.
 */
#include "stock/limitspromptdialog.h"

#include "services/pickerdialog.h"
#include "services/formkit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormkjts::TFormkjts(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TFormkjts"));
    setWindowTitle(QStringLiteral("提示"));
    // Only a title and a close button, with a fixed-size frame to match the fixed layout set
    // below.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    Label1 = NamedLabel(this, "Label1", QStringLiteral("库存上限"));
    Label3 = NamedLabel(this, "Label3", QStringLiteral("(最大值)"));
    Label2 = NamedLabel(this, "Label2", QStringLiteral("库存下限"));
    Label4 = NamedLabel(this, "Label4", QStringLiteral("(最低值)"));
    Edit1 = NamedBox(this, "Edit1");
    Edit2 = NamedBox(this, "Edit2");
    BitBtn1 = Named(new QPushButton(QStringLiteral("确定"), this), "BitBtn1");
    BitBtn2 = Named(new QPushButton(QStringLiteral("取消"), this), "BitBtn2");

    AddDialogButtons(this, GridRows({{Label1, Edit1, Label3}, {Label2, Edit2, Label4}}), {BitBtn1, BitBtn2});
    // The dialog takes its layout's size and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Enter moves from the upper to the lower limit, then presses "确定".
    EnterChain({Edit1, Edit2}, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(kModalOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(kModalCancel); });
    // The upper limit box takes the focus first, and the Enter chain starts from there.
    Edit1->setFocus();
}
