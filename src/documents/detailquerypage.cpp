/*
 * The detail-query page. build lays out the filter boxes, the kind and order radios, the buttons,
 * the grid and the status panels. BindData binds the grid to qdjcx once, and each handler's body
 * runs inside RunAction. A query reads the boxes into a DetailQueryFilter, opens the list, shows
 * the first line's weights and writes the weight and amount totals to sb2. The other buttons act
 * on the current row: reload for editing, export, or reprint. A clicked row's iid is kept in the
 * session so that PageEntered can return to it.
 */
#include "documents/detailquerypage.h"
#include "services/weightlist.h"
#include "services/formkit.h"

#include "data/datamod.h"
#include "data/session.h"
#include "data/query.h"
#include "data/textforms.h"
#include "documents/detailquery.h"
#include "documents/lineentry.h"
#include "services/pickerdialog.h"
#include "services/statuspanels.h"
#include "documents/documentprint.h"
#include "documents/pagekeys.h"
#include "printing/reportengine.h"
#include "documents/reprintstaging.h"
#include "services/action.h"
#include "services/clock.h"
#include "services/datepicker.h"
#include "services/dbgrid.h"
#include "services/gridexport.h"
#include "services/prompt.h"
#include "services/rights.h"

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

// Titles for the party column: the outbound radio sets the customer title and the inbound radio
// the supplier title, while "all" keeps whichever title was set last.
const QString kCustomerTitle = QStringLiteral("客户名称");
const QString kSupplierTitle = QStringLiteral("供应商");

} // namespace

DetailQueryPage::DetailQueryPage(Session &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("TabSheet2"));
    build();
    connectHandlers();
    // Bound now only when DemoDM exists; otherwise each later BindData call tries again, because
    // it returns early without DemoDM.
    if (DemoDM)
        BindData();
}

void DetailQueryPage::build()
{
    GroupBox4 = Named(new QGroupBox(QStringLiteral("查询条件"), this), "GroupBox4");
    Label42 = BoxLabel(GroupBox4, "Label42", QStringLiteral("客户名称"));
    Edit12 = Named(new QLineEdit(GroupBox4), "Edit12");
    Label43 = Named(new QLabel(QStringLiteral("可输入名称拼音助记符"), GroupBox4), "Label43");
    Label44 = BoxLabel(GroupBox4, "Label44", QStringLiteral("单据号"));
    Edit11 = Named(new QLineEdit(GroupBox4), "Edit11");
    Label45 = BoxLabel(GroupBox4, "Label45", QStringLiteral("商品名称或规格"));
    Edit13 = Named(new QLineEdit(GroupBox4), "Edit13");
    Label46 = Named(new QLabel(QStringLiteral("可输入名称拼音助记符"), GroupBox4), "Label46");
    Label47 = BoxLabel(GroupBox4, "Label47", QStringLiteral("日期从"));
    Edit14 = Named(new QLineEdit(GroupBox4), "Edit14");
    BitBtn18 = Named(new QPushButton(QStringLiteral(">>>"), GroupBox4), "BitBtn18");
    Label48 = BoxLabel(GroupBox4, "Label48", QStringLiteral("到"));
    Edit15 = Named(new QLineEdit(GroupBox4), "Edit15");
    BitBtn19 = Named(new QPushButton(QStringLiteral(">>>"), GroupBox4), "BitBtn19");
    Label51 = BoxLabel(GroupBox4, "Label51", QStringLiteral("业务员"));
    ComboBox8 = NamedListBox(GroupBox4, "ComboBox8", 8);
    Label86 = BoxLabel(GroupBox4, "Label86", QStringLiteral("业务员"));
    ComboBox10 = NamedListBox(GroupBox4, "ComboBox10", 8);
    for (QPushButton *b : {BitBtn18, BitBtn19}) {
        // The ">>>" buttons are mouse buttons and never take the focus.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedWidth(36);
    }
    for (QLineEdit *box : {Edit12, Edit11, Edit13})
        box->setMinimumWidth(110);
    for (QLineEdit *box : {Edit14, Edit15})
        box->setFixedWidth(90);

    GroupBox14 = Named(new QGroupBox(GroupBox4), "GroupBox14");
    rrb3 = Named(new QRadioButton(QStringLiteral("出库单"), GroupBox14), "rrb3");
    rrb4 = Named(new QRadioButton(QStringLiteral("入库单"), GroupBox14), "rrb4");
    rrb5 = Named(new QRadioButton(QStringLiteral("所有"), GroupBox14), "rrb5");
    // Checked here, before connectHandlers runs, so this toggle reaches no handler and no query
    // runs while the page is built.
    rrb5->setChecked(true);
    auto *kinds = new QHBoxLayout(GroupBox14);
    kinds->setContentsMargins(6, 2, 6, 2);
    kinds->addWidget(rrb3);
    kinds->addWidget(rrb4);
    kinds->addWidget(rrb5);

    GroupBox29 = Named(new QGroupBox(QStringLiteral("排序条件"), GroupBox4), "GroupBox29");
    rpx1 = Named(new QRadioButton(QStringLiteral("按单据号"), GroupBox29), "rpx1");
    rpx2 = Named(new QRadioButton(QStringLiteral("按客户名称"), GroupBox29), "rpx2");
    // Order by document number is the default; filter() asks only whether rpx2 is checked.
    rpx1->setChecked(true);
    auto *order = new QHBoxLayout(GroupBox29);
    order->setContentsMargins(6, 2, 6, 2);
    order->addWidget(rpx1);
    order->addWidget(rpx2);

    BitBtn14 = Named(new QPushButton(QStringLiteral("查询"), GroupBox4), "BitBtn14");
    BitBtn15 = Named(new QPushButton(QStringLiteral("修改/重打印"), GroupBox4), "BitBtn15");
    BitBtn17 = Named(new QPushButton(QStringLiteral("导出明细到Excel"), GroupBox4), "BitBtn17");
    BitBtn16 = Named(new QPushButton(QStringLiteral("单个重打印"), GroupBox4), "BitBtn16");
    btnfh2 = Named(new QPushButton(QStringLiteral("btnfh2"), GroupBox4), "btnfh2");
    for (QPushButton *b : {BitBtn14, BitBtn15, BitBtn17})
        b->setMinimumWidth(110);
    // Hidden in the shipped layout; complete all the same.
    BitBtn16->setVisible(false);
    btnfh2->setVisible(false);

    auto *grid = new QGridLayout(GroupBox4);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // First row: party, number, goods.
    grid->addWidget(Label42, 0, 0);
    grid->addWidget(Edit12, 0, 1);
    grid->addWidget(Label43, 0, 2);
    grid->addWidget(Label44, 0, 3);
    grid->addWidget(Edit11, 0, 4);
    grid->addWidget(Label45, 0, 5);
    grid->addWidget(Edit13, 0, 6);
    grid->addWidget(Label46, 0, 7);
    grid->addWidget(BitBtn14, 0, 9);
    // Second row: dates and salespersons.
    auto *dates = new QHBoxLayout;
    dates->setSpacing(4);
    dates->addWidget(Edit14);
    dates->addWidget(BitBtn18);
    dates->addWidget(Label48);
    dates->addWidget(Edit15);
    dates->addWidget(BitBtn19);
    dates->addStretch();
    grid->addWidget(Label47, 1, 0);
    grid->addLayout(dates, 1, 1, 1, 2);
    grid->addWidget(Label51, 1, 3);
    grid->addWidget(ComboBox8, 1, 4);
    grid->addWidget(Label86, 1, 5);
    grid->addWidget(ComboBox10, 1, 6);
    grid->addWidget(BitBtn15, 1, 9);
    // Third row: kind and order.
    auto *radios = new QHBoxLayout;
    radios->addWidget(GroupBox14);
    radios->addWidget(GroupBox29);
    radios->addWidget(BitBtn16);
    radios->addWidget(btnfh2);
    radios->addStretch();
    grid->addLayout(radios, 2, 0, 1, 8);
    grid->addWidget(BitBtn17, 2, 9);
    // Column 8 holds nothing and takes the spare width, which pushes the buttons in column 9 to
    // the right edge.
    grid->setColumnStretch(8, 1);

    DBGrid2 = Named(new DBGrid(this), "DBGrid2");
    DBGrid2->setWheelMovesRow(true);
    GroupBox34 = Named(new QGroupBox(QStringLiteral("明细重量"), this), "GroupBox34");
    Memo4 = Named(new WeightListBox(GroupBox34), "Memo4");
    Memo4->setReadOnly(true);
    auto *weights = new QVBoxLayout(GroupBox34);
    weights->setContentsMargins(4, 2, 4, 4);
    weights->addWidget(Memo4);
    GroupBox34->setFixedWidth(180);

    // Panels 0 and 2 are captions; panels 1 and 3 hold the values that BitBtn14Click writes.
    sb2 = Named(new StatusPanels({{QStringLiteral("总重量"), 80, true},
                                  {QString(), 160},
                                  {QStringLiteral("总金额"), 80, true},
                                  {QString(), 160}},
                                 this),
                "sb2");

    auto *middle = new QHBoxLayout;
    middle->setSpacing(4);
    middle->addWidget(DBGrid2, 1);
    middle->addWidget(GroupBox34);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 3);
    layout->setSpacing(4);
    layout->addWidget(GroupBox4);
    layout->addLayout(middle, 1);
    layout->addWidget(sb2);
}

void DetailQueryPage::BindData()
{
    // Runs once: m_bound stops a second setQuery and a second currentChanged connection.
    if (m_bound || !DemoDM)
        return;
    // khmc must stay the second column (index 1), because retitleAndQuery retitles column 1.
    DBGrid2->setQuery(&qdjcx, {
                                  Column(QStringLiteral("djh"), QStringLiteral("单据号"), 120),
                                  Column(QStringLiteral("khmc"), kCustomerTitle, 110),
                                  Column(QStringLiteral("khdh"), QStringLiteral("电话"), 90),
                                  Column(QStringLiteral("khdz"), QStringLiteral("地址"), 100),
                                  Column(QStringLiteral("spmc"), QStringLiteral("商品名称"), 100),
                                  Column(QStringLiteral("xhgg"), QStringLiteral("颜色"), 60),
                                  Column(QStringLiteral("ts"), QStringLiteral("条数"), 40),
                                  Column(QStringLiteral("dw"), QStringLiteral("单位"), 40),
                                  Column(QStringLiteral("dj"), QStringLiteral("单价"), 60),
                                  Column(QStringLiteral("sl"), QStringLiteral("重量"), 70),
                                  Column(QStringLiteral("je"), QStringLiteral("金额"), 80),
                                  Column(QStringLiteral("mx"), QStringLiteral("明细"), 120),
                                  Column(QStringLiteral("drq"), QStringLiteral("日期"), 80),
                                  Column(QStringLiteral("jsr"), QStringLiteral("经手人"), 60),
                                  Column(QStringLiteral("djlx"), QStringLiteral("单据类型"), 60),
                                  Column(QStringLiteral("sgdh"), QStringLiteral("手工单号"), 110),
                              });
    // The weights box shows the current line's detail weights however the
    // current row moves (a click, keys, the wheel, a query, the return to
    // the last clicked row).
    connect(&qdjcx, &Query::currentChanged, this, [this] {
        const Query &list = qdjcx;
        // Skips a closed list, an empty list and a position before the first row, where there is
        // no current line to read.
        if (list.active() && !list.isEmpty() && list.recNo() >= 0)
            ShowWeightList(Memo4, list.text(QStringLiteral("mx")));
    });
    sb2->clearWhenClosed(&qdjcx, {1, 3});
    m_bound = true;
}

void DetailQueryPage::connectHandlers()
{
    connect(BitBtn14, &QPushButton::clicked, this, [this] { BitBtn14Click(); });
    connect(BitBtn15, &QPushButton::clicked, this, [this] { BitBtn15Click(); });
    connect(BitBtn16, &QPushButton::clicked, this, [this] { BitBtn16Click(); });
    connect(BitBtn17, &QPushButton::clicked, this, [this] { BitBtn17Click(); });
    // btnfh2Click does not wrap its own body, so it is wrapped here; the other button handlers
    // wrap themselves.
    connect(btnfh2, &QPushButton::clicked, this, [this] { RunAction([this] { btnfh2Click(); }); });
    // toggled fires for the radio turning on and for the one turning off; testing on makes one
    // click run one handler.
    connect(rrb3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rrb3Click();
    });
    connect(rrb4, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rrb4Click();
    });
    connect(rrb5, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rrb5Click();
    });
    connect(DBGrid2, &DBGrid::cellClicked, this, [this] { DBGrid2CellClick(); });
    AttachDatePicker(Edit14, BitBtn18, Edit15);
    AttachDatePicker(Edit15, BitBtn19);
    // Enter walks the filter boxes and in the last date box runs the query;
    // the salesperson boxes after it lead to the query too.
    EnterChain({Edit12, Edit11, Edit13, Edit14, Edit15}, BitBtn14);
    EnterChain({ComboBox8, ComboBox10}, BitBtn14);
}

void DetailQueryPage::StartUp()
{
    BindData();
    // Defaults to the 30 days ending today, a range of under 400 days, which the list reads by
    // date.
    Edit14->setText(DateToText(Today().addDays(-30)));
    Edit15->setText(DateToText(Today()));
    Edit11->clear();
    Edit12->clear();
    Edit13->clear();
}

void DetailQueryPage::PageEntered()
{
    // The list is opened first so that LocateRow has rows in which to find the iid clicked last.
    BitBtn14Click();
    RunAction([this] {
        LocateRow(qdjcx, m_session.lastRowId);
        const QStringList names = StaffNameList();
        ComboBox8->clear();
        ComboBox8->addItems(names);
        // An empty edit text means currentText is empty, so filter() adds no salesperson condition
        // until a name is chosen.
        ComboBox8->setEditText(QString());
    });
}

void DetailQueryPage::fillStaffNames(const QStringList &names)
{
    // Fills the second salesperson box the same way PageEntered fills the first.
    ComboBox10->clear();
    ComboBox10->addItems(names);
    ComboBox10->setEditText(QString());
}

DetailQueryFilter DetailQueryPage::filter() const
{
    DetailQueryFilter f;
    f.party = Edit12->text();
    f.number = Edit11->text();
    f.goods = Edit13->text();
    f.from = Edit14->text();
    f.to = Edit15->text();
    f.salesperson = ComboBox8->currentText();
    f.salesperson2 = ComboBox10->currentText();
    // rrb3 gives outbound, rrb4 inbound, and anything else, including rrb5, gives all kinds.
    f.kind = rrb3->isChecked()   ? DetailQueryFilter::Kind::Outbound
             : rrb4->isChecked() ? DetailQueryFilter::Kind::Inbound
                                 : DetailQueryFilter::Kind::All;
    f.orderByParty = rpx2->isChecked();
    return f;
}

void DetailQueryPage::BitBtn14Click()
{
    RunAction([this] {
        BindData();
        // Read once so that the list and the totals run on identical conditions.
        const DetailQueryFilter f = filter();
        Query &list = qdjcx;
        OpenDetailList(list, f);
        list.first();
        // The first line's weights are shown at once; an empty list clears the box.
        ShowWeightList(Memo4, list.isEmpty() ? QString() : list.text(QStringLiteral("mx")));
        // Totals are read on a query of their own, so qdjcx stays open on its current row.
        Query totalsQuery;
        const DetailTotals totals = ReadDetailTotals(totalsQuery, f);
        // FormatGeneral gives up to 15 significant digits with trailing zeros dropped, so a weight
        // of 1234.50 shows as "1234.5".
        sb2->setPanelText(1, FormatGeneral(totals.weight));
        sb2->setPanelText(3, FormatGeneral(totals.amount));
    });
}

void DetailQueryPage::rrb3Click()
{
    retitleAndQuery(kCustomerTitle);
}

void DetailQueryPage::rrb4Click()
{
    retitleAndQuery(kSupplierTitle);
}

// A kind radio: the list closes, the party column takes the kind's title,
// and the query runs again.
void DetailQueryPage::retitleAndQuery(const QString &partyTitle)
{
    RunAction([&] {
        BindData();
        // The list is closed before the column is retitled; BitBtn14Click then reopens it with the
        // new kind.
        qdjcx.close();
        DBGrid2->setColumnTitle(1, partyTitle);
    });
    // Called after the RunAction rather than inside it, so that the query has a RunAction of its
    // own.
    BitBtn14Click();
}

void DetailQueryPage::rrb5Click()
{
    // "All" changes no title and only runs the query again.
    BitBtn14Click();
}

void DetailQueryPage::DBGrid2CellClick()
{
    RunAction([this] {
        Query &list = qdjcx;
        if (!list.active() || list.isEmpty() || list.recNo() < 0)
            return;
        // Kept in the session; PageEntered moves back to this iid after it runs the query.
        m_session.lastRowId = list.integer(QStringLiteral("iid"));
        ShowWeightList(Memo4, list.text(QStringLiteral("mx")));
    });
}

void DetailQueryPage::BitBtn17Click()
{
    RunAction([this] {
        // The right is checked before the list is looked at.
        RequireRight(m_session, QStringLiteral("明细汇总及导出"));
        Query &list = qdjcx;
        if (!list.active() || list.isEmpty())
            return;
        ExportDBGridToXls(&list, DBGrid2);
    });
}

void DetailQueryPage::BitBtn15Click()
{
    RunAction([this] {
        RequireRight(m_session, QStringLiteral("修改删除"));
        Query &list = qdjcx;
        if (!list.active() || list.isEmpty() || list.recNo() < 0)
            return;
        // The values come from the current row: its iid and the header fields that kListColumns
        // includes for a reload.
        emit reloadRequested(LineHeaderValuesOf(list));
    });
}

ReportEngine &DetailQueryPage::reportEngine()
{
    // A function-local static: one engine for the whole run, made on first use.
    static ReportEngine engine;
    return engine;
}

void DetailQueryPage::btnfh2Click()
{
    NumberSavedLinePagesOf(qdjcx);
}

void DetailQueryPage::BitBtn16Click()
{
    RunAction([this] {
        Query &list = qdjcx;
        if (!list.active() || list.isEmpty() || list.recNo() < 0)
            return;
        const QString number = list.text(QStringLiteral("djh"));
        const QString kind = list.text(QStringLiteral("djlx"));
        if (!AskYesNo(QStringLiteral("您确定要重打印打单号为：") + number + QStringLiteral("单据吗？")))
            return;
        // Pages are numbered and the staging is filled before the kind is checked; a line of any
        // other kind stops after these two steps without a preview.
        btnfh2Click();
        FillReprintStaging(number);
        if (kind != QStringLiteral("出库单") && kind != QStringLiteral("入库单"))
            return;
        ReportEngine &engine = reportEngine();
        UseDocumentLayout(engine);
        // true selects the outbound template and false the inbound one.
        LoadTemplateOrStop(engine, DocumentTemplatePath(kind == QStringLiteral("出库单")));
        // The pages are built before the preview opens on them.
        engine.BuildPages();
        engine.OpenPreview(this);
    });
}
