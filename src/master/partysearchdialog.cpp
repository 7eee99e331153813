/*
 * Builds the search prompt: three labelled boxes in a 查询条件 group, with 确定 and 取消 below. PartyGroup
 * runs it modally and, when it is accepted, passes the three texts to SearchParties.
 */
#include "master/partysearchdialog.h"

#include "services/formkit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormkhcxts::TFormkhcxts(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormkhcxts"));
    setWindowTitle(QStringLiteral("查询提示"));
    auto *group = new QGroupBox(QStringLiteral("查询条件"), this);
    Edit1 = NamedBox(group, "Edit1");
    Edit2 = NamedBox(group, "Edit2");
    Edit3 = NamedBox(group, "Edit3");
    auto fields = AddLabelledBoxes(group, {{QStringLiteral("输入单位名称"), Edit1},
                                           {QStringLiteral("输入联系电话"), Edit2},
                                           {QStringLiteral("输入业务员"), Edit3}});
    auto *grid = new QGridLayout;
    grid->addWidget(group, 0, 0);
    auto [ok, cancel] = AddOkCancelButtons(this, grid, QStringLiteral("取消"));
    BitBtn1 = ok;
    BitBtn2 = cancel;
    EnterChain(fields, BitBtn1);
    setFixedSize(sizeHint());
    // Focus is asked for before the dialog is shown, so the name box has it when the dialog opens.
    Edit1->setFocus();
}
