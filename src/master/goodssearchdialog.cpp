/*
 * Builds the search dialog: two captioned boxes inside a group, the group handed as content to
 * AddOkCancelButtons, and Enter running through both boxes to OK. The dialog is fixed at its hint
 * size, with focus starting in Edit1.
 */
#include "master/goodssearchdialog.h"

#include "services/formkit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

TFormspxxcx::TFormspxxcx(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormspxxcx"));
    setWindowTitle(QStringLiteral("商品信息查询"));
    auto *group = new QGroupBox(QStringLiteral("查询条件"), this);
    Edit1 = NamedBox(group, "Edit1");
    Edit2 = NamedBox(group, "Edit2");
    auto boxes =
        AddLabelledBoxes(group, {{QStringLiteral("输入商品名称"), Edit1}, {QStringLiteral("输入型号规格"), Edit2}});
    auto *grid = new QGridLayout;
    grid->addWidget(group, 0, 0);
    auto [ok, cancel] = AddOkCancelButtons(this, grid, QStringLiteral("取消"));
    BitBtn1 = ok;
    BitBtn2 = cancel;
    EnterChain(boxes, BitBtn1);
    setFixedSize(sizeHint());
    Edit1->setFocus();
}
