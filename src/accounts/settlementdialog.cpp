/*
 * Records one receipt or payment against a document. The constructor builds the widgets, fills the
 * read-only boxes from the SettlementDocument, draws a settlement number and shows today's date;
 * the operator then gives the manual number, amount, date and summary. "保存" packs the boxes into a
 * SettlementInput and asks SettlementCheck for a refusal; only when there is none does it call
 * RecordSettlement and accept. Each handler runs inside RunAction. The phrase lookup fills qzy
 * through FindPhrases and closes it once a phrase has been taken or passed over.
 */
#include "accounts/settlementdialog.h"

#include "accounts/settlements.h"
#include "accounts/phrasepickerdialog.h"
#include "data/session.h"
#include "data/textforms.h"
#include "services/action.h"
#include "services/clock.h"
#include "services/datepicker.h"
#include "services/dialogs.h"
#include "services/formkit.h"
#include "services/numbers.h"
#include "services/prompt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Title and customize hints without a close hint leave the title bar with no close button, so the
// dialog closes through "保存", "返回" or the dialog's Escape handling.
TFormxzhk::TFormxzhk(QWidget *owner, const Session &session, bool receivable, const SettlementDocument &document)
    : QDialog(owner), m_session(session), m_receivable(receivable)
{
    setObjectName(QStringLiteral("TFormxzhk"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    buildControls();
    // Needs the controls built above, since it writes into the labels and boxes they create.
    showDocument(document);
}

void TFormxzhk::buildControls()
{
    GroupBox1 = Named(new QGroupBox(this), "GroupBox1");
    Label1 = NamedLabel(GroupBox1, "Label1", QStringLiteral("销售单号"));
    Edit1 = NamedBox(GroupBox1, "Edit1", 150);
    Label2 = NamedLabel(GroupBox1, "Label2", QStringLiteral("客户名称"));
    Edit2 = NamedBox(GroupBox1, "Edit2", 150);
    Label12 = NamedLabel(GroupBox1, "Label12", QStringLiteral("本张单销售总额"));
    Edit12 = NamedBox(GroupBox1, "Edit12", 150);
    Label11 = NamedLabel(GroupBox1, "Label11", QStringLiteral("客户联系电话"));
    Edit11 = NamedBox(GroupBox1, "Edit11", 150);
    Label4 = NamedLabel(GroupBox1, "Label4", QStringLiteral("本张单据总欠"));
    Edit4 = NamedBox(GroupBox1, "Edit4", 150);
    Label5 = NamedLabel(GroupBox1, "Label5", QStringLiteral("本张单据已还款"));
    Edit5 = NamedBox(GroupBox1, "Edit5", 150);
    auto *top = new QGridLayout(GroupBox1);
    top->setContentsMargins(8, 8, 8, 8);
    const QList<QPair<QLabel *, QLineEdit *>> shown = {{Label1, Edit1},   {Label2, Edit2}, {Label12, Edit12},
                                                       {Label11, Edit11}, {Label4, Edit4}, {Label5, Edit5}};
    // Pairs run two to a row: i = 3 gives row 1, with the label in column 2 and the box in column
    // 3.
    for (int i = 0; i < shown.size(); ++i) {
        top->addWidget(shown[i].first, i / 2, (i % 2) * 2);
        top->addWidget(shown[i].second, i / 2, (i % 2) * 2 + 1);
    }

    Label3 = NamedLabel(this, "Label3", QStringLiteral("摘要"));
    Edit3 = NamedBox(this, "Edit3", 150);
    Label3->setVisible(false);
    Edit3->setVisible(false);
    Label6 = NamedLabel(this, "Label6", QStringLiteral("自动单号"));
    Edit6 = NamedBox(this, "Edit6", 150);
    Label7 = NamedLabel(this, "Label7", QStringLiteral("手工单号"));
    Edit7 = NamedBox(this, "Edit7", 150);
    Label9 = NamedLabel(this, "Label9", QStringLiteral("还款金额"));
    Edit9 = NamedBox(this, "Edit9", 150);
    Label8 = NamedLabel(this, "Label8", QStringLiteral("    摘要"));
    Edit8 = NamedBox(this, "Edit8", 150);
    // Text longer than 255 characters is cut, whether it is typed or set by the phrase lookup.
    Edit8->setMaxLength(255);
    BitBtn4 = NamedButton(this, "BitBtn4", QStringLiteral("选择"));
    Label10 = NamedLabel(this, "Label10", QStringLiteral("    日期"));
    Edit10 = NamedBox(this, "Edit10", 150);
    BitBtn1 = NamedButton(this, "BitBtn1", QStringLiteral(">>>"));
    BitBtn1->setFixedWidth(40);
    // Beside-the-box buttons are for the mouse; the keyboard stays in the boxes.
    BitBtn4->setFocusPolicy(Qt::NoFocus);
    BitBtn1->setFocusPolicy(Qt::NoFocus);
    for (QLabel *l :
         {Label1, Label2, Label12, Label11, Label4, Label5, Label3, Label6, Label7, Label9, Label8, Label10})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The document's boxes and the drawn number are shown, not typed.
    for (QLineEdit *e : {Edit1, Edit2, Edit12, Edit11, Edit4, Edit5, Edit3, Edit6}) {
        // With no focus these boxes also drop out of the Tab order; the chain set below lists only
        // the editable boxes and the two buttons.
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }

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

    // Enter on either button presses it (the kit's buttons).
    spSkinButton1 = NamedButton(this, "spSkinButton1", QStringLiteral("保存"));
    spSkinButton2 = NamedButton(this, "spSkinButton2", QStringLiteral("返回"));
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

    SetTabChain({Edit7, Edit9, Edit10, Edit8, spSkinButton1, spSkinButton2});
    // Enter moves along the boxes and in the last presses "保存".
    EnterChain({Edit7, Edit9, Edit10, Edit8}, spSkinButton1);
    connect(spSkinButton1, &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connect(spSkinButton2, &QPushButton::clicked, this, [this] { spSkinButton2Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TFormxzhk::showDocument(const SettlementDocument &document)
{
    setWindowTitle(m_receivable ? QStringLiteral("应收管理") : QStringLiteral("应付管理"));
    Label1->setText(m_receivable ? QStringLiteral("销售单号") : QStringLiteral("进货单号"));
    Label2->setText(m_receivable ? QStringLiteral("客户姓名") : QStringLiteral("供应商姓名"));
    // buildControls already gave the sales caption, so only payables change it.
    if (!m_receivable)
        Label12->setText(QStringLiteral("本张单采购总额"));
    Edit1->setText(document.djh);
    Edit2->setText(document.khmc);
    Edit11->setText(document.khdh);
    Edit4->setText(document.wfkje);
    Edit5->setText(document.yfkje);
    Edit12->setText(document.zje);
    // Drawn once when the dialog opens; "保存" saves this shown number however long the dialog stays
    // open.
    Edit6->setText(NextSettlementNo());
    // Shown as text; RecordSettlement converts it back, so an edited date that does not convert
    // stops the save before any write.
    Edit10->setText(DateToText(Today()));
}

void TFormxzhk::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs on each show, after the base class, so typing starts in the manual number box.
    Edit7->setFocus();
}

void TFormxzhk::spSkinButton1Click()
{
    RunAction([this] {
        SettlementInput in;
        in.zddh = Edit6->text();
        in.sddh = Edit7->text();
        in.qkdh = Edit1->text();
        in.zy = Edit8->text();
        in.amount = Edit9->text();
        in.date = Edit10->text();
        in.czy = m_session.userCode();
        in.lxdh = Edit11->text();
        in.khmc = Edit2->text();
        in.receivable = m_receivable;
        // A refusal names the first empty box in the order document number, party, amount; the
        // dialog then stays open with nothing written.
        const QString refusal = SettlementCheck(in);
        if (!refusal.isEmpty()) {
            ShowMessage(refusal);
            return;
        }
        if (Edit4->text().isEmpty())
            Edit4->setText(QStringLiteral("0"));
        if (Edit5->text().isEmpty())
            Edit5->setText(QStringLiteral("0"));
        // accept() follows the write, so an exception from RecordSettlement leaves the dialog open
        // with its boxes as typed.
        RecordSettlement(in);
        ShowMessage(QStringLiteral("数据保存成功！"));
        accept();
    });
}

void TFormxzhk::spSkinButton2Click()
{
    reject();
}

void TFormxzhk::BitBtn4Click()
{
    RunAction([this] {
        FindPhrases(qzy, Edit8->text());
        if (qzy.isEmpty())
            return;
        // One match is taken directly; several go through the picker, which is handed qzy itself
        // to show.
        if (qzy.recordCount() == 1) {
            Edit8->setText(qzy.text(QStringLiteral("zymc")));
        } else {
            TFormdczyxx picker(this, &qzy);
            // The active and non-empty checks cover qzy being closed or emptied while the picker
            // ran.
            if (RunModal(&picker) == kPickYes && qzy.active() && !qzy.isEmpty())
                Edit8->setText(qzy.text(QStringLiteral("zymc")));
        }
        // An empty result returns above with qzy still open on no rows; FindPhrases closes it
        // first on the next lookup.
        qzy.close();
    });
}

void TFormxzhk::BitBtn1Click()
{
    // Hands the box itself to the picker, which puts the chosen date into it.
    RunAction([this] { PickDateInto(this, Edit10); });
}
