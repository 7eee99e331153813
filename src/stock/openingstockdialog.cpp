/*
 * Builds the opening-stock dialog and saves what it holds. Before showing it, the page fills the
 * read-only name, colour and unit boxes, the quantity box and the eight hidden roll boxes from its
 * current row. 保存 turns these into an OpeningStock and hands it to SaveOpeningStock. The roll
 * boxes are never shown, so their values go from the page's row back to the table through the
 * dialog without being touched. 保存 stops with a message on an empty name or quantity; a save ends
 * in accept, while 返回 rejects without writing.
 */
#include "stock/openingstockdialog.h"

#include "data/textforms.h"
#include "services/action.h"
#include "services/formkit.h"
#include "services/prompt.h"
#include "stock/stock.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormgxkc::TFormgxkc(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TFormgxkc"));
    setWindowTitle(QStringLiteral("期初库存更新"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    Label1 = NamedLabel(this, "Label1", QStringLiteral("    名称"));
    Edit1 = NamedBox(this, "Edit1", 200);
    Label2 = NamedLabel(this, "Label2", QStringLiteral("颜色"));
    Edit4 = NamedBox(this, "Edit4", 200);
    Label3 = NamedLabel(this, "Label3", QStringLiteral("    单位"));
    Edit2 = NamedBox(this, "Edit2", 200);
    Label6 = NamedLabel(this, "Label6", QStringLiteral("期初库存数量"));
    Edit6 = NamedBox(this, "Edit6", 200);
    for (QLabel *l : {Label1, Label2, Label3, Label6})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLineEdit *e : {Edit1, Edit4, Edit2})
        e->setReadOnly(true);
    BitBtn2 = Named(new QPushButton(QStringLiteral("保存"), this), "BitBtn2");
    BitBtn3 = Named(new QPushButton(QStringLiteral("返回"), this), "BitBtn3");

    // Pointers to the eight members, so one loop can create, name and hide them in order: rolls[i]
    // is e(i+1), named "e(i+1)".
    QLineEdit **rolls[8] = {&e1, &e2, &e3, &e4, &e5, &e6, &e7, &e8};
    for (int i = 0; i < 8; ++i) {
        *rolls[i] = new QLineEdit(this);
        (*rolls[i])->setObjectName(QStringLiteral("e%1").arg(i + 1));
        (*rolls[i])->setVisible(false);
        rollLabels[i] = new QLabel(QString::number(i + 1), this);
        rollLabels[i]->setVisible(false);
    }

    AddDialogButtons(this, GridRows({{Label1, Edit1}, {Label2, Edit4}, {Label3, Edit2}, {Label6, Edit6}}),
                     {BitBtn2, BitBtn3});
    // SetFixedSize keeps the dialog at its layout's size hint, so it cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Enter in the quantity box presses 保存, the same path as a click.
    EnterPresses(Edit6, BitBtn2);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    Edit6->setFocus();
}

void TFormgxkc::BitBtn2Click()
{
    RunAction([this] {
        // Only name and quantity are checked; colour may be empty, since it is part of the row key
        // as stored.
        if (Edit1->text().isEmpty()) {
            ShowMessage(QStringLiteral("名称不能为空！"));
            return;
        }
        if (Edit6->text().isEmpty()) {
            ShowMessage(QStringLiteral("期初库存数量不能为空！"));
            return;
        }
        OpeningStock stock;
        stock.name = Edit1->text();
        stock.colour = Edit4->text();
        // Same order as the constructor, so e1 goes to rolls[0], then to :t1 and zd1, matching the
        // zd1..zd8 the page wrote into e1..e8.
        const QLineEdit *rolls[8] = {e1, e2, e3, e4, e5, e6, e7, e8};
        for (int i = 0; i < 8; ++i)
            stock.rolls[i] = StrToFloat(rolls[i]->text());
        // The quantity is converted as typed; SaveOpeningStock derives the stock value from it.
        stock.quantity = StrToFloat(Edit6->text());
        SaveOpeningStock(stock);
        ShowMessage(QStringLiteral("保存成功！"));
        accept();
    });
}

void TFormgxkc::BitBtn3Click()
{
    reject();
}
