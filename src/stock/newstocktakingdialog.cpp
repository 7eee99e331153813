/*
 * Fills the read-only item boxes from a lookup in qdcsp and the stock-item picker, checks the name
 * and the counted quantity, then hands the boxes' values to AddStocktakingRecord as one
 * StocktakingRecord. Each showing and each successful save clears all six boxes and puts the focus
 * back in the name box. The dialog can therefore take one record after another without being
 * reopened.
 */
#include "stock/newstocktakingdialog.h"

#include "data/textforms.h"
#include "services/action.h"
#include "services/dialogs.h"
#include "services/formkit.h"
#include "services/prompt.h"
#include "stock/stocktaking.h"
#include "stock/stockitempicker.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TFormxzpd::TFormxzpd(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TFormxzpd"));
    setWindowTitle(QStringLiteral("新增盘点记录"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    Label1 = NamedLabel(this, "Label1", QStringLiteral("    名称"));
    Edit1 = NamedBox(this, "Edit1", 220);
    BitBtn1 = Named(new QPushButton(QStringLiteral(">>>"), this), "BitBtn1");
    BitBtn1->setFixedWidth(34);
    // The lookup button never takes the focus and is not an auto-default, so a click leaves the
    // focus in the name box and the button never becomes the dialog's default.
    BitBtn1->setFocusPolicy(Qt::NoFocus);
    BitBtn1->setAutoDefault(false);
    Label2 = NamedLabel(this, "Label2", QStringLiteral("    规格"));
    Edit4 = NamedBox(this, "Edit4", 220);
    Label3 = NamedLabel(this, "Label3", QStringLiteral("    单位"));
    Edit2 = NamedBox(this, "Edit2", 220);
    Label5 = NamedLabel(this, "Label5", QStringLiteral("库存数量"));
    Edit5 = NamedBox(this, "Edit5", 220);
    Label6 = NamedLabel(this, "Label6", QStringLiteral("盘点库存后实数量"));
    Edit6 = NamedBox(this, "Edit6", 220);
    // The counted quantity takes digits and points only (no minus sign).
    Edit6->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), Edit6));
    Label7 = NamedLabel(this, "Label7", QStringLiteral("备注说明"));
    Edit7 = NamedBox(this, "Edit7", 220);
    Edit7->setMaxLength(255);
    for (QLabel *l : {Label1, Label2, Label3, Label5, Label6, Label7})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // These three are only ever filled from the picked stock row.
    for (QLineEdit *e : {Edit4, Edit2, Edit5})
        e->setReadOnly(true);
    BitBtn2 = Named(new QPushButton(QStringLiteral("保存"), this), "BitBtn2");
    BitBtn3 = Named(new QPushButton(QStringLiteral("返回"), this), "BitBtn3");

    AddDialogButtons(this,
                     GridRows({{Label1, Edit1, BitBtn1},
                               {Label2, Edit4},
                               {Label3, Edit2},
                               {Label5, Edit5},
                               {Label6, Edit6},
                               {Label7, Edit7}}),
                     {BitBtn2, BitBtn3});
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Enter in the name box looks the item up; the counted quantity and the
    // remark lead to "保存", which Enter in the remark presses.
    EnterRuns(Edit1, [this] { BitBtn1Click(); });
    EnterChain({Edit6, Edit7}, BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

void TFormxzpd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs after the base handler, so every showing, not just the first, starts from empty boxes.
    FormShow();
}

void TFormxzpd::clearBoxes()
{
    for (QLineEdit *box : {Edit1, Edit4, Edit2, Edit5, Edit6, Edit7})
        box->clear();
    Edit1->setFocus();
}

void TFormxzpd::FormShow()
{
    clearBoxes();
}

void TFormxzpd::BitBtn1Click()
{
    RunAction([this] {
        // The name box's text with "%" appended is passed as the pattern; an empty box gives just
        // "%".
        OpenStockItems(qdcsp, Edit1->text() + QLatin1Char('%'));
        // With no rows the query is closed again, so no empty result stays open, and the picker is
        // not shown.
        if (qdcsp.isEmpty()) {
            ShowMessage(QStringLiteral("没有查询到您需要的数据！"));
            qdcsp.close();
            Edit5->setFocus();
            return;
        }
        TFormdckcxx picker(this, &qdcsp);
        // A cancelled picker leaves every box as it was.
        if (RunModal(&picker) != kModalOk)
            return;
        Edit1->setText(qdcsp.text(QStringLiteral("spmc")));
        Edit4->setText(qdcsp.text(QStringLiteral("xhgg")));
        Edit2->setText(qdcsp.text(QStringLiteral("dw")));
        // The book quantity sl is shown through FormatGeneral, and Edit5 is read back with
        // StrToFloat on save.
        Edit5->setText(FormatGeneral(qdcsp.number(QStringLiteral("sl"))));
        Edit6->setFocus();
    });
}

void TFormxzpd::BitBtn2Click()
{
    RunAction([this] {
        // The name is checked before the counted quantity, so when both are empty only the name
        // message appears and nothing is saved.
        if (Edit1->text().isEmpty()) {
            ShowMessage(QStringLiteral("药品名称不能为空！"));
            return;
        }
        if (Edit6->text().isEmpty()) {
            ShowMessage(QStringLiteral("盘点库存数量不能为空！"));
            return;
        }
        StocktakingRecord record;
        record.name = Edit1->text();
        record.colour = Edit4->text();
        record.unit = Edit2->text();
        record.book = StrToFloat(Edit5->text());
        record.counted = StrToFloat(Edit6->text());
        record.remark = Edit7->text();
        AddStocktakingRecord(record);
        // The signal is sent before the success message and before the boxes are cleared.
        emit recordAdded();
        ShowMessage(QStringLiteral("新增成功！"));
        clearBoxes();
    });
}

void TFormxzpd::BitBtn3Click()
{
    reject();
}
