/*
 * Builds the date-range dialog and, on 确定, clears the documents between the two dates through
 * ClearDocuments after one confirmation. The dates start at thirty days ago and today. Each box
 * has a >>> date picker, and Enter moves from the first date to the second and on to 确定.
 */
#include "master/tformqcsj.h"
#include "services/formkit.h"

#include "data/textforms.h"
#include "master/backuprestore.h"
#include "services/action.h"
#include "services/clock.h"
#include "services/datepicker.h"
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
    Label3 = named(new QLabel(QStringLiteral("清除订单记录："), this), "Label3");
    Label1 = named(new QLabel(QStringLiteral("清除日期从"), this), "Label1");
    Edit1 = named(new QLineEdit(this), "Edit1");
    BitBtn3 = named(new QPushButton(QStringLiteral(">>>"), this), "BitBtn3");
    Label2 = named(new QLabel(QStringLiteral("到"), this), "Label2");
    Edit2 = named(new QLineEdit(this), "Edit2");
    BitBtn4 = named(new QPushButton(QStringLiteral(">>>"), this), "BitBtn4");
    BitBtn1 = named(new QPushButton(QStringLiteral("确定"), this), "BitBtn1");
    BitBtn2 = named(new QPushButton(QStringLiteral("取消"), this), "BitBtn2");
    BitBtn3->setFixedWidth(40);
    BitBtn4->setFixedWidth(40);
    AttachDatePicker(Edit1, BitBtn3, Edit2);
    AttachDatePicker(Edit2, BitBtn4, BitBtn1);
    EnterChain({Edit1, Edit2}, BitBtn1);
    // With auto-default off, neither button becomes the dialog's default, so Enter in a date box
    // is left to the chain above instead of pressing 确定.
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
    // FormShow runs from the constructor, so a new dialog opens with its default dates already in
    // the boxes.
    FormShow();
}

void TFormqcsj::FormShow()
{
    // The range starts 30 days before today and ends with today itself.
    Edit1->setText(DateToText(today().addDays(-30)));
    Edit2->setText(DateToText(today()));
    Edit1->setFocus();
}

void TFormqcsj::BitBtn1Click()
{
    runAction([&] {
        // An empty box shows the message and returns without closing the dialog, so the operator
        // can correct the date and press 确定 again.
        if (Edit1->text().isEmpty() || Edit2->text().isEmpty()) {
            showMessage(QStringLiteral("日期不能为空！"));
            return;
        }
        // Both dates convert before the question, so a typing error never
        // follows a Yes.
        const QDate from = StrToDate(Edit1->text());
        const QDate to = StrToDate(Edit2->text());
        // A No also just returns: nothing is cleared and the dialog stays open.
        if (!askYesNo(QStringLiteral("您确定要清除本日期段的数据吗？")))
            return;
        ClearDocuments(from, to);
        showMessage(QStringLiteral("数据清除成功！"));
        // The dialog closes only after the clearing and its message have both run.
        accept();
    });
}

void TFormqcsj::BitBtn2Click()
{
    reject();
}
