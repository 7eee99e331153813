/*
 * A settlement entry dialog built entirely in code. The upper group holds read-only document boxes
 * that the caller fills before showing the dialog: number Edit1, customer Edit2, total Edit12,
 * phone Edit11, owed Edit4, repaid Edit5. Below them are the manual number, amount, date and
 * summary boxes the operator types into, plus a read-only automatic number in Edit6. Saving
 * gathers these boxes, together with CurrentUserCode and ReceivableMode, into a SettlementInput,
 * has SettlementCheck vet it, records it, refreshes the data module's qhkmxcx and accepts. The
 * summary lookup shares the data module's qzy list with the TFormdczyxx picker.
 */
#include "accounts/tformxzhk.h"
#include "services/formkit.h"

#include "accounts/settlements.h"
#include "accounts/summary.h"
#include "accounts/tformdczyxx.h"
#include "data/datamod.h"
#include "services/action.h"
#include "services/datepicker.h"
#include "services/dialogs.h"
#include "services/prompt.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Labels are right-aligned so each one sits against the box to its right in the grid layouts.
QLabel *label(QWidget *parent, const char *name, const QString &caption)
{
    auto *l = named(new QLabel(caption, parent), name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Non-editable boxes are both read-only and NoFocus, so Tab and clicks skip them and the keyboard
// stays among the four typed boxes.
QLineEdit *box(QWidget *parent, const char *name, bool editable)
{
    auto *e = named(new QLineEdit(parent), name);
    e->setReadOnly(!editable);
    if (!editable)
        e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(150);
    return e;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = named(new QPushButton(caption, parent), name);
    // Enter in a box moves along the boxes; it never presses a button unasked.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFormxzhk::TFormxzhk(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TFormxzhk"));
    setWindowTitle(QStringLiteral("还款管理"));
    // The title bar has no close button; the dialog closes through "保存", "返回" or Escape.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);

    GroupBox1 = named(new QGroupBox(this), "GroupBox1");
    Label1 = label(GroupBox1, "Label1", QStringLiteral("销售单号"));
    Edit1 = box(GroupBox1, "Edit1", false);
    Label2 = label(GroupBox1, "Label2", QStringLiteral("客户名称"));
    Edit2 = box(GroupBox1, "Edit2", false);
    Label12 = label(GroupBox1, "Label12", QStringLiteral("本张单销售总额"));
    Edit12 = box(GroupBox1, "Edit12", false);
    Label11 = label(GroupBox1, "Label11", QStringLiteral("客户联系电话"));
    Edit11 = box(GroupBox1, "Edit11", false);
    Label4 = label(GroupBox1, "Label4", QStringLiteral("本张单据总欠"));
    Edit4 = box(GroupBox1, "Edit4", false);
    Label5 = label(GroupBox1, "Label5", QStringLiteral("本张单据已还款"));
    Edit5 = box(GroupBox1, "Edit5", false);
    auto *top = new QGridLayout(GroupBox1);
    top->setContentsMargins(8, 8, 8, 8);
    top->addWidget(Label1, 0, 0);
    top->addWidget(Edit1, 0, 1);
    top->addWidget(Label2, 0, 2);
    top->addWidget(Edit2, 0, 3);
    top->addWidget(Label12, 1, 0);
    top->addWidget(Edit12, 1, 1);
    top->addWidget(Label11, 1, 2);
    top->addWidget(Edit11, 1, 3);
    top->addWidget(Label4, 2, 0);
    top->addWidget(Edit4, 2, 1);
    top->addWidget(Label5, 2, 2);
    top->addWidget(Edit5, 2, 3);

    Label3 = label(this, "Label3", QStringLiteral("摘要"));
    Edit3 = box(this, "Edit3", false);
    // Label3 and Edit3 keep a place in row 3 of the form but are hidden, and saving does not read
    // Edit3.
    Label3->setVisible(false);
    Edit3->setVisible(false);
    Label6 = label(this, "Label6", QStringLiteral("自动单号"));
    Edit6 = box(this, "Edit6", false);
    Label7 = label(this, "Label7", QStringLiteral("手工单号"));
    Edit7 = box(this, "Edit7", true);
    Label9 = label(this, "Label9", QStringLiteral("还款金额"));
    Edit9 = box(this, "Edit9", true);
    Label8 = label(this, "Label8", QStringLiteral("    摘要"));
    Edit8 = box(this, "Edit8", true);
    // The summary box holds at most 255 characters.
    Edit8->setMaxLength(255);
    BitBtn4 = button(this, "BitBtn4", QStringLiteral("选择"));
    Label10 = label(this, "Label10", QStringLiteral("    日期"));
    Edit10 = box(this, "Edit10", true);
    BitBtn1 = button(this, "BitBtn1", QStringLiteral(">>>"));
    BitBtn1->setFixedWidth(40);
    // Beside-the-box buttons are for the mouse; the keyboard stays in the boxes.
    BitBtn4->setFocusPolicy(Qt::NoFocus);
    BitBtn1->setFocusPolicy(Qt::NoFocus);

    auto *form = new QGridLayout;
    form->setContentsMargins(8, 4, 8, 4);
    form->addWidget(Label6, 0, 0);
    form->addWidget(Edit6, 0, 1);
    form->addWidget(Label7, 0, 2);
    form->addWidget(Edit7, 0, 3);
    form->addWidget(Label9, 1, 0);
    form->addWidget(Edit9, 1, 1);
    form->addWidget(Label10, 1, 2);
    form->addWidget(Edit10, 1, 3);
    form->addWidget(BitBtn1, 1, 4);
    form->addWidget(Label8, 2, 0);
    form->addWidget(Edit8, 2, 1, 1, 3);
    form->addWidget(BitBtn4, 2, 4);
    form->addWidget(Label3, 3, 0);
    form->addWidget(Edit3, 3, 1);

    spSkinButton1 = button(this, "spSkinButton1", QStringLiteral("保存"));
    spSkinButton2 = button(this, "spSkinButton2", QStringLiteral("返回"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(spSkinButton1);
    buttons->addSpacing(24);
    buttons->addWidget(spSkinButton2);
    buttons->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(GroupBox1);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    // Tab goes manual number, amount, date, summary, then the two bottom buttons; read-only boxes
    // are not in the chain.
    setTabOrder(Edit7, Edit9);
    setTabOrder(Edit9, Edit10);
    setTabOrder(Edit10, Edit8);
    setTabOrder(Edit8, spSkinButton1);
    setTabOrder(spSkinButton1, spSkinButton2);
    // Enter moves along the boxes and in the last presses "保存"; Enter on a
    // button presses it.
    EnterChain({Edit7, Edit9, Edit10, Edit8}, spSkinButton1);
    // The filter lets Enter press a focused bottom button, because autoDefault is off on every
    // button.
    spSkinButton1->installEventFilter(this);
    spSkinButton2->installEventFilter(this);
    connect(spSkinButton1, &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connect(spSkinButton2, &QPushButton::clicked, this, [this] { spSkinButton2Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TFormxzhk::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each showing starts typing in the manual-number box, the first editable one.
    Edit7->setFocus();
}

bool TFormxzhk::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Only Return or Enter on the two bottom buttons is taken. Returning true stops QDialog's
        // own Enter handling; every other key or widget falls through to the base filter.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (watched == spSkinButton1 || watched == spSkinButton2)) {
            static_cast<QPushButton *>(watched)->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormxzhk::spSkinButton1Click()
{
    runAction([this] {
        // Every field comes from the boxes as typed, with the amount and date still text, so
        // SettlementCheck sees exactly what is on screen; qkdh is the document number the caller
        // put in Edit1.
        SettlementInput in;
        in.zddh = Edit6->text();
        in.sddh = Edit7->text();
        in.qkdh = Edit1->text();
        in.zy = Edit8->text();
        in.amount = Edit9->text();
        in.date = Edit10->text();
        in.czy = CurrentUserCode;
        in.lxdh = Edit11->text();
        in.khmc = Edit2->text();
        in.receivable = ReceivableMode;
        // An empty result means the input passed. Otherwise the text is shown and the dialog stays
        // open with nothing written.
        const QString refusal = SettlementCheck(in);
        if (!refusal.isEmpty()) {
            showMessage(refusal);
            return;
        }
        // After a passed check, empty owed and repaid boxes are shown as 0; neither value is part
        // of the input that gets recorded.
        if (Edit4->text().isEmpty())
            Edit4->setText(QStringLiteral("0"));
        if (Edit5->text().isEmpty())
            Edit5->setText(QStringLiteral("0"));
        // If recording throws, the lines after it never run, so no success message appears and the
        // dialog stays open.
        RecordSettlement(in);
        // The settlement sub-grid shows the new row; a list that cannot be
        // reopened just shows nothing.
        try {
            // The settlement is already stored at this point, so a failed reopen is swallowed and
            // the success message and accept still follow.
            Reopen(DemoDM->qhkmxcx);
        } catch (...) {
        }
        showMessage(QStringLiteral("数据保存成功！"));
        // The Accepted result is what tells the caller a settlement was recorded.
        accept();
    });
}

void TFormxzhk::spSkinButton2Click()
{
    reject();
}

void TFormxzhk::BitBtn4Click()
{
    runAction([this] {
        Query &qzy = DemoDM->qzy;
        // The typed summary text is the search. No match leaves Edit8 unchanged; one match is
        // taken directly without the picker; several matches open the picker over the same qzy,
        // and only a kPickYes with rows still present fills Edit8 from the row the picker left
        // current.
        FindPhrases(qzy, Edit8->text());
        if (qzy.isEmpty())
            return;
        if (qzy.recordCount() == 1) {
            Edit8->setText(qzy.text(QStringLiteral("zymc")));
        } else {
            TFormdczyxx picker(this);
            if (runModal(&picker) == kPickYes && qzy.active() && !qzy.isEmpty())
                Edit8->setText(qzy.text(QStringLiteral("zymc")));
        }
        // After a match is taken or the picker closes, qzy is closed so the next lookup starts
        // from a fresh search.
        qzy.close();
    });
}

void TFormxzhk::BitBtn1Click()
{
    // The picked date is written into Edit10, the same box the save reads.
    runAction([this] { PickDateInto(this, Edit10); });
}
