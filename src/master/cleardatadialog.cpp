/*
 * Builds the 清除数据 dialog with two date boxes, each with a picker button and preset to 30 days ago
 * and today, plus 确定 and 取消. 确定 checks that both boxes are filled and converts them. It then asks
 * for a yes, clears the documents of the range through ClearDocuments, reports success and closes
 * the dialog accepted. 取消 closes it rejected.
 */
#include "master/cleardatadialog.h"

#include "data/textforms.h"
#include "master/backuprestore.h"
#include "services/action.h"
#include "services/clock.h"
#include "services/datepicker.h"
#include "services/formkit.h"
#include "services/prompt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormqcsj::TFormqcsj(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormqcsj"));
    setWindowTitle(QStringLiteral("清除数据"));
    Label3 = NamedLabel(this, "Label3", QStringLiteral("清除订单记录："));
    Label1 = NamedLabel(this, "Label1", QStringLiteral("清除日期从"));
    Edit1 = NamedBox(this, "Edit1");
    BitBtn3 = DateButton(this, "BitBtn3");
    Label2 = NamedLabel(this, "Label2", QStringLiteral("到"));
    Edit2 = NamedBox(this, "Edit2");
    BitBtn4 = DateButton(this, "BitBtn4");
    BitBtn1 = NamedButton(this, "BitBtn1", QStringLiteral("确定"));
    BitBtn2 = NamedButton(this, "BitBtn2", QStringLiteral("取消"));
    AttachDatePicker(Edit1, BitBtn3, Edit2);
    AttachDatePicker(Edit2, BitBtn4, BitBtn1);
    EnterChain({Edit1, Edit2}, BitBtn1);
    // Enter in the boxes goes along their chain, never to a default button.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);

    auto *dates = new QHBoxLayout;
    dates->addWidget(Label1);
    dates->addWidget(Edit1);
    dates->addWidget(BitBtn3);
    dates->addWidget(Label2);
    dates->addWidget(Edit2);
    dates->addWidget(BitBtn4);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label3);
    layout->addLayout(dates);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormqcsj::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormqcsj::BitBtn2Click);
    // The constructor presets the dates itself, so they are in place each time the dialog is
    // built.
    FormShow();
}

void TFormqcsj::FormShow()
{
    // Example: opened on day D, Edit1 holds D minus 30 days and Edit2 holds D.
    Edit1->setText(DateToText(Today().addDays(-30)));
    Edit2->setText(DateToText(Today()));
    Edit1->setFocus();
}

void TFormqcsj::BitBtn1Click()
{
    RunAction([&] {
        // An empty box stops here, before any conversion or question, and nothing is cleared.
        if (Edit1->text().isEmpty() || Edit2->text().isEmpty()) {
            ShowMessage(QStringLiteral("日期不能为空！"));
            return;
        }
        // Both dates convert before the question, so a typing error never
        // follows a Yes.
        const QDate from = StrToDate(Edit1->text());
        const QDate to = StrToDate(Edit2->text());
        if (!AskYesNo(QStringLiteral("您确定要清除本日期段的数据吗？")))
            return;
        ClearDocuments(from, to);
        ShowMessage(QStringLiteral("数据清除成功！"));
        // accept() is reached only after the clearing, so a No, an empty date or an exception
        // inside the action leaves the dialog open.
        accept();
    });
}

void TFormqcsj::BitBtn2Click()
{
    // No data is touched; the dialog just closes rejected.
    reject();
}
