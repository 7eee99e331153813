/*
 * Builds the goods group and runs its buttons. Boxes and buttons sit on Panel3 above DBGrid6,
 * which shows qsp. Each handler that can fail runs inside RunAction and stops early through Abort.
 * Saving, deleting, exporting, price changes and batch deletes first check kRight; search,
 * show-all and the select-all tick do not. After a change the handlers reopen qsp with
 * OpenAllGoods, and a grid click stores the clicked row's iid in m_session.lastRowId.
 */
#include "master/goodsgroup.h"

#include "data/session.h"
#include "master/goods.h"
#include "master/goodssearchdialog.h"
#include "master/pricedialog.h"
#include "services/action.h"
#include "services/dbgrid.h"
#include "services/dialogs.h"
#include "services/formkit.h"
#include "services/gridexport.h"
#include "services/pinyin.h"
#include "services/prompt.h"
#include "services/rights.h"
#include "services/titlesort.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The right that RequireRight checks before any change or export.
const QString kRight = QStringLiteral("基础数据管理");
} // namespace

GoodsGroup::GoodsGroup(Session &session, QWidget *parent)
    : QGroupBox(QStringLiteral("商品信息设置"), parent), m_session(session)
{
    setObjectName(QStringLiteral("GroupBox8"));
    Panel3 = Named(new QWidget(this), "Panel3");
    Label34 = NamedLabel(Panel3, "Label34", QStringLiteral("商品名称"));
    Label35 = NamedLabel(Panel3, "Label35", QStringLiteral("拼音助记符"));
    Label38 = NamedLabel(Panel3, "Label38", QStringLiteral("颜色"));
    Label36 = NamedLabel(Panel3, "Label36", QStringLiteral("商品单位"));
    Label37 = NamedLabel(Panel3, "Label37", QStringLiteral("销售单价"));
    Label67 = NamedLabel(Panel3, "Label67", QStringLiteral("进货单价"));
    Label90 = NamedLabel(Panel3, "Label90", QStringLiteral("业务员提成金额"));
    Edit24 = NamedBox(Panel3, "Edit24");
    Edit25 = NamedBox(Panel3, "Edit25");
    Edit28 = NamedBox(Panel3, "Edit28");
    Edit26 = NamedBox(Panel3, "Edit26");
    Edit27 = NamedBox(Panel3, "Edit27");
    Edit51 = NamedBox(Panel3, "Edit51");
    Edit71 = NamedBox(Panel3, "Edit71");
    // The commission caption and box are hidden, yet still laid out, filled with 0 and saved by
    // BitBtn29Click.
    Label90->setVisible(false);
    Edit71->setVisible(false);
    BitBtn29 = NamedButton(Panel3, "BitBtn29", QStringLiteral("保存"));
    BitBtn28 = NamedButton(Panel3, "BitBtn28", QStringLiteral("删除"));
    BitBtn27 = NamedButton(Panel3, "BitBtn27", QStringLiteral("导出Excel"));
    BitBtn45 = NamedButton(Panel3, "BitBtn45", QStringLiteral("导入数据"));
    BitBtn72 = NamedButton(Panel3, "BitBtn72", QStringLiteral("单价修改"));
    BitBtn125 = NamedButton(Panel3, "BitBtn125", QStringLiteral("查询"));
    BitBtn126 = NamedButton(Panel3, "BitBtn126", QStringLiteral("所有数据"));
    cbxz = Named(new QCheckBox(QStringLiteral("全选"), Panel3), "cbxz");
    BitBtn91 = NamedButton(Panel3, "BitBtn91", QStringLiteral("批量删除"));

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(4);
    fields->addWidget(Label34, 0, 0);
    fields->addWidget(Edit24, 0, 1);
    fields->addWidget(Label35, 0, 2);
    fields->addWidget(Edit25, 0, 3);
    fields->addWidget(Label38, 1, 0);
    fields->addWidget(Edit28, 1, 1);
    fields->addWidget(Label36, 1, 2);
    fields->addWidget(Edit26, 1, 3);
    fields->addWidget(Label37, 2, 0);
    fields->addWidget(Edit27, 2, 1);
    fields->addWidget(Label67, 2, 2);
    fields->addWidget(Edit51, 2, 3);
    fields->addWidget(Label90, 3, 0);
    fields->addWidget(Edit71, 3, 1);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    auto *buttons = ButtonRows({{BitBtn29, BitBtn28, BitBtn72, BitBtn125}, {BitBtn126, BitBtn27, BitBtn45}});
    auto *ticks = new QHBoxLayout;
    ticks->addWidget(cbxz);
    ticks->addWidget(BitBtn91);
    ticks->addStretch();
    auto *panel = new QVBoxLayout(Panel3);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(4);
    panel->addLayout(fields);
    panel->addLayout(buttons);
    panel->addLayout(ticks);

    DBGrid6 = Named(new DBGrid(this), "DBGrid6");
    DBGrid6->setRowNumbers(true);
    DBGrid6->setWheelMovesRow(true);
    // sfxz is the only column given editable and check; the other columns only display.
    DBGrid6->setQuery(&qsp,
                      {Column(QStringLiteral("sfxz"), QStringLiteral("选择"), 40, {.editable = true, .check = true}),
                       Column(QStringLiteral("spmc"), QStringLiteral("商品名称"), 150),
                       Column(QStringLiteral("xhgg"), QStringLiteral("颜色"), 80),
                       Column(QStringLiteral("dw"), QStringLiteral("单位"), 50),
                       Column(QStringLiteral("dj"), QStringLiteral("销售单价"), 70),
                       Column(QStringLiteral("jhdj"), QStringLiteral("进货单价"), 70),
                       Column(QStringLiteral("pyzjh"), QStringLiteral("拼音助记符"), 80)},
                      QStringLiteral("x_spmcb"));
    DBGrid6->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid6->horizontalHeader()->setStretchLastSection(true);
    SortRowsByTitleClicks(DBGrid6);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addWidget(Panel3);
    layout->addWidget(DBGrid6, 1);

    // The Enter chain of the boxes ends on "保存".
    EnterMovesTo(Edit24, Edit28);
    EnterMovesTo(Edit28, Edit26);
    EnterMovesTo(Edit26, Edit27);
    EnterMovesTo(Edit27, Edit51);
    EnterMovesTo(Edit51, BitBtn29);
    // Tab also stops at Edit25, while the Enter chain above skips it.
    SetTabChain({Edit24, Edit25, Edit28, Edit26, Edit27, Edit51});
    OnFocusOut(Edit24, [this] { Edit24Exit(); });

    connect(BitBtn29, &QPushButton::clicked, this, &GoodsGroup::BitBtn29Click);
    connect(BitBtn28, &QPushButton::clicked, this, &GoodsGroup::BitBtn28Click);
    connect(BitBtn27, &QPushButton::clicked, this, &GoodsGroup::BitBtn27Click);
    connect(BitBtn72, &QPushButton::clicked, this, &GoodsGroup::BitBtn72Click);
    connect(BitBtn125, &QPushButton::clicked, this, &GoodsGroup::BitBtn125Click);
    connect(BitBtn126, &QPushButton::clicked, this, &GoodsGroup::BitBtn126Click);
    connect(BitBtn91, &QPushButton::clicked, this, &GoodsGroup::BitBtn91Click);
    connect(BitBtn45, &QPushButton::clicked, this, &GoodsGroup::BitBtn45Click);
    connect(cbxz, &QCheckBox::clicked, this, &GoodsGroup::cbxzClick);
    // The clicked column is ignored; only the current row matters.
    connect(DBGrid6, &DBGrid::cellClicked, this, [this](int) { DBGrid6CellClick(); });
}

bool GoodsGroup::listReady() const
{
    // The handlers that read the current row or export stop unless qsp is open and holds at least
    // one row.
    return qsp.active() && !qsp.isEmpty();
}

void GoodsGroup::refresh()
{
    RunAction([&] { OpenAllGoods(qsp); });
}

void GoodsGroup::Edit24Exit()
{
    // An empty name leaves the mnemonic box as it was.
    if (!Edit24->text().isEmpty())
        Edit25->setText(TextToPinyinInitials(Edit24->text()));
}

void GoodsGroup::BitBtn29Click()
{
    RunAction([&] {
        RequireRight(m_session, kRight);
        // Name and colour are kept without the blanks around them: blanks
        // only are refused as an empty box.
        const QString name = Edit24->text().trimmed();
        const QString colour = Edit28->text().trimmed();
        // Each check stops the handler before anything is written, and the boxes keep what was
        // typed.
        if (name.isEmpty()) {
            ShowMessage(QStringLiteral("商品名称不能为空！"));
            Abort();
        }
        // The colour is the second half of the key, so it is required too; the message calls it
        // 型号规格.
        if (colour.isEmpty()) {
            ShowMessage(QStringLiteral("型号规格不能为空！"));
            Abort();
        }
        // Empty price boxes get a visible "0" before conversion; any other text that does not
        // convert fails inside SaveGoods.
        for (QLineEdit *box : {Edit27, Edit51, Edit71})
            if (box->text().isEmpty())
                box->setText(QStringLiteral("0"));
        GoodsBoxes goods;
        goods.spmc = name;
        goods.xhgg = colour;
        goods.dw = Edit26->text().trimmed();
        goods.dj = Edit27->text();
        goods.jhdj = Edit51->text();
        goods.dgtcje = Edit71->text();
        SaveGoods(goods);
        // The boxes are cleared only after SaveGoods returns, so a failed save keeps the typed
        // values.
        for (QLineEdit *box : {Edit24, Edit25, Edit28, Edit26, Edit27, Edit71, Edit51})
            box->clear();
        Edit24->setFocus();
        OpenAllGoods(qsp);
    });
}

void GoodsGroup::BitBtn28Click()
{
    RunAction([&] {
        RequireRight(m_session, kRight);
        if (!listReady())
            Abort();
        if (!AskYesNo(QStringLiteral("您确定要删除此条记录吗(库存也会删除掉)？")))
            Abort();
        // Deletes the current row of qsp: its stock rows by name and colour, the goods row by its
        // iid.
        DeleteGoods(qsp.integer(QStringLiteral("iid")), qsp.text(QStringLiteral("spmc")),
                    qsp.text(QStringLiteral("xhgg")));
        OpenAllGoods(qsp);
    });
}

void GoodsGroup::BitBtn27Click()
{
    RunAction([&] {
        RequireRight(m_session, kRight);
        if (!listReady())
            Abort();
        ExportDBGridEhToXls(&qsp, DBGrid6);
    });
}

void GoodsGroup::BitBtn72Click()
{
    RunAction([&] {
        RequireRight(m_session, kRight);
        if (!listReady())
            Abort();
        // However the dialog ends, the list returns to the row last clicked.
        struct ReturnToLastRow {
            const Session &session;
            Query &q;
            ~ReturnToLastRow() { session.locateLastRow(q); }
        } back{m_session, qsp};
        // The dialog is declared after `back`, so it is destroyed first; locateLastRow then runs
        // as `back` goes, on a normal return or on an exception leaving the lambda.
        TFormxgsp dialog(window());
        // The dialog reads the current row of qsp; this handler does not reopen the list itself.
        dialog.showGoods(qsp);
        RunModal(&dialog);
    });
}

void GoodsGroup::BitBtn125Click()
{
    RunAction([&] {
        // Ticks are cleared in the table before the dialog opens, so they are cleared even when
        // the search is cancelled.
        SetAllGoodsTicks(false);
        TFormspxxcx dialog(window());
        if (RunModal(&dialog) != QDialog::Accepted)
            Abort();
        // An empty result still replaces the list, leaving the grid empty, and the message says
        // so.
        if (!SearchGoods(qsp, dialog.Edit1->text(), dialog.Edit2->text()))
            ShowMessage(QStringLiteral("没有您需要查询的数据！"));
    });
}

void GoodsGroup::BitBtn126Click()
{
    RunAction([&] {
        SetAllGoodsTicks(false);
        OpenAllGoods(qsp);
    });
}

void GoodsGroup::cbxzClick()
{
    RunAction([&] {
        // The box's new state goes to every row of the table; reopening the list shows it.
        SetAllGoodsTicks(cbxz->isChecked());
        OpenAllGoods(qsp);
    });
}

void GoodsGroup::DBGrid6CellClick()
{
    // Only a ready list records a row; otherwise the last stored iid stays.
    if (listReady())
        m_session.lastRowId = qsp.integer(QStringLiteral("iid"));
}

void GoodsGroup::BitBtn91Click()
{
    RunAction([&] {
        RequireRight(m_session, kRight);
        if (!listReady())
            Abort();
        if (!AskYesNo(QStringLiteral("您确定要删除你选择的这些记录吗？")))
            Abort();
        // The count is not used; the list is reopened before the message so the grid no longer
        // shows the deleted rows.
        DeleteTickedGoods(qsp);
        OpenAllGoods(qsp);
        ShowMessage(QStringLiteral("删除成功！"));
    });
}

void GoodsGroup::BitBtn45Click()
{
    // No right is checked here before the signal is sent.
    emit importRequested();
}
