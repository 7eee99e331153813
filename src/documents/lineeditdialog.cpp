/*
 * Builds the line-edit dialog and keeps its boxes in step. The constructor creates the visible
 * boxes, a hidden row of extra line values and the buttons, then wires each box's textChanged to a
 * handler. LoadLine fills the boxes from a work-line row, the handlers recompute the amount,
 * discounted price and line commission from the boxes they depend on, and lineTexts reads
 * everything back as text. 确定 runs the caller's line test before closing; 选择 copies a looked-up
 * goods row into the boxes; 输入明细重量 rewrites the detail weights, roll count and weight.
 */
#include "documents/lineeditdialog.h"
#include "services/formkit.h"

#include "data/datamod.h"
#include "data/errors.h"
#include "data/query.h"
#include "data/textforms.h"
#include "documents/enteredtext.h"
#include "services/pickerdialog.h"
#include "documents/goodspicker.h"
#include "documents/rollweightsdialog.h"
#include "services/action.h"
#include "services/dialogs.h"
#include "services/prompt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Goes through number() and FormatGeneral rather than the stored text, so the hidden numeric boxes
// and the roll count show formatted numbers.
QString numberText(const Query &line, const QString &field)
{
    return FormatGeneral(line.number(field));
}

// Runs one rule of the boxes; a text that does not convert stops the rule
// silently and the box it would have written keeps its text.
template <typename F>
void quietly(F rule)
{
    // Only ConvertError is caught; any other exception leaves the handler. Writes made before the
    // failing conversion stay, so a box already filled with "0" keeps it while the box the rule
    // computes keeps its old text.
    try {
        rule();
    } catch (const ConvertError &) {}
}

} // namespace

TFormxgyh::TFormxgyh(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TFormxgyh"));
    setWindowTitle(QStringLiteral("数据修改"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = BoxLabel(this, "Label1", QStringLiteral("色号"));
    Edit1 = NamedBox(this, "Edit1");
    BitBtn1 = new QPushButton(QStringLiteral("选择"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    Label2 = BoxLabel(this, "Label2", QStringLiteral("商品名称"));
    Edit2 = NamedBox(this, "Edit2");
    Label3 = BoxLabel(this, "Label3", QStringLiteral("单位"));
    Edit3 = NamedBox(this, "Edit3");
    Label4 = BoxLabel(this, "Label4", QStringLiteral("单价"));
    Edit4 = NamedBox(this, "Edit4");
    Label5 = BoxLabel(this, "Label5", QStringLiteral("重量"));
    Edit5 = NamedBox(this, "Edit5");
    Label6 = BoxLabel(this, "Label6", QStringLiteral("金额"));
    Edit6 = NamedBox(this, "Edit6");
    Label7 = BoxLabel(this, "Label7", QStringLiteral("条数"));
    ets = NamedBox(this, "ets");
    Label95 = BoxLabel(this, "Label95", QStringLiteral("明细重量"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // The detail weights change only through LoadLine or 输入明细重量, not by typing.
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFixedHeight(84);
    BitBtn92 = new QPushButton(QStringLiteral("输入明细重量"), this);
    BitBtn92->setObjectName(QStringLiteral("BitBtn92"));
    Label12 = BoxLabel(this, "Label12", QStringLiteral("备注"));
    Edit11 = NamedBox(this, "Edit11");

    Label8 = BoxLabel(this, "Label8", QStringLiteral("剂型"));
    Label9 = BoxLabel(this, "Label9", QStringLiteral("批号"));
    Label11 = BoxLabel(this, "Label11", QStringLiteral("质量"));
    Edit7 = NamedBox(this, "Edit7");
    Edit8 = NamedBox(this, "Edit8");
    Edit9 = NamedBox(this, "Edit9");
    Edit10 = NamedBox(this, "Edit10");
    ComboBox6 = new QComboBox(this);
    ComboBox6->setObjectName(QStringLiteral("ComboBox6"));
    ComboBox6->setEditable(true);
    // NoInsert keeps typed text out of the list, which stays 合格 and 不合格; clearing the edit text
    // means no quality shows until LoadLine sets one.
    ComboBox6->setInsertPolicy(QComboBox::NoInsert);
    ComboBox6->addItems({QStringLiteral("合格"), QStringLiteral("不合格")});
    ComboBox6->setEditText(QString());

    Label75 = BoxLabel(this, "Label75", QStringLiteral("打折"));
    Label76 = BoxLabel(this, "Label76", QStringLiteral("折后单价"));
    Label88 = BoxLabel(this, "Label88", QStringLiteral("单个商品业务员提成金额"));
    Label89 = BoxLabel(this, "Label89", QStringLiteral("业务员所成金额"));
    Edit67 = NamedBox(this, "Edit67");
    Edit68 = NamedBox(this, "Edit68");
    Edit69 = NamedBox(this, "Edit69");
    Edit70 = NamedBox(this, "Edit70");
    // Pointers to the ten members let one loop create e1 to e10 with matching object names and the
    // labels "1" to "10".
    QLineEdit **rolls[] = {&e1, &e2, &e3, &e4, &e5, &e6, &e7, &e8, &e9, &e10};
    for (int i = 0; i < 10; ++i) {
        *rolls[i] = NamedBox(this, QStringLiteral("e%1").arg(i + 1).toLatin1().constData());
        eLabels[i] =
            BoxLabel(this, QStringLiteral("Labele%1").arg(i + 1).toLatin1().constData(), QString::number(i + 1));
    }
    comje = new QPushButton(QStringLiteral("comje"), this);
    comje->setObjectName(QStringLiteral("comje"));

    BitBtn2 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    // With autoDefault off, Enter in a box presses no dialog button; EnterChain below decides
    // where Enter goes.
    for (QPushButton *b : {BitBtn1, BitBtn92, BitBtn2, BitBtn3, comje})
        b->setAutoDefault(false);

    // The boxes the operator does not see (the manufacturer and the other
    // hidden line values, the commissions, the roll weights) keep and give
    // back their values.
    QList<QWidget *> unseen = {Label8,  Label9,  Label11, Edit7,  Edit8,  Edit9,  Edit10, ComboBox6, Label75,
                               Label76, Label88, Label89, Edit67, Edit68, Edit69, Edit70, comje};
    // rollBoxes() reads e1 to e10, so it is only called after the loop above has created them.
    for (int i = 0; i < 10; ++i)
        unseen << rollBoxes()[i] << eLabels[i];
    for (QWidget *w : unseen)
        w->setVisible(false);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    grid->addWidget(Label1, 0, 0);
    auto *colour = new QHBoxLayout;
    colour->addWidget(Edit1, 1);
    colour->addWidget(BitBtn1);
    grid->addLayout(colour, 0, 1);
    grid->addWidget(Label2, 0, 2);
    grid->addWidget(Edit2, 0, 3);
    grid->addWidget(Label3, 0, 4);
    grid->addWidget(Edit3, 0, 5);
    grid->addWidget(Label4, 1, 0);
    grid->addWidget(Edit4, 1, 1);
    grid->addWidget(Label5, 1, 2);
    grid->addWidget(Edit5, 1, 3);
    grid->addWidget(Label6, 1, 4);
    grid->addWidget(Edit6, 1, 5);
    grid->addWidget(Label7, 2, 0);
    grid->addWidget(ets, 2, 1);
    grid->addWidget(Label12, 2, 2);
    grid->addWidget(Edit11, 2, 3, 1, 3);
    grid->addWidget(Label95, 3, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(Memo1, 3, 1, 1, 4);
    grid->addWidget(BitBtn92, 3, 5, Qt::AlignLeft | Qt::AlignTop);
    for (int c : {1, 3, 5})
        grid->setColumnStretch(c, 1);
    // Every hidden widget goes into row 4 with columns cycling 0 to 5, so several share a cell;
    // while hidden they take no room.
    int column = 0;
    for (QWidget *w : unseen)
        grid->addWidget(w, 4, column++ % 6);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // Wide enough for the boxes, as tall as its contents need.
    resize(896, sizeHint().height());

    // Enter walks the boxes the clerk can type into and in the last presses
    // "确定".
    EnterChain({Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, ets, Edit11}, BitBtn2);
    m_goodsEntered = new EnteredText(Edit2);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn92, &QPushButton::clicked, this, [this] { BitBtn92Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { done(kModalCancel); });
    connect(comje, &QPushButton::clicked, this, [this] { comjeClick(); });
    // These handlers also fire on setText from code, not only on typing; LoadLine, BitBtn1Click
    // and BitBtn92Click rely on that for the amount and commissions to follow the boxes they fill.
    connect(Edit4, &QLineEdit::textChanged, this, [this] { Edit4Change(); });
    connect(Edit5, &QLineEdit::textChanged, this, [this] { Edit5Change(); });
    connect(Edit67, &QLineEdit::textChanged, this, [this] { Edit67Change(); });
    connect(Edit69, &QLineEdit::textChanged, this, [this] { Edit69Change(); });
    for (QLineEdit *box : rollBoxes())
        connect(box, &QLineEdit::textChanged, this, [this] { e1Change(); });
}

std::array<QLineEdit *, 10> TFormxgyh::rollBoxes() const
{
    return {e1, e2, e3, e4, e5, e6, e7, e8, e9, e10};
}

// Only colour, name and unit become read-only and the lookup button is hidden; price, weight and
// the rest stay editable.
void TFormxgyh::setSaved(bool saved)
{
    Edit1->setReadOnly(saved);
    Edit2->setReadOnly(saved);
    Edit3->setReadOnly(saved);
    BitBtn1->setVisible(!saved);
}

// The order matters because each setText fires the box's handler: filling price and weight
// recomputes the amount and line commission, and the stored je, written after them, replaces the
// computed amount. Likewise Edit67 computes Edit68 before the stored zkdj overwrites it, and
// Edit69 computes Edit70 before the stored tcje does. Writing a computed box before its inputs
// would leave the recomputed value showing.
void TFormxgyh::LoadLine(const Query &line)
{
    Edit1->setText(line.text(QStringLiteral("xhgg")));
    Edit2->setText(line.text(QStringLiteral("spmc")));
    Edit3->setText(line.text(QStringLiteral("dw")));
    Edit4->setText(line.text(QStringLiteral("dj")));
    Edit5->setText(line.text(QStringLiteral("sl")));
    Edit6->setText(line.text(QStringLiteral("je")));
    for (int i = 0; i < 10; ++i)
        rollBoxes()[i]->setText(line.text(QStringLiteral("zd%1").arg(i + 1)));
    Edit7->setText(line.text(QStringLiteral("sccj")));
    Edit8->setText(line.text(QStringLiteral("jx")));
    Edit9->setText(line.text(QStringLiteral("ph")));
    Edit10->setText(line.text(QStringLiteral("yxrq")));
    ComboBox6->setEditText(line.text(QStringLiteral("zl")));
    Edit11->setText(line.text(QStringLiteral("bz")));
    Edit67->setText(numberText(line, QStringLiteral("zkl")));
    Edit68->setText(numberText(line, QStringLiteral("zkdj")));
    Edit69->setText(numberText(line, QStringLiteral("dgtcje")));
    Edit70->setText(numberText(line, QStringLiteral("tcje")));
    ets->setText(numberText(line, QStringLiteral("ts")));
    Memo1->setPlainText(line.text(QStringLiteral("mx")));
}

// Colour and goods name are trimmed because CheckLineBoxes tests them for emptiness, so a box of
// blanks counts as empty; the numbers stay as typed and convert when the line is written.
LineTexts TFormxgyh::lineTexts() const
{
    LineTexts l;
    l.xhgg = Edit1->text().trimmed();
    l.spmc = Edit2->text().trimmed();
    l.dw = Edit3->text();
    l.dj = Edit4->text();
    l.sl = Edit5->text();
    l.je = Edit6->text();
    l.sccj = Edit7->text();
    l.jx = Edit8->text();
    l.ph = Edit9->text();
    l.yxrq = Edit10->text();
    l.zl = ComboBox6->currentText();
    l.bz = Edit11->text();
    l.zkl = Edit67->text();
    l.zkdj = Edit68->text();
    l.dgtcje = Edit69->text();
    l.tcje = Edit70->text();
    for (int i = 0; i < 10; ++i)
        l.zd[i] = rollBoxes()[i]->text();
    l.ts = ets->text();
    l.mx = Memo1->toPlainText();
    return l;
}

// Price or weight changed: the amount and the line commission follow. Unlike
// the entry page, an emptied price or weight box shows "0" at once.
void TFormxgyh::recomputeAmount()
{
    quietly([this] {
        // Filling an empty box with "0" fires that box's own handler, which reruns the recompute;
        // each nested run refills only boxes still empty, so the nesting ends.
        if (Edit5->text().isEmpty())
            Edit5->setText(QStringLiteral("0"));
        if (Edit4->text().isEmpty())
            Edit4->setText(QStringLiteral("0"));
        // Amount = weight × price rounded to money: weight 12.5 at price 3.2 gives 40.
        Edit6->setText(LineAmountText(StrToFloat(Edit5->text()), StrToFloat(Edit4->text())));
        if (Edit69->text().isEmpty())
            Edit69->setText(QStringLiteral("0"));
        // Line commission = weight × per-unit commission with the same rounding: weight 12.5 at
        // 0.4 gives 5.
        if (!Edit5->text().isEmpty())
            Edit70->setText(LineAmountText(StrToFloat(Edit5->text()), StrToFloat(Edit69->text())));
    });
}

void TFormxgyh::Edit4Change()
{
    recomputeAmount();
}

void TFormxgyh::Edit5Change()
{
    comjeClick();
    recomputeAmount();
}

void TFormxgyh::Edit67Change()
{
    quietly([this] {
        if (Edit4->text().isEmpty())
            Edit4->setText(QStringLiteral("0"));
        if (Edit67->text().isEmpty())
            Edit67->setText(QStringLiteral("1"));
        Edit68->setText(FormatGeneral(StrToFloat(Edit4->text()) * StrToFloat(Edit67->text())));
    });
}

// The commission half of recomputeAmount on its own: a new per-unit commission changes the line
// commission but not the amount.
void TFormxgyh::Edit69Change()
{
    quietly([this] {
        if (Edit69->text().isEmpty())
            Edit69->setText(QStringLiteral("0"));
        if (Edit5->text().isEmpty())
            Edit5->setText(QStringLiteral("0"));
        Edit70->setText(LineAmountText(StrToFloat(Edit5->text()), StrToFloat(Edit69->text())));
    });
}

void TFormxgyh::e1Change()
{
    comjeClick();
}

void TFormxgyh::comjeClick()
{
    // Nothing: the roll weights have no computed box of their own.
}

// With no test set, 确定 closes the dialog without checking the line.
void TFormxgyh::setLineTest(std::function<void(const LineTexts &)> test)
{
    m_lineTest = std::move(test);
}

// Only EntryNotice is caught; any other exception from the test goes on to RunAction. After a
// refusal the weight box gets the focus with its text selected, ready to be retyped.
void TFormxgyh::BitBtn2Click()
{
    RunAction([this] {
        if (m_lineTest) {
            try {
                m_lineTest(lineTexts());
            } catch (const EntryNotice &refusal) {
                ShowMessage(refusal.message());
                Edit5->setFocus();
                Edit5->selectAll();
                Abort();
            }
        }
        // Reached only when no test is set or the test returned without throwing.
        done(kModalOk);
    });
}

// Looks goods up by the name box, a prefix of name, mnemonic or colour. No match closes the query
// and sends the focus to the colour box. Exactly one match is used without a dialog; with more,
// TFormdcspxx shows the same query and the fields are read from its current row once the picker
// closes with OK.
void TFormxgyh::BitBtn1Click()
{
    RunAction([this] {
        Query &q = qdcsp;
        FindGoodsOnFile(q, Edit2->text());
        if (q.isEmpty()) {
            q.close();
            Edit1->setFocus();
            Abort();
        }
        if (q.recordCount() > 1) {
            // Handed qdcsp, the picker shows these rows instead of a query of its own.
            TFormdcspxx picker(this, &q);
            if (RunModal(&picker) != kModalOk) {
                // Cancelled: the name box holds what it held before the search.
                m_goodsEntered->restore();
                return;
            }
        }
        Edit1->setText(q.text(QStringLiteral("xhgg")));
        Edit2->setText(q.text(QStringLiteral("spmc")));
        Edit3->setText(q.text(QStringLiteral("dw")));
        // Setting the price fires Edit4Change, so amount and commission follow the new goods'
        // price.
        Edit4->setText(q.text(QStringLiteral("dj")));
        Edit2->setFocus();
    });
}

// EditDetailWeights starts from the memo's text; an empty result leaves every box as it was.
// Otherwise memo, roll count and weight are replaced, and the new weight's Edit5Change recomputes
// amount and commission.
void TFormxgyh::BitBtn92Click()
{
    RunAction([this] {
        const auto weights = EditDetailWeights(this, Memo1->toPlainText(), true);
        if (!weights)
            return;
        Memo1->setPlainText(weights->mx);
        ets->setText(QString::number(weights->rolls));
        Edit5->setText(FormatGeneral(weights->weight));
    });
}
