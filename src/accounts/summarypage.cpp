#include "accounts/summarypage.h"
#include "services/formkit.h"

#include "accounts/settlements.h"
#include "accounts/summary.h"
#include "accounts/tformxzhk.h"
#include "data/datamod.h"
#include "data/gbk.h"
#include "data/textforms.h"
#include "services/statuspanels.h"
#include "services/action.h"
#include "services/clock.h"
#include "services/datepicker.h"
#include "services/dbgrid.h"
#include "services/dialogs.h"
#include "services/gridexport.h"
#include "services/numbers.h"
#include "services/prompt.h"
#include "services/rights.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kRightReceipts = QStringLiteral("应收款");
const QString kRightChange = QStringLiteral("修改删除");
const QString kRightExport = QStringLiteral("明细汇总及导出");

// Column positions of dbgrid3 whose titles follow the listed kind.
constexpr int kColumnParty = 2;
constexpr int kColumnPaid = 7;
constexpr int kColumnOwed = 8;

QLabel *caption(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLineEdit *edit(QWidget *parent, const char *name, int width)
{
    auto *e = named(new QLineEdit(parent), name);
    e->setMinimumWidth(width);
    return e;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = named(new QPushButton(text, parent), name);
    b->setAutoDefault(true);
    return b;
}

QPushButton *moreButton(QWidget *parent, const char *name)
{
    auto *b = named(new QPushButton(QStringLiteral(">>>"), parent), name);
    b->setFixedWidth(34);
    QSizePolicy policy = b->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    b->setSizePolicy(policy);
    b->setVisible(false);
    return b;
}

QLabel *hint(QWidget *parent, const char *name, const QString &text, bool bold)
{
    auto *l = named(new QLabel(text, parent), name);
    l->setStyleSheet(bold ? QStringLiteral("color: red; font-weight: bold;") : QStringLiteral("color: red;"));
    return l;
}

DBGrid *readOnlyGrid(QWidget *parent, const char *name)
{
    auto *g = named(new DBGrid(parent), name);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control.
    g->setTabKeyNavigation(false);
    return g;
}

// Two listed values in the order of the title sort: numbers by value,
// everything else as text in the Chinese order.
int compareValues(const QVariant &a, const QVariant &b)
{
    const bool numberA = a.typeId() == QMetaType::Double || a.typeId() == QMetaType::LongLong;
    const bool numberB = b.typeId() == QMetaType::Double || b.typeId() == QMetaType::LongLong;
    if (numberA && numberB) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.isNull() != b.isNull())
        return a.isNull() ? -1 : 1;
    return CompareGbk(a.toString(), b.toString());
}

} // namespace

SummaryPage::SummaryPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet3"));
    buildFilters();
    buildList();
    buildSubPages();

    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(GroupBox6);
    split->addWidget(pg3);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setChildrenCollapsible(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(GroupBox5);
    layout->addWidget(split, 1);
}

void SummaryPage::buildFilters()
{
    GroupBox5 = named(new QGroupBox(QStringLiteral("查询条件"), this), "GroupBox5");
    Edit17 = edit(GroupBox5, "Edit17", 110);
    Edit16 = edit(GroupBox5, "Edit16", 120);
    Edit19 = edit(GroupBox5, "Edit19", 86);
    Edit20 = edit(GroupBox5, "Edit20", 86);
    BitBtn24 = moreButton(GroupBox5, "BitBtn24");
    BitBtn25 = moreButton(GroupBox5, "BitBtn25");
    ComboBox9 = named(new QComboBox(GroupBox5), "ComboBox9");
    ComboBox9->setEditable(true);
    ComboBox9->setCompleter(nullptr);
    ComboBox9->setInsertPolicy(QComboBox::NoInsert);
    ComboBox9->setMaxVisibleItems(30);
    ComboBox9->setMinimumContentsLength(6);

    GroupBox13 = named(new QGroupBox(GroupBox5), "GroupBox13");
    rrb1 = named(new QRadioButton(QStringLiteral("入库单"), GroupBox13), "rrb1");
    rrb2 = named(new QRadioButton(QStringLiteral("出库单"), GroupBox13), "rrb2");
    rrb2->setChecked(true);
    auto *kinds = new QHBoxLayout(GroupBox13);
    kinds->setContentsMargins(6, 0, 6, 0);
    kinds->addWidget(rrb1);
    kinds->addWidget(rrb2);

    GroupBox19 = named(new QGroupBox(GroupBox5), "GroupBox19");
    rrball = named(new QRadioButton(QStringLiteral("所有"), GroupBox19), "rrball");
    rrbyf = named(new QRadioButton(QStringLiteral("已付清"), GroupBox19), "rrbyf");
    rrbwf = named(new QRadioButton(QStringLiteral("未付清"), GroupBox19), "rrbwf");
    rrbth = named(new QRadioButton(QStringLiteral("退货单"), GroupBox19), "rrbth");
    rrbth->setVisible(false);
    rrball->setChecked(true);
    auto *states = new QHBoxLayout(GroupBox19);
    states->setContentsMargins(6, 0, 6, 0);
    for (QRadioButton *r : {rrball, rrbyf, rrbwf, rrbth})
        states->addWidget(r);

    BitBtn20 = button(GroupBox5, "BitBtn20", QStringLiteral("查询"));
    BitBtn23 = button(GroupBox5, "BitBtn23", QStringLiteral("导出汇总到Excel"));
    BitBtn83 = button(GroupBox5, "BitBtn83", QStringLiteral("单个收款"));
    BitBtn82 = button(GroupBox5, "BitBtn82", QStringLiteral("批量收款"));
    Label99 = hint(GroupBox5, "Label99", QStringLiteral("提示:先点中一行要收款或还款记录，然后点下面"), false);
    Label100 = hint(GroupBox5, "Label100", QStringLiteral("的应收款或应付款管理，再点新增！"), false);
    Label56 = hint(GroupBox5, "Label56", QStringLiteral("提示：请先点击查询按钮"), true);
    Label98 = hint(GroupBox5, "Label98", QStringLiteral("请先钩选要批量收款的记录！"), true);

    auto *row1 = new QHBoxLayout;
    row1->setSpacing(4);
    row1->addWidget(caption(GroupBox5, QStringLiteral("客户名称")));
    row1->addWidget(Edit17, 2);
    row1->addWidget(caption(GroupBox5, QStringLiteral("单据号")));
    row1->addWidget(Edit16, 2);
    row1->addWidget(caption(GroupBox5, QStringLiteral("日期从")));
    row1->addWidget(Edit19, 1);
    row1->addWidget(BitBtn24);
    row1->addWidget(caption(GroupBox5, QStringLiteral("到")));
    row1->addWidget(Edit20, 1);
    row1->addWidget(BitBtn25);
    row1->addWidget(caption(GroupBox5, QStringLiteral("业务员")));
    row1->addWidget(ComboBox9, 1);
    row1->addWidget(GroupBox13);
    row1->addWidget(GroupBox19);

    auto *row2 = new QHBoxLayout;
    row2->setSpacing(6);
    row2->addWidget(BitBtn20);
    row2->addWidget(BitBtn23);
    row2->addWidget(BitBtn83);
    row2->addWidget(BitBtn82);
    row2->addSpacing(10);
    auto *hints = new QVBoxLayout;
    hints->setSpacing(0);
    hints->addWidget(Label99);
    hints->addWidget(Label100);
    row2->addLayout(hints);
    row2->addSpacing(10);
    auto *hints2 = new QVBoxLayout;
    hints2->setSpacing(0);
    hints2->addWidget(Label56);
    hints2->addWidget(Label98);
    row2->addLayout(hints2);
    row2->addStretch(1);

    auto *layout = new QVBoxLayout(GroupBox5);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(2);
    layout->addLayout(row1);
    layout->addLayout(row2);

    AttachDatePicker(Edit19, BitBtn24, Edit20);
    AttachDatePicker(Edit20, BitBtn25);
    // Enter walks the filter boxes; in the last date box it runs the query,
    // as it does in the salesperson box after it.
    EnterChain({Edit17, Edit16, Edit19, Edit20}, BitBtn20);
    EnterPresses(ComboBox9, BitBtn20);

    connect(BitBtn20, &QPushButton::clicked, this, [this] { BitBtn20Click(); });
    connect(BitBtn23, &QPushButton::clicked, this, [this] { BitBtn23Click(); });
    connect(BitBtn83, &QPushButton::clicked, this, [this] { BitBtn83Click(); });
    connect(BitBtn82, &QPushButton::clicked, this, [this] { BitBtn82Click(); });
    connect(rrb1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rrb1Click();
    });
    connect(rrb2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rrb2Click();
    });
}

void SummaryPage::buildList()
{
    GroupBox6 = named(new QGroupBox(QStringLiteral("单据汇总信息(鼠标右键可以全部选择和全部取消)"), this), "GroupBox6");
    dbgrid3 = named(new DBGrid(GroupBox6), "dbgrid3");
    dbgrid3->setRowNumbers(true);
    dbgrid3->setTabKeyNavigation(false);
    dbgrid3->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    GridColumn tick = Column(QStringLiteral("sfxz"), QStringLiteral("选择"), 40);
    tick.editable = true;
    tick.check = true;
    GridColumn remark = Column(QStringLiteral("zbz"), QStringLiteral("备注"), 120);
    remark.editable = true;
    dbgrid3->setQuery(&DemoDM->qdjhz,
                      {tick, Column(QStringLiteral("djh"), QStringLiteral("单据号"), 130),
                       // "名称" until a kind radio names the party's side.
                       Column(QStringLiteral("khmc"), QStringLiteral("名称"), 120),
                       Column(QStringLiteral("khdh"), QStringLiteral("联系电话"), 95),
                       Column(QStringLiteral("khdz"), QStringLiteral("地址"), 110),
                       Column(QStringLiteral("zsl"), QStringLiteral("重量"), 70),
                       Column(QStringLiteral("zje"), QStringLiteral("金额"), 80),
                       Column(QStringLiteral("yfkje"), QStringLiteral("已收款金额"), 80),
                       Column(QStringLiteral("wfkje"), QStringLiteral("未收款金额"), 80),
                       Column(QStringLiteral("ywy"), QStringLiteral("业务员"), 60),
                       Column(QStringLiteral("drq"), QStringLiteral("填单日期"), 85),
                       Column(QStringLiteral("sfrq"), QStringLiteral("收费日期"), 160), remark,
                       Column(QStringLiteral("jsr"), QStringLiteral("经手人"), 60),
                       Column(QStringLiteral("djlx"), QStringLiteral("单据类型"), 65),
                       Column(QStringLiteral("sgdh"), QStringLiteral("手工单号"), 130)},
                      QStringLiteral("x_djhzb"));
    dbgrid3->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    dbgrid3->setFindEnabled(true);
    dbgrid3->horizontalHeader()->setSectionsClickable(true);
    connect(dbgrid3->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        sortByColumn(section, QApplication::keyboardModifiers() & Qt::ControlModifier);
    });
    connect(dbgrid3, &DBGrid::cellClicked, this, [this] { dbgrid3CellClick(); });
    // The sub-pages show the current listed document however the current
    // row moves (keys, Enter, a click, the wheel), as a row click does.
    connect(&DemoDM->qdjhz, &Query::currentChanged, this, [this] {
        if (!m_holdRow)
            dbgrid3CellClick();
    });
    // Enter moves to the next cell of the row, then to the next row.
    connect(dbgrid3, &DBGrid::enterPressed, this, [this] {
        const QModelIndex current = dbgrid3->currentIndex();
        if (!current.isValid())
            return;
        const int columns = dbgrid3->model()->columnCount();
        int row = current.row(), col = current.column();
        do {
            if (++col >= columns) {
                col = 0;
                ++row;
            }
        } while (row < dbgrid3->model()->rowCount() && dbgrid3->isColumnHidden(col));
        if (row < dbgrid3->model()->rowCount())
            dbgrid3->setCurrentIndex(dbgrid3->model()->index(row, col));
    });

    PopupMenu1 = named(new QMenu(dbgrid3), "PopupMenu1");
    N1 = PopupMenu1->addAction(QStringLiteral("全部选择"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = PopupMenu1->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    N3 = PopupMenu1->addAction(QStringLiteral("选择了的全部取消"));
    N3->setObjectName(QStringLiteral("N3"));
    connect(N1, &QAction::triggered, this, [this] { N1Click(); });
    connect(N3, &QAction::triggered, this, [this] { N3Click(); });
    dbgrid3->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dbgrid3, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(dbgrid3->viewport()->mapToGlobal(at)); });

    QList<StatusPanels::Panel> panels;
    for (int i = 0; i < 6; ++i) {
        StatusPanels::Panel p;
        p.width = 170;
        panels << p;
    }
    panels[0].text = QStringLiteral("总重量");
    panels[0].centred = true;
    panels[2].text = QStringLiteral("总金额");
    panels[2].centred = true;
    sb3 = named(new StatusPanels(panels, GroupBox6), "sb3");
    sb3->clearWhenClosed(&DemoDM->qdjhz, {1, 3, 5});

    auto *layout = new QVBoxLayout(GroupBox6);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    layout->addWidget(dbgrid3, 1);
    layout->addWidget(sb3);
}

void SummaryPage::buildSubPages()
{
    pg3 = named(new QTabWidget(this), "pg3");
    tabsheet9 = named(new QWidget, "tabsheet9");
    TabSheet10 = named(new QWidget, "TabSheet10");
    TabSheet12 = named(new QWidget, "TabSheet12");
    pg3->addTab(tabsheet9, QStringLiteral("单据明细"));
    pg3->addTab(TabSheet10, QStringLiteral("应收款管理(销售应收)"));
    pg3->addTab(TabSheet12, QStringLiteral("应付款管理(进货应付)"));

    DBGrid4 = readOnlyGrid(tabsheet9, "DBGrid4");
    DBGrid4->setQuery(&DemoDM->qdjcx,
                      {Column(QStringLiteral("djh"), QStringLiteral("单据号"), 130),
                       Column(QStringLiteral("spmc"), QStringLiteral("商品名称"), 120),
                       Column(QStringLiteral("xhgg"), QStringLiteral("颜色"), 70),
                       Column(QStringLiteral("ts"), QStringLiteral("条数"), 50),
                       Column(QStringLiteral("dw"), QStringLiteral("单位"), 50),
                       Column(QStringLiteral("dj"), QStringLiteral("单价"), 70),
                       Column(QStringLiteral("sl"), QStringLiteral("重量"), 70),
                       Column(QStringLiteral("je"), QStringLiteral("金额"), 80),
                       Column(QStringLiteral("mx"), QStringLiteral("明细"), 160),
                       Column(QStringLiteral("drq"), QStringLiteral("日期"), 85),
                       Column(QStringLiteral("jsr"), QStringLiteral("经手人"), 60),
                       Column(QStringLiteral("djlx"), QStringLiteral("单据类型"), 65),
                       Column(QStringLiteral("sgdh"), QStringLiteral("手工单号"), 80)});
    auto *lines = new QVBoxLayout(tabsheet9);
    lines->setContentsMargins(2, 2, 2, 2);
    lines->addWidget(DBGrid4);

    auto settlementPage = [](QWidget *page, DBGrid *grid, QWidget *panel, QList<QPushButton *> buttons, bool red) {
        auto *row = new QHBoxLayout(panel);
        row->setContentsMargins(4, 2, 4, 2);
        for (QPushButton *b : buttons) {
            if (red)
                b->setStyleSheet(QStringLiteral("color: red;"));
            row->addWidget(b);
        }
        row->addStretch(1);
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->setSpacing(2);
        layout->addWidget(grid, 1);
        layout->addWidget(panel);
    };

    DBGrid13 = readOnlyGrid(TabSheet10, "DBGrid13");
    DBGrid13->setQuery(&DemoDM->qhkmxcx,
                       {Column(QStringLiteral("zddh"), QStringLiteral("自动单号"), 150),
                        Column(QStringLiteral("qkdh"), QStringLiteral("销售单号"), 130),
                        Column(QStringLiteral("sddh"), QStringLiteral("手动单号"), 80, {.visible = false}),
                        Column(QStringLiteral("khmc"), QStringLiteral("客户名称"), 120),
                        Column(QStringLiteral("lxdh"), QStringLiteral("客户联系电话"), 100),
                        Column(QStringLiteral("zy"), QStringLiteral("摘要"), 140),
                        Column(QStringLiteral("hkje"), QStringLiteral("收款金额"), 80),
                        Column(QStringLiteral("djrq"), QStringLiteral("登记日期"), 130),
                        Column(QStringLiteral("czy"), QStringLiteral("操作员"), 60)});
    Panel2 = named(new QWidget(TabSheet10), "Panel2");
    BitBtn52 = button(Panel2, "BitBtn52", QStringLiteral("新增应收款"));
    BitBtn53 = button(Panel2, "BitBtn53", QStringLiteral("删除应收款"));
    BitBtn57 = button(Panel2, "BitBtn57", QStringLiteral("导出"));
    settlementPage(TabSheet10, DBGrid13, Panel2, {BitBtn52, BitBtn53, BitBtn57}, true);

    DBGrid17 = readOnlyGrid(TabSheet12, "DBGrid17");
    DBGrid17->setQuery(&DemoDM->qhkmxcx,
                       {Column(QStringLiteral("qkdh"), QStringLiteral("进货单据号"), 130),
                        Column(QStringLiteral("zddh"), QStringLiteral("自动单号"), 150),
                        Column(QStringLiteral("sddh"), QStringLiteral("手动单号"), 80),
                        Column(QStringLiteral("khmc"), QStringLiteral("供应商名称"), 120),
                        Column(QStringLiteral("zy"), QStringLiteral("摘要"), 140),
                        Column(QStringLiteral("hkje"), QStringLiteral("付款金额"), 80),
                        Column(QStringLiteral("lxdh"), QStringLiteral("联系电话"), 100),
                        Column(QStringLiteral("djrq"), QStringLiteral("登记日期"), 130),
                        Column(QStringLiteral("czy"), QStringLiteral("操作员"), 60)});
    Panel4 = named(new QWidget(TabSheet12), "Panel4");
    BitBtn58 = button(Panel4, "BitBtn58", QStringLiteral("新增应付款"));
    BitBtn59 = button(Panel4, "BitBtn59", QStringLiteral("删除应付款"));
    BitBtn60 = button(Panel4, "BitBtn60", QStringLiteral("导出"));
    settlementPage(TabSheet12, DBGrid17, Panel4, {BitBtn58, BitBtn59, BitBtn60}, false);

    connect(BitBtn52, &QPushButton::clicked, this, [this] { BitBtn52Click(); });
    connect(BitBtn53, &QPushButton::clicked, this, [this] { BitBtn53Click(); });
    connect(BitBtn57, &QPushButton::clicked, this, [this] { BitBtn57Click(); });
    connect(BitBtn58, &QPushButton::clicked, this, [this] { BitBtn58Click(); });
    connect(BitBtn59, &QPushButton::clicked, this, [this] { BitBtn59Click(); });
    connect(BitBtn60, &QPushButton::clicked, this, [this] { BitBtn60Click(); });
    connect(pg3, &QTabWidget::currentChanged, this, [this] {
        if (!m_selectingFromCode)
            pg3Change();
    });
}

void SummaryPage::StartUp()
{
    Edit19->setText(DateToText(today().addDays(-30)));
    Edit20->setText(DateToText(today()));
    Edit17->clear();
    Edit16->clear();
}

void SummaryPage::PageEntered()
{
    ComboBox9->clear();
    ComboBox9->addItems(SalespersonNames());
    ComboBox9->setCurrentIndex(-1);
    ComboBox9->setEditText(QString());
    DemoDM->qdjcx.close();
    // The lines may have been another page's meanwhile: the sub-page shows
    // the current listed document again.
    const Query &list = DemoDM->qdjhz;
    if (list.active() && !list.isEmpty())
        loadSubPage(true);
}

SummaryFilter SummaryPage::readFilter() const
{
    SummaryFilter f;
    f.party = Edit17->text();
    f.number = Edit16->text();
    f.dateFrom = Edit19->text();
    f.dateTo = Edit20->text();
    f.salesperson = ComboBox9->currentText();
    f.inbound = rrb1->isChecked();
    if (rrbyf->isChecked())
        f.balance = SummaryFilter::Balance::Settled;
    else if (rrbwf->isChecked())
        f.balance = SummaryFilter::Balance::Owing;
    else if (rrbth->isChecked())
        f.balance = SummaryFilter::Balance::Returned;
    return f;
}

// ---------------------------------------------------------------------------
// The list

void SummaryPage::BitBtn20Click()
{
    runAction([this] { runListQuery(); });
}

void SummaryPage::runListQuery()
{
    const SummaryFilter filter = readFilter();
    const QString refusal = SummaryDateCheck(filter);
    if (!refusal.isEmpty()) {
        showMessage(refusal);
        return;
    }
    SummaryTotals totals;
    {
        const HoldRow hold(this);
        totals = RunSummaryQuery(DemoDM->qdjhz, filter);
        m_listFilter = filter;
        clearSortMarkers();
    }
    showTotals(totals);
    loadSubPage(false);
    rememberRow();
}

void SummaryPage::showTotals(const SummaryTotals &totals)
{
    sb3->setPanelText(1, FormatGeneral(totals.weight));
    sb3->setPanelText(3, FormatGeneral(totals.amount));
    sb3->setPanelText(5, QStringLiteral("0"));
}

void SummaryPage::showListTotals()
{
    showTotals(RunSummaryTotals(m_listFilter));
}

void SummaryPage::relabelForKind(bool inbound)
{
    DemoDM->qdjhz.close();
    DemoDM->qdjcx.close();
    dbgrid3->setColumnTitle(kColumnPaid, inbound ? QStringLiteral("已付款金额") : QStringLiteral("已收款金额"));
    dbgrid3->setColumnTitle(kColumnOwed, inbound ? QStringLiteral("未付款金额") : QStringLiteral("未收款金额"));
    dbgrid3->setColumnTitle(kColumnParty, inbound ? QStringLiteral("供应商") : QStringLiteral("客户名称"));
    BitBtn82->setText(inbound ? QStringLiteral("批量付款") : QStringLiteral("批量收款"));
    BitBtn83->setText(inbound ? QStringLiteral("单个付款") : QStringLiteral("单个收款"));
    m_sortKeys.clear();
}

void SummaryPage::rrb1Click()
{
    runAction([this] {
        relabelForKind(true);
        runListQuery();
    });
}

void SummaryPage::rrb2Click()
{
    runAction([this] {
        relabelForKind(false);
        runListQuery();
    });
}

void SummaryPage::loadSubPage(bool byRowClick)
{
    const Query &list = DemoDM->qdjhz;
    const QString djh = list.active() && !list.isEmpty() ? list.text(QStringLiteral("djh")) : QString();
    QWidget *shown = pg3->currentWidget();
    if (shown == tabsheet9)
        LoadDocumentLines(DemoDM->qdjcx, djh);
    else if (shown == TabSheet10)
        LoadSettlements(DemoDM->qhkmxcx, djh, byRowClick ? kReceipt : QString());
    else if (shown == TabSheet12)
        LoadSettlements(DemoDM->qhkmxcx, djh, kPayment);
}

void SummaryPage::dbgrid3CellClick()
{
    runAction([this] {
        Query &list = DemoDM->qdjhz;
        if (!list.active() || list.isEmpty())
            return;
        showCurrentDocument();
    });
}

void SummaryPage::rememberRow()
{
    const Query &list = DemoDM->qdjhz;
    if (list.active() && !list.isEmpty())
        LastRowId = list.integer(QStringLiteral("iid"));
}

void SummaryPage::pg3Change()
{
    runAction([this] {
        if (!DemoDM->qdjhz.active())
            return;
        loadSubPage(true);
    });
}

void SummaryPage::N1Click()
{
    runAction([] { SetAllTicks(DemoDM->qdjhz, true); });
}

void SummaryPage::N3Click()
{
    runAction([] { SetAllTicks(DemoDM->qdjhz, false); });
}

void SummaryPage::BitBtn23Click()
{
    runAction([this] {
        RequireRight(kRightExport);
        Query &list = DemoDM->qdjhz;
        if (!list.active() || list.isEmpty())
            return;
        // The sheet's titles are the columns' own, without the sort markers.
        const auto keys = m_sortKeys;
        m_sortKeys.clear();
        showSortMarkers();
        struct Restore {
            SummaryPage *page;
            QList<QPair<int, bool>> keys;
            ~Restore()
            {
                page->m_sortKeys = keys;
                page->showSortMarkers();
            }
        } restore{this, keys};
        ExportDBGridEhToXls(&list, dbgrid3);
    });
}

void SummaryPage::postListEdit()
{
    // A cell editor is the focused child of the grid's viewport.
    QWidget *editor = QApplication::focusWidget();
    if (!editor || editor == dbgrid3->viewport() || !dbgrid3->viewport()->isAncestorOf(editor))
        return;
    QMetaObject::invokeMethod(dbgrid3, "commitData", Q_ARG(QWidget *, editor));
    QMetaObject::invokeMethod(dbgrid3, "closeEditor", Q_ARG(QWidget *, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

void SummaryPage::sortByColumn(int section, bool add)
{
    runAction([&] {
        Query &list = DemoDM->qdjhz;
        if (!list.active() || list.isEmpty())
            return;
        postListEdit();
        int found = -1;
        for (int i = 0; i < m_sortKeys.size(); ++i)
            if (m_sortKeys[i].first == section)
                found = i;
        const bool ascending = found >= 0 ? !m_sortKeys[found].second : true;
        if (add) {
            if (found >= 0)
                m_sortKeys[found].second = ascending;
            else
                m_sortKeys.append({section, true});
        } else {
            m_sortKeys = {{section, ascending}};
        }
        QList<QPair<int, bool>> keys;
        const auto &columns = dbgrid3->datasetModel()->columns();
        for (const auto &key : m_sortKeys)
            keys.append({list.fieldIndex(columns[key.first].field), key.second});
        // The current document stays current: the sub-pages keep it.
        const HoldRow hold(this);
        list.sortRows([&list, keys](int a, int b) {
            for (const auto &key : keys) {
                const int c = compareValues(list.valueAt(a, key.first), list.valueAt(b, key.first));
                if (c != 0)
                    return key.second ? c < 0 : c > 0;
            }
            return false;
        });
        showSortMarkers();
    });
}

void SummaryPage::showSortMarkers()
{
    auto columns = dbgrid3->datasetModel()->columns();
    for (auto &c : columns) {
        if (c.title.endsWith(QStringLiteral(" ▲")) || c.title.endsWith(QStringLiteral(" ▼")))
            c.title.chop(2);
    }
    for (const auto &key : m_sortKeys)
        columns[key.first].title += key.second ? QStringLiteral(" ▲") : QStringLiteral(" ▼");
    dbgrid3->datasetModel()->setColumns(columns);
}

void SummaryPage::clearSortMarkers()
{
    if (m_sortKeys.isEmpty())
        return;
    m_sortKeys.clear();
    showSortMarkers();
}

// ---------------------------------------------------------------------------
// Receipts and payments

void SummaryPage::BitBtn83Click()
{
    runAction([this] {
        RequireRight(kRightReceipts);
        const Query &list = DemoDM->qdjhz;
        if (!list.active() || list.isEmpty())
            return;
        m_selectingFromCode = true;
        pg3->setCurrentWidget(rrb2->isChecked() ? TabSheet10 : TabSheet12);
        m_selectingFromCode = false;
        // The settlements shown are the current document's, the one the
        // add button takes.
        showCurrentDocument();
    });
}

void SummaryPage::openSettlementDialog(bool receivable)
{
    Query &list = DemoDM->qdjhz;
    if (!list.active() || list.isEmpty())
        return;
    const QString kind = list.text(QStringLiteral("djlx"));
    if (receivable && kind != QStringLiteral("出库单")) {
        showMessage(QStringLiteral("请选择出库单"));
        return;
    }
    if (!receivable && kind != QStringLiteral("入库单")) {
        showMessage(QStringLiteral("请选择入库单"));
        return;
    }
    ReceivableMode = receivable;
    auto numberText = [&list](const char *field) {
        return list.isNull(QString::fromLatin1(field)) ? QString()
                                                       : FormatGeneral(list.number(QString::fromLatin1(field)));
    };
    TFormxzhk dialog(window());
    dialog.setWindowTitle(receivable ? QStringLiteral("应收管理") : QStringLiteral("应付管理"));
    dialog.Label1->setText(receivable ? QStringLiteral("销售单号") : QStringLiteral("进货单号"));
    dialog.Label2->setText(receivable ? QStringLiteral("客户姓名") : QStringLiteral("供应商姓名"));
    if (!receivable)
        dialog.Label12->setText(QStringLiteral("本张单采购总额"));
    dialog.Edit1->setText(list.text(QStringLiteral("djh")));
    dialog.Edit2->setText(list.text(QStringLiteral("khmc")));
    dialog.Edit11->setText(list.text(QStringLiteral("khdh")));
    dialog.Edit4->setText(numberText("wfkje"));
    dialog.Edit5->setText(numberText("yfkje"));
    dialog.Edit12->setText(numberText("zje"));
    dialog.Edit3->clear();
    dialog.Edit7->clear();
    dialog.Edit6->setText(NextSettlementNo());
    dialog.Edit9->clear();
    dialog.Edit8->clear();
    dialog.Edit10->setText(DateToText(today()));
    runModal(&dialog);
    // The list shows the balance as it is now, ticks kept.
    if (!reopenList(true))
        showCurrentDocument();
}

bool SummaryPage::reopenList(bool backToRow)
{
    Query &list = DemoDM->qdjhz;
    const qint64 shown = LastRowId;
    {
        const HoldRow hold(this);
        Reopen(list);
        clearSortMarkers();
        if (backToRow)
            LocateLastRow(list);
    }
    showListTotals();
    return !list.isEmpty() && list.integer(QStringLiteral("iid")) == shown;
}

void SummaryPage::showCurrentDocument()
{
    loadSubPage(true);
    rememberRow();
}

void SummaryPage::BitBtn52Click()
{
    runAction([this] {
        RequireRight(kRightReceipts);
        openSettlementDialog(true);
    });
}

void SummaryPage::BitBtn58Click()
{
    runAction([this] {
        RequireRight(kRightReceipts);
        openSettlementDialog(false);
    });
}

void SummaryPage::deleteSettlement(bool receivable)
{
    Query &settlements = DemoDM->qhkmxcx;
    if (!settlements.active() || settlements.isEmpty())
        return;
    const QString zddh = settlements.text(QStringLiteral("zddh"));
    const QString qkdh = settlements.text(QStringLiteral("qkdh"));
    if (!askYesNo(QStringLiteral("您确定要删除自动单号为：") + zddh + QStringLiteral("记录吗？")))
        return;
    DeleteSettlement(zddh, qkdh);
    // The lists follow; a list that cannot be reopened is left as it is.
    try {
        Query &list = DemoDM->qdjhz;
        // After a receipt the list stands on its first row, after a payment
        // on the document's row; when that is another document, the
        // sub-page shows the row now current.
        if (!reopenList(!receivable)) {
            showCurrentDocument();
        } else if (receivable) {
            Reopen(settlements);
        } else {
            LoadSettlementsByDate(settlements, list.text(QStringLiteral("djh")), kPayment);
        }
    } catch (...) {
    }
}

void SummaryPage::BitBtn53Click()
{
    runAction([this] {
        RequireRight(kRightChange);
        deleteSettlement(true);
    });
}

void SummaryPage::BitBtn59Click()
{
    runAction([this] {
        RequireRight(kRightChange);
        deleteSettlement(false);
    });
}

void SummaryPage::exportSettlements(DBGrid *grid)
{
    RequireRight(kRightExport);
    const Query &settlements = DemoDM->qhkmxcx;
    if (!settlements.active() || settlements.isEmpty())
        return;
    ExportGridViaExcel(grid);
}

void SummaryPage::BitBtn57Click()
{
    runAction([this] { exportSettlements(DBGrid13); });
}

void SummaryPage::BitBtn60Click()
{
    runAction([this] { exportSettlements(DBGrid17); });
}

// ---------------------------------------------------------------------------
// The batch settlement

void SummaryPage::BitBtn82Click()
{
    runAction([this] {
        RequireRight(kRightReceipts);
        Query &list = DemoDM->qdjhz;
        if (!list.active() || list.isEmpty())
            return;
        const bool receivable = rrb2->isChecked();
        const QString question = receivable
            ? QStringLiteral("您确定要把钩选的记录批量收款吗(批量收款后，钩选记录不再欠款了)")
            : QStringLiteral("您确定要把钩选的记录批量付款吗(批量付款后，钩选记录不再欠款了)");
        if (!askYesNo(question))
            return;
        postListEdit();
        // The ticks are read without moving the current row.
        QStringList ticked;
        const int tick = list.fieldIndex(QStringLiteral("sfxz")), number = list.fieldIndex(QStringLiteral("djh"));
        for (int row = 0; row < list.recordCount(); ++row) {
            const QVariant ticks = list.valueAt(row, tick);
            if (!ticks.isNull() && ticks.toLongLong() != 0)
                ticked << list.textAt(row, number);
        }
        SettleDocuments(ticked, receivable, CurrentUserCode);
        {
            const HoldRow hold(this);
            Reopen(list);
            clearSortMarkers();
            list.first();
        }
        showListTotals();
        showCurrentDocument();
        showMessage(QStringLiteral("批量还款成功！"));
    });
}
