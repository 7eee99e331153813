/*
 * Collects stocktaking records one at a time. The operator types the start of a goods name and
 * picks the stock row with TFormdckcxx over DemoDM->qdcsp, which fills name, colour, unit and the
 * book quantity. The operator then types the counted quantity and a remark. "保存" writes the record
 * through AddStocktakingRecord, reruns DemoDM->qpdcx when it holds a search, and clears the boxes
 * so the next item can be counted without closing the dialog.
 */
#include "stock/tformxzpd.h"
#include "services/formkit.h"

#include "data/datamod.h"
#include "data/textforms.h"
#include "services/action.h"
#include "services/dialogs.h"
#include "services/prompt.h"
#include "stock/stocktaking.h"
#include "stock/tformdckcxx.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TFormxzpd::TFormxzpd(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TFormxzpd"));
    setWindowTitle(QStringLiteral("新增盘点记录"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto label = [this](const char *name, const QString &caption) {
        auto *l = named(new QLabel(caption, this), name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto edit = [this](const char *name, bool readOnly) {
        auto *e = named(new QLineEdit(this), name);
        e->setReadOnly(readOnly);
        e->setMinimumWidth(220);
        return e;
    };
    Label1 = label("Label1", QStringLiteral("    名称"));
    Edit1 = edit("Edit1", false);
    BitBtn1 = new QPushButton(QStringLiteral(">>>"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setFixedWidth(34);
    // The ">>>" button takes no focus and is not auto-default, so Tab skips it and Enter does not
    // press it.
    BitBtn1->setFocusPolicy(Qt::NoFocus);
    BitBtn1->setAutoDefault(false);
    Label2 = label("Label2", QStringLiteral("    规格"));
    // Colour, unit and book quantity are read-only, so only the lookup sets them.
    Edit4 = edit("Edit4", true);
    Label3 = label("Label3", QStringLiteral("    单位"));
    Edit2 = edit("Edit2", true);
    Label5 = label("Label5", QStringLiteral("库存数量"));
    Edit5 = edit("Edit5", true);
    Label6 = label("Label6", QStringLiteral("盘点库存后实数量"));
    Edit6 = edit("Edit6", false);
    // The counted quantity takes digits and points only (no minus sign).
    Edit6->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), Edit6));
    Label7 = label("Label7", QStringLiteral("备注说明"));
    Edit7 = edit("Edit7", false);
    // The remark is limited to 255 characters.
    Edit7->setMaxLength(255);
    BitBtn2 = new QPushButton(QStringLiteral("保存"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("返回"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));

    auto *grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(BitBtn1, 0, 2);
    int row = 1;
    for (auto [l, e] : {std::pair{Label2, Edit4}, {Label3, Edit2}, {Label5, Edit5}, {Label6, Edit6}, {Label7, Edit7}}) {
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
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter in the name box looks the item up; the counted quantity and the
    // remark lead to "保存", which Enter in the remark presses.
    Edit1->installEventFilter(this);
    EnterChain({Edit6, Edit7}, BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

bool TFormxzpd::eventFilter(QObject *watched, QEvent *event)
{
    // Only Enter or Return in the name box is taken over; every other key and object goes to
    // QDialog's filter.
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            BitBtn1Click();
            // Returning true consumes the key, so it neither reaches the box nor presses the
            // dialog's default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormxzpd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFormxzpd::clearBoxes()
{
    // All six boxes are cleared, read-only ones included, so no value of the previous item
    // survives.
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
    runAction([this] {
        Query &qdcsp = DemoDM->qdcsp;
        // The typed name gets "%" at the end, so "红" matches names or colours that start with it,
        // and an empty box lists every row.
        OpenStockItems(qdcsp, Edit1->text() + QLatin1Char('%'));
        // With no match, the empty list is closed, the picker never opens, and focus moves to the
        // book-quantity box.
        if (qdcsp.isEmpty()) {
            showMessage(QStringLiteral("没有查询到您需要的数据！"));
            qdcsp.close();
            Edit5->setFocus();
            return;
        }
        TFormdckcxx picker(this);
        // A cancelled pick leaves the boxes as they were.
        if (runModal(&picker) != kModalOk)
            return;
        // The picker left qdcsp on the chosen row, so these fields come from that row.
        Edit1->setText(qdcsp.text(QStringLiteral("spmc")));
        Edit4->setText(qdcsp.text(QStringLiteral("xhgg")));
        Edit2->setText(qdcsp.text(QStringLiteral("dw")));
        // The book quantity is kept as text and read back at save time, so it is the stock when
        // the item was picked, not when it is saved.
        Edit5->setText(FormatGeneral(qdcsp.number(QStringLiteral("sl"))));
        Edit6->setFocus();
    });
}

void TFormxzpd::BitBtn2Click()
{
    runAction([this] {
        // The name is checked first, then the count; either one empty stops the save with a
        // message.
        if (Edit1->text().isEmpty()) {
            showMessage(QStringLiteral("药品名称不能为空！"));
            return;
        }
        if (Edit6->text().isEmpty()) {
            showMessage(QStringLiteral("盘点库存数量不能为空！"));
            return;
        }
        StocktakingRecord record;
        record.name = Edit1->text();
        record.colour = Edit4->text();
        record.unit = Edit2->text();
        record.book = StrToFloat(Edit5->text());
        // For example, book 10 and count 7 give a record with difference −3 and set the row's
        // stock to 7.
        record.counted = StrToFloat(Edit6->text());
        record.remark = Edit7->text();
        AddStocktakingRecord(record);
        // The records dialog below shows the new record under its last search.
        Query &qpdcx = DemoDM->qpdcx;
        // A query is reopened only if it has had a search, and it reruns with that search's own
        // text and dates.
        if (!qpdcx.sql().isEmpty()) {
            qpdcx.close();
            qpdcx.open();
        }
        showMessage(QStringLiteral("新增成功！"));
        // The dialog stays open with cleared boxes for the next item; only "返回" or the title bar
        // closes it.
        clearBoxes();
    });
}

void TFormxzpd::BitBtn3Click()
{
    reject();
}
