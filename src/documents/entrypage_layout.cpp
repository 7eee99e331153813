// The controls of the entry page, its header and lines editors, and their
// places.
#include "documents/entrypage.h"
#include "services/weightlist.h"
#include "services/formkit.h"

#include "data/datamod.h"
#include "services/statuspanels.h"
#include "services/datepicker.h"
#include "services/dbgrid.h"
#include "services/numbers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The ">>>" button beside a box: shown only while its box has the focus; it
// keeps its place when hidden so the boxes never move. A mouse button: it
// never takes the focus, so Tab, Shift+Tab and typing stay with the boxes.
QPushButton *moreButton(QWidget *parent, const char *name)
{
    // The button is made before its box is known; boxWithButton or the party row later puts it
    // beside the box it serves.
    auto *b = NamedButton(parent, name, QStringLiteral(">>>"));
    b->setFocusPolicy(Qt::NoFocus);
    // A fixed width means the reserved space is the same whether the button shows or not, so the
    // row keeps one width.
    b->setFixedWidth(34);
    // The size policy is copied, changed and set back, because a change to the copy alone would
    // leave the button's own policy as it was. Without retainSizeWhenHidden a hidden button would
    // give its space to the box, and the box would widen and shrink as the focus moves.
    QSizePolicy policy = b->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    b->setSizePolicy(policy);
    // Hidden at first; nothing in this file shows it again.
    b->setVisible(false);
    return b;
}

// Puts a box and its button in one row with no margins. The box gets stretch 1, so it takes all
// the extra width while the button keeps its fixed width. addWidget reparents both to the new row
// widget w, and w belongs to `parent`.
QWidget *boxWithButton(QWidget *parent, QLineEdit *box, QPushButton *button)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    h->addWidget(box, 1);
    h->addWidget(button);
    return w;
}

// Left and vertically centred, red, and bold only when `bold` is true; both calls in this file
// leave `bold` false.
void redHint(QLabel *l, bool bold = false)
{
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setStyleSheet(bold ? QStringLiteral("color: red; font-weight: bold;") : QStringLiteral("color: red;"));
}

} // namespace

// Builds GroupBox1 under `page` and fills the header pointers of EntryHeaderEditor. Any code that
// reads those pointers must run after this.
void EntryHeaderEditor::buildHeaderGroup(QWidget *page)
{
    GroupBox1 = Named(new QGroupBox(page), "GroupBox1");

    Label1 = BoxLabel(GroupBox1, "Label1", QStringLiteral("填单日期"));
    Edit1 = NamedBox(GroupBox1, "Edit1", 90);
    BitBtn6 = moreButton(GroupBox1, "BitBtn6");
    Label2 = BoxLabel(GroupBox1, "Label2", QStringLiteral("单据号"));
    Edit2 = NamedBox(GroupBox1, "Edit2", 120);
    // The document number is shown as bold text on the group's background: read-only and without a
    // frame, so the operator reads it but cannot type in it.
    Edit2->setReadOnly(true);
    Edit2->setFrame(false);
    Edit2->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; font-weight: bold; }"));
    Label3 = BoxLabel(GroupBox1, "Label3", QStringLiteral("客户名称"));
    Edit3 = NamedBox(GroupBox1, "Edit3", 150);
    BitBtn7 = moreButton(GroupBox1, "BitBtn7");
    // The two grey hint lines are stacked beside the party box by the `hints` layout below, not
    // placed in the grid.
    Label4 = Named(new QLabel(QStringLiteral("(客户有保存的话"), GroupBox1), "Label4");
    Label5 = Named(new QLabel(QStringLiteral("可输拼音助记符)"), GroupBox1), "Label5");
    for (QLabel *hint : {Label4, Label5})
        hint->setStyleSheet(QStringLiteral("color: #505050;"));
    Label6 = BoxLabel(GroupBox1, "Label6", QStringLiteral("    电话"));
    Edit4 = NamedBox(GroupBox1, "Edit4", 110);
    Label7 = BoxLabel(GroupBox1, "Label7", QStringLiteral(" 地址"));
    Edit5 = NamedBox(GroupBox1, "Edit5", 200);
    // The address box takes at most 254 characters.
    Edit5->setMaxLength(254);
    Label17 = BoxLabel(GroupBox1, "Label17", QStringLiteral("经手人"));
    ComboBox2 = NamedListBox(GroupBox1, "ComboBox2", 6);
    Label50 = BoxLabel(GroupBox1, "Label50", QStringLiteral("业务员"));
    ComboBox4 = NamedListBox(GroupBox1, "ComboBox4", 6);
    Label69 = BoxLabel(GroupBox1, "Label69", QStringLiteral("本次收款金额"));
    Edit52 = NamedBox(GroupBox1, "Edit52", 90);
    Label96 = BoxLabel(GroupBox1, "Label96", QStringLiteral("手工单号"));
    Edit75 = NamedBox(GroupBox1, "Edit75", 120);
    Label116 = BoxLabel(GroupBox1, "Label116", QStringLiteral("备注说明"));
    Edit78 = NamedBox(GroupBox1, "Edit78", 160);

    // rrb7 and rrb8 share the parent GroupBox15. Qt's auto-exclusive radio buttons therefore let
    // only one kind be checked at a time.
    GroupBox15 = Named(new QGroupBox(GroupBox1), "GroupBox15");
    rrb7 = Named(new QRadioButton(QStringLiteral("出库单(销售单)"), GroupBox15), "rrb7");
    rrb8 = Named(new QRadioButton(QStringLiteral("入库单"), GroupBox15), "rrb8");
    rrb8->setChecked(true); // the window opens on inbound; the start-up selects outbound
    auto *kinds = new QVBoxLayout(GroupBox15);
    kinds->setContentsMargins(8, 2, 8, 2);
    kinds->setSpacing(2);
    kinds->addWidget(rrb7);
    kinds->addWidget(rrb8);
    GroupBox15->setStyleSheet(QStringLiteral("QRadioButton { font-weight: bold; }"));

    // The return flag Edit57 and its label start hidden. Edit57 is read-only and red when shown.
    Label27 = BoxLabel(GroupBox1, "Label27", QStringLiteral("是否退货"));
    Edit57 = NamedBox(GroupBox1, "Edit57", 40);
    Edit57->setReadOnly(true);
    Edit57->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label27->setVisible(false);
    Edit57->setVisible(false);
    // ComboBox5 offers the three storage choices and starts hidden. Its edit text is set empty
    // after the items are added.
    ComboBox5 = NamedListBox(GroupBox1, "ComboBox5", 6);
    ComboBox5->addItems({QStringLiteral("阴凉"), QStringLiteral("常温"), QStringLiteral("冷冻")});
    ComboBox5->setEditText(QString());
    ComboBox5->setVisible(false);

    Label16 = Named(
        new QLabel(QStringLiteral("提示：输入好内容后直接回车光标自动往后移动，数据录入过一次后自动保存！"), GroupBox1),
        "Label16");
    Label68 = Named(
        new QLabel(QStringLiteral("录入完整张单据后，点“保存整张单据”按钮 (可以不用事先录入好基础数据)"), GroupBox1),
        "Label68");
    redHint(Label16);
    redHint(Label68);

    // Party row: Edit3 takes the stretch, then its ">>>" button BitBtn7, then Label4 over Label5.
    auto *hints = new QVBoxLayout;
    hints->setSpacing(0);
    hints->addWidget(Label4);
    hints->addWidget(Label5);
    auto *party = new QHBoxLayout;
    party->setSpacing(2);
    party->addWidget(Edit3, 1);
    party->addWidget(BitBtn7);
    party->addLayout(hints);

    // Three rows of label/box pairs over eight columns: even columns hold labels, odd columns hold
    // boxes.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(boxWithButton(GroupBox1, Edit1, BitBtn6), 0, 1);
    grid->addWidget(Label2, 0, 2);
    grid->addWidget(Edit2, 0, 3);
    grid->addWidget(Label96, 0, 4);
    grid->addWidget(Edit75, 0, 5);
    grid->addWidget(Label27, 0, 6);
    grid->addWidget(Edit57, 0, 7);
    // Edit57 and ComboBox5 share cell (0, 7); both are hidden here.
    grid->addWidget(ComboBox5, 0, 7);
    grid->addWidget(Label3, 1, 0);
    grid->addLayout(party, 1, 1);
    grid->addWidget(Label6, 1, 2);
    grid->addWidget(Edit4, 1, 3);
    grid->addWidget(Label7, 1, 4);
    // The address spans columns 5 to 7, past the cells that hold the return flag and the note in
    // the other rows.
    grid->addWidget(Edit5, 1, 5, 1, 3);
    grid->addWidget(Label17, 2, 0);
    grid->addWidget(ComboBox2, 2, 1);
    grid->addWidget(Label50, 2, 2);
    grid->addWidget(ComboBox4, 2, 3);
    grid->addWidget(Label69, 2, 4);
    grid->addWidget(Edit52, 2, 5);
    grid->addWidget(Label116, 2, 6);
    grid->addWidget(Edit78, 2, 7);
    // Only the box columns stretch, in the ratio 3:2:2:3 for columns 1, 3, 5 and 7, so the label
    // columns keep their natural width.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 2);
    grid->setColumnStretch(7, 3);

    auto *top = new QHBoxLayout;
    top->addLayout(grid, 1);
    top->addSpacing(8);
    // The kind group sits to the right of the grid at its top, so it does not grow with the grid's
    // height.
    top->addWidget(GroupBox15, 0, Qt::AlignTop);

    auto *hintRow = new QHBoxLayout;
    hintRow->addWidget(Label16);
    hintRow->addSpacing(16);
    hintRow->addWidget(Label68);
    hintRow->addStretch(1);

    auto *layout = new QVBoxLayout(GroupBox1);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(3);
    layout->addLayout(top);
    layout->addLayout(hintRow);

    // Called last, once Edit1, BitBtn6 and Edit3 all exist.
    AttachDatePicker(Edit1, BitBtn6, Edit3);
}

void EntryLinesEditor::buildLineGroup(QWidget *page)
{
    // Builds GroupBox2 under `page` and fills the line pointers of EntryLinesEditor. The group
    // title tells the operator that the goods name takes a pinyin shorthand.
    GroupBox2 = Named(new QGroupBox(QStringLiteral("输入一行商品记录(可输商品名称拼音助记符)"), page), "GroupBox2");

    Label11 = BoxLabel(GroupBox2, "Label11", QStringLiteral("商品名称"));
    Edit7 = NamedBox(GroupBox2, "Edit7", 130);
    BitBtn8 = moreButton(GroupBox2, "BitBtn8");
    Label8 = BoxLabel(GroupBox2, "Label8", QStringLiteral("颜色"));
    Edit6 = NamedBox(GroupBox2, "Edit6", 80);
    Label49 = BoxLabel(GroupBox2, "Label49", QStringLiteral("条数"));
    ets = NamedBox(GroupBox2, "ets", 44);
    Label12 = BoxLabel(GroupBox2, "Label12", QStringLiteral("单位"));
    ComboBox1 = NamedListBox(GroupBox2, "ComboBox1", 6);
    // The unit list is kept at least three characters wide, even with short unit names.
    ComboBox1->setMinimumContentsLength(3);
    Label14 = BoxLabel(GroupBox2, "Label14", QStringLiteral("重量"));
    Edit9 = NamedBox(GroupBox2, "Edit9", 70);
    Label13 = BoxLabel(GroupBox2, "Label13", QStringLiteral("单价"));
    Edit8 = NamedBox(GroupBox2, "Edit8", 70);
    Label15 = BoxLabel(GroupBox2, "Label15", QStringLiteral("金额"));
    Edit10 = NamedBox(GroupBox2, "Edit10", 80);
    Label95 = BoxLabel(GroupBox2, "Label95", QStringLiteral("明细重量"));
    // The detail weights are shown here read-only, with a scroll bar that never hides and a height
    // of 46 pixels. Because Tab changes focus, Tab leaves the memo instead of staying in it.
    Memo1 = Named(new QPlainTextEdit(GroupBox2), "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFixedHeight(46);
    Memo1->setTabChangesFocus(true);
    BitBtn92 = NamedButton(GroupBox2, "BitBtn92", QStringLiteral("输入明细重量"));
    Label62 = BoxLabel(GroupBox2, "Label62", QStringLiteral("备注"));
    Edit38 = NamedBox(GroupBox2, "Edit38", 120);
    BitBtn5 = NamedButton(GroupBox2, "BitBtn5", QStringLiteral("输入完一行确定"));
    BitBtn1 = NamedButton(GroupBox2, "BitBtn1", QStringLiteral("重填一行"));
    BitBtn13 = NamedButton(GroupBox2, "BitBtn13", QStringLiteral("删除一行"));
    BitBtn12 = NamedButton(GroupBox2, "BitBtn12", QStringLiteral("修改一行"));
    BitBtn5->setStyleSheet(QStringLiteral("font-weight: bold;"));

    // The hidden line boxes: never shown, their values go on every new line.
    Label9 = BoxLabel(GroupBox2, "Label9", QStringLiteral("生产厂家"));
    Edit32 = NamedBox(GroupBox2, "Edit32");
    // Unlike the moreButton buttons, BitBtn36 and BitBtn37 are plain buttons. NoFocus keeps them
    // out of the Tab chain, and the hidden list below hides them.
    BitBtn36 = NamedButton(GroupBox2, "BitBtn36", QStringLiteral(">>>"));
    BitBtn36->setFocusPolicy(Qt::NoFocus);
    Label10 = BoxLabel(GroupBox2, "Label10", QStringLiteral("剂型"));
    Edit33 = NamedBox(GroupBox2, "Edit33");
    Edit36 = NamedBox(GroupBox2, "Edit36");
    Label55 = BoxLabel(GroupBox2, "Label55", QStringLiteral("有效日期"));
    Edit37 = NamedBox(GroupBox2, "Edit37");
    BitBtn37 = NamedButton(GroupBox2, "BitBtn37", QStringLiteral(">>>"));
    BitBtn37->setFocusPolicy(Qt::NoFocus);
    ComboBox6 = NamedListBox(GroupBox2, "ComboBox6", 6);
    ComboBox6->addItems({QStringLiteral("合格"), QStringLiteral("不合格")});
    Label75 = BoxLabel(GroupBox2, "Label75", QStringLiteral("打折"));
    Edit67 = NamedBox(GroupBox2, "Edit67");
    Label76 = BoxLabel(GroupBox2, "Label76", QStringLiteral("折后单价"));
    Edit68 = NamedBox(GroupBox2, "Edit68");
    Label88 = BoxLabel(GroupBox2, "Label88", QStringLiteral("单个商品业务员提成金额"));
    Edit69 = NamedBox(GroupBox2, "Edit69");
    Label89 = BoxLabel(GroupBox2, "Label89", QStringLiteral("业务员所得金额"));
    Edit70 = NamedBox(GroupBox2, "Edit70");
    // The ten roll boxes are created through an array of pointers to the members e1..e10, so each
    // assignment lands in its member. Each gets a label named "Labele1" to "Labele10", captioned
    // "1" to "10".
    const char *rollNames[] = {"e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9", "e10"};
    QLineEdit **rolls[] = {&e1, &e2, &e3, &e4, &e5, &e6, &e7, &e8, &e9, &e10};
    for (int i = 0; i < 10; ++i) {
        *rolls[i] = NamedBox(GroupBox2, rollNames[i]);
        eLabels[i] =
            BoxLabel(GroupBox2, QStringLiteral("Labele%1").arg(i + 1).toLatin1().constData(), QString::number(i + 1));
    }
    comje = NamedButton(GroupBox2, "comje", QStringLiteral("comje"));

    // Nineteen named widgets, then the ten roll labels and ten roll boxes: 39 hidden widgets in
    // all.
    QList<QWidget *> hidden = {Label9,  Edit32,   BitBtn36,  Label10, Edit33, Edit36,  Label55,
                               Edit37,  BitBtn37, ComboBox6, Label75, Edit67, Label76, Edit68,
                               Label88, Edit69,   Label89,   Edit70,  comje};
    // rollBoxes() reads e1..e10, so this must come after the loop above has created them; before
    // it, every entry is null.
    for (int i = 0; i < 10; ++i)
        hidden << eLabels[i] << rollBoxes()[i];
    // The hidden widgets still go into a layout row. Since none of them retains its size when
    // hidden, the row takes no space on screen.
    auto *hiddenRow = new QHBoxLayout;
    for (QWidget *w : hidden) {
        w->setVisible(false);
        hiddenRow->addWidget(w);
    }

    // Stretch ratios along the row: name 3, colour 2, count 1, unit 1, weight 2, price 2, amount
    // 2; labels do not stretch.
    auto *row1 = new QHBoxLayout;
    row1->setSpacing(4);
    row1->addWidget(Label11);
    row1->addWidget(boxWithButton(GroupBox2, Edit7, BitBtn8), 3);
    row1->addSpacing(4);
    row1->addWidget(Label8);
    row1->addWidget(Edit6, 2);
    row1->addSpacing(4);
    row1->addWidget(Label49);
    row1->addWidget(ets, 1);
    row1->addSpacing(4);
    row1->addWidget(Label12);
    row1->addWidget(ComboBox1, 1);
    row1->addSpacing(4);
    row1->addWidget(Label14);
    row1->addWidget(Edit9, 2);
    row1->addSpacing(4);
    row1->addWidget(Label13);
    row1->addWidget(Edit8, 2);
    row1->addSpacing(4);
    row1->addWidget(Label15);
    row1->addWidget(Edit10, 2);

    // Everything beside the memo is aligned to the top, so labels and buttons line up with the
    // memo's first line instead of its 46-pixel middle.
    auto *row2 = new QHBoxLayout;
    row2->setSpacing(4);
    row2->addWidget(Label95, 0, Qt::AlignTop);
    row2->addWidget(Memo1, 4);
    row2->addWidget(BitBtn92, 0, Qt::AlignTop);
    row2->addSpacing(8);
    row2->addWidget(Label62, 0, Qt::AlignTop);
    row2->addWidget(Edit38, 3, Qt::AlignTop);
    row2->addSpacing(8);
    for (QPushButton *b : {BitBtn5, BitBtn1, BitBtn13, BitBtn12})
        row2->addWidget(b, 0, Qt::AlignTop);

    // The entry rows come first, then the hidden row last.
    auto *layout = new QVBoxLayout(GroupBox2);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(4);
    layout->addLayout(row1);
    layout->addLayout(row2);
    layout->addLayout(hiddenRow);

    // Must follow the creation of ComboBox6, the third widget it is given.
    AttachDatePicker(Edit37, BitBtn37, ComboBox6);
}

// Builds GroupBox3: the work-line grid on the left and a fixed 150-pixel column on the right. The
// column holds the buttons, the weights of the clicked line and the hidden rights memo.
void EntryPage::buildGridGroup()
{
    GroupBox3 = Named(new QGroupBox(QStringLiteral("双击下面网格的一行记录可以修改"), this), "GroupBox3");
    DBGrid1 = Named(new DBGrid(GroupBox3), "DBGrid1");
    // Grid cells are never edited in place; a line is changed through the line editor, reached by
    // a double-click on its row.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Panel1 = Named(new QWidget(GroupBox3), "Panel1");
    BitBtn3 = NamedButton(Panel1, "BitBtn3", QStringLiteral("打印预览"));
    BitBtn9 = NamedButton(Panel1, "BitBtn9", QStringLiteral("新增一张单据"));
    BitBtn2 = NamedButton(Panel1, "BitBtn2", QStringLiteral("保存整张单据"));
    BitBtn4 = NamedButton(Panel1, "BitBtn4", QStringLiteral("删除整张单据"));
    BitBtn10 = NamedButton(Panel1, "BitBtn10", QStringLiteral("前一张单据"));
    BitBtn11 = NamedButton(Panel1, "BitBtn11", QStringLiteral("后一张单据"));
    BitBtn31 = NamedButton(Panel1, "BitBtn31", QStringLiteral("报表设计"));
    prt = NamedButton(Panel1, "prt", QStringLiteral("prt"));
    btnfh = NamedButton(Panel1, "btnfh", QStringLiteral("btnfh"));
    BitBtn54 = NamedButton(Panel1, "BitBtn54", QStringLiteral("退货"));
    BitBtn2->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto *panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(4);
    // The ten buttons are stacked in this order, each at least 26 pixels high.
    for (QPushButton *b : {BitBtn3, BitBtn9, BitBtn2, BitBtn4, BitBtn10, BitBtn11, BitBtn31, prt, btnfh, BitBtn54}) {
        b->setMinimumHeight(26);
        panel->addWidget(b);
    }
    // prt, btnfh and BitBtn54 stay in the panel but hidden, and without retained size they leave
    // no gap.
    for (QPushButton *b : {prt, btnfh, BitBtn54})
        b->setVisible(false);

    Memo2 = Named(new QPlainTextEdit(GroupBox3), "Memo2");
    Memo2->setVisible(false);

    GroupBox33 = Named(new QGroupBox(QStringLiteral("明细重量"), GroupBox3), "GroupBox33");
    // Memo3 is a WeightListBox held through a QPlainTextEdit pointer; it is read-only here.
    Memo3 = Named(new WeightListBox(GroupBox33), "Memo3");
    Memo3->setReadOnly(true);
    auto *memoBox = new QVBoxLayout(GroupBox33);
    memoBox->setContentsMargins(4, 2, 4, 4);
    memoBox->addWidget(Memo3);

    // GroupBox33 has stretch 1, so the weights list takes the height left under the buttons.
    auto *side = new QVBoxLayout;
    side->setSpacing(6);
    side->addWidget(Panel1);
    side->addWidget(GroupBox33, 1);
    side->addWidget(Memo2);

    auto *sideBox = new QWidget(GroupBox3);
    sideBox->setLayout(side);
    // The fixed width keeps the side column from taking space from the grid, which has stretch 1
    // in the row below.
    sideBox->setFixedWidth(150);
    side->setContentsMargins(0, 0, 0, 0);

    auto *layout = new QHBoxLayout(GroupBox3);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(sideBox);
}

void EntryPage::buildStatusBar()
{
    // Six panels in pairs: "总重量" then an empty panel, "总金额" then an empty panel, an empty panel
    // then "0". The empty panels and the "0" follow the panels that writeTotals fills.
    sb1 = Named(new StatusPanels({{QStringLiteral("总重量"), 160, true, true},
                                  {QString(), 160},
                                  {QStringLiteral("总金额"), 160, true, true},
                                  {QString(), 160},
                                  {QString(), 160, true},
                                  {QStringLiteral("0"), 160}},
                                 this),
                "sb1");
}

// Returns the ten roll boxes in order e1..e10, as a copy of the pointers. Entries are null until
// buildLineGroup has created the boxes.
std::array<QLineEdit *, 10> EntryLinesEditor::rollBoxes() const
{
    return {e1, e2, e3, e4, e5, e6, e7, e8, e9, e10};
}
