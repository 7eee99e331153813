/*
 * Asks for a new opening quantity for one stock row and saves it with SaveOpeningStock. The name,
 * colour and unit boxes are read-only, so the caller fills them before showing the dialog. The
 * hidden roll boxes e1..e8 are passed on as they hold. "保存" copies name, colour, rolls and
 * quantity into an OpeningStock and closes the dialog with accept().
 */
#include "stock/tformgxkc.h"
#include "services/formkit.h"

#include "data/textforms.h"
#include "services/action.h"
#include "services/prompt.h"
#include "stock/stock.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormgxkc::TFormgxkc(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TFormgxkc"));
    setWindowTitle(QStringLiteral("期初库存更新"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto label = [this](const char *name, const QString &caption) {
        auto *l = named(new QLabel(caption, this), name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto edit = [this](const char *name, bool readOnly) {
        auto *e = named(new QLineEdit(this), name);
        e->setReadOnly(readOnly);
        e->setMinimumWidth(200);
        return e;
    };
    Label1 = label("Label1", QStringLiteral("    名称"));
    Edit1 = edit("Edit1", true);
    Label2 = label("Label2", QStringLiteral("颜色"));
    Edit4 = edit("Edit4", true);
    Label3 = label("Label3", QStringLiteral("    单位"));
    Edit2 = edit("Edit2", true);
    Label6 = label("Label6", QStringLiteral("期初库存数量"));
    Edit6 = edit("Edit6", false);
    BitBtn2 = new QPushButton(QStringLiteral("保存"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("返回"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));

    // The array holds the addresses of the eight members, so one loop can create them and name
    // them e1..e8.
    QLineEdit **rolls[8] = {&e1, &e2, &e3, &e4, &e5, &e6, &e7, &e8};
    for (int i = 0; i < 8; ++i) {
        *rolls[i] = new QLineEdit(this);
        (*rolls[i])->setObjectName(QStringLiteral("e%1").arg(i + 1));
        (*rolls[i])->setVisible(false);
        // The roll labels are hidden and, like the roll boxes, never added to a layout.
        rollLabels[i] = new QLabel(QString::number(i + 1), this);
        rollLabels[i]->setVisible(false);
    }

    auto *grid = new QGridLayout;
    int row = 0;
    for (auto [l, e] : {std::pair{Label1, Edit1}, {Label2, Edit4}, {Label3, Edit2}, {Label6, Edit6}}) {
        grid->addWidget(l, row, 0);
        grid->addWidget(e, row, 1);
        ++row;
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter in the quantity box presses "保存".
    EnterPresses(Edit6, BitBtn2);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    Edit6->setFocus();
}

void TFormgxkc::BitBtn2Click()
{
    runAction([this] {
        // The name is checked before the quantity, so with both empty only the name message
        // appears and nothing is saved.
        if (Edit1->text().isEmpty()) {
            showMessage(QStringLiteral("名称不能为空！"));
            return;
        }
        if (Edit6->text().isEmpty()) {
            showMessage(QStringLiteral("期初库存数量不能为空！"));
            return;
        }
        OpeningStock stock;
        stock.name = Edit1->text();
        stock.colour = Edit4->text();
        const QLineEdit *rolls[8] = {e1, e2, e3, e4, e5, e6, e7, e8};
        // Each roll box is converted with StrToFloat and stored in the matching slot of
        // stock.rolls, so rolls[0] comes from e1 and rolls[7] from e8.
        for (int i = 0; i < 8; ++i)
            stock.rolls[i] = StrToFloat(rolls[i]->text());
        stock.quantity = StrToFloat(Edit6->text());
        // The success message and accept() come only after SaveOpeningStock returns.
        SaveOpeningStock(stock);
        showMessage(QStringLiteral("保存成功！"));
        accept();
    });
}

void TFormgxkc::BitBtn3Click()
{
    // "返回" closes the dialog without saving.
    reject();
}
