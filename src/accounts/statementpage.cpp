/*
 * Statement page. The filter boxes (document number, party, date range, salesperson, outbound or
 * inbound) drive OpenStatementLines into qdzcx, shown by DBGrid10, and ReadStatementTotals puts
 * the quantity and amount totals into sbdz. Printing stages the open lines with the company's
 * details through FillStatementStaging, loads the template of the chosen kind into rmkdst, builds
 * its pages and opens the preview. The design menu opens the same template file in the report
 * designer. StartUp resets the boxes to their defaults and reloads the salesperson list, and every
 * action runs inside RunAction and builds its StatementFilter from the boxes at the moment it
 * runs.
 */
#include "accounts/statementpage.h"

#include "accounts/statements.h"
#include "data/paths.h"
#include "data/session.h"
#include "data/textforms.h"
#include "data/tglobal.h"
#include "documents/documentprint.h"
#include "documents/lineentry.h"
#include "printing/reportdesigner.h"
#include "services/action.h"
#include "services/clock.h"
#include "services/dbgrid.h"
#include "services/formkit.h"
#include "services/gridexport.h"
#include "services/statuspanels.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Column order matters: index 2 is khmc, whose title StartUp and the kind radios switch between
// customer and supplier.
QList<GridColumn> lineColumns()
{
    QList<GridColumn> c = {
        Column(QStringLiteral("drq"), QStringLiteral("日期"), 90),
        Column(QStringLiteral("djh"), QStringLiteral("单据号"), 120),
        Column(QStringLiteral("khmc"), QStringLiteral("客户名称"), 140),
        Column(QStringLiteral("khdh"), QStringLiteral("电话"), 100),
        Column(QStringLiteral("khdz"), QStringLiteral("地址"), 140),
        Column(QStringLiteral("spmc"), QStringLiteral("商品名称"), 130),
        Column(QStringLiteral("xhgg"), QStringLiteral("色号"), 70),
        Column(QStringLiteral("dw"), QStringLiteral("单位"), 45),
    };
    // The roll columns, titled "1".."8" in bold.
    for (int i = 1; i <= 8; ++i)
        c << Column(QStringLiteral("zd%1").arg(i), QString::number(i), 45, {.boldTitle = true});
    c << Column(QStringLiteral("sl"), QStringLiteral("数量"), 70)
      << Column(QStringLiteral("dj"), QStringLiteral("单价"), 60)
      << Column(QStringLiteral("je"), QStringLiteral("金额"), 80)
      << Column(QStringLiteral("jsr"), QStringLiteral("经手人"), 60)
      << Column(QStringLiteral("ywy"), QStringLiteral("业务员"), 60)
      << Column(QStringLiteral("djlx"), QStringLiteral("单据类型"), 70)
      << Column(QStringLiteral("bz"), QStringLiteral("备注"), 100);
    c << Column(QStringLiteral("sfth"), QStringLiteral("是否退货"), 60, {.visible = false})
      << Column(QStringLiteral("sgdh"), QStringLiteral("手工单号"), 90);
    return c;
}

} // namespace

StatementPage::StatementPage(Session &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("TabSheet19"));
    // One statement per party: its pages numbered on their own, its lines
    // named by goods and colour where a text of theirs follows the statement.
    rmkdst.SetLinkColumn(QStringLiteral("khmc"));
    rmkdst.SetGroupColumn(QStringLiteral("khmc"));
    rmkdst.SetLineNameColumns({QStringLiteral("spmc"), QStringLiteral("xhgg")});
    rmkdst.SetFields(StatementStagingFields());
    buildControls();
}

void StatementPage::buildControls()
{
    GroupBox31 = Named(new QGroupBox(QStringLiteral("查询条件"), this), "GroupBox31");
    Label103 = NamedLabel(GroupBox31, "Label103", QStringLiteral("单据号"));
    edjh = NamedBox(GroupBox31, "edjh", 120);
    Label104 = NamedLabel(GroupBox31, "Label104", QStringLiteral("客户名称"));
    ekhmc = NamedBox(GroupBox31, "ekhmc", 130);
    Label105 = NamedLabel(GroupBox31, "Label105", QStringLiteral("日期从"));
    erq1 = NamedBox(GroupBox31, "erq1", 90);
    // The two ">>>" buttons have no action: hidden, they keep their place.
    BitBtn87 = DateButton(GroupBox31, "BitBtn87");
    Label106 = NamedLabel(GroupBox31, "Label106", QStringLiteral("到"));
    erq2 = NamedBox(GroupBox31, "erq2", 90);
    BitBtn88 = DateButton(GroupBox31, "BitBtn88");
    for (QPushButton *b : {BitBtn87, BitBtn88})
        b->setFocusPolicy(Qt::NoFocus);
    Label107 = NamedLabel(GroupBox31, "Label107", QStringLiteral("业务员"));
    cbywy = Named(new QComboBox(GroupBox31), "cbywy");
    // Editable without inserting: a typed name is not added to the list, and currentText still
    // returns it for the filter.
    cbywy->setEditable(true);
    cbywy->setInsertPolicy(QComboBox::NoInsert);
    cbywy->setMaxVisibleItems(30);
    cbywy->setMinimumContentsLength(8);

    GroupBox32 = Named(new QGroupBox(GroupBox31), "GroupBox32");
    rbdz1 = Named(new QRadioButton(QStringLiteral("出库单"), GroupBox32), "rbdz1");
    rbdz2 = Named(new QRadioButton(QStringLiteral("入库单"), GroupBox32), "rbdz2");
    // Checked before the toggled connections below, so construction runs no rbdz1Click.
    rbdz1->setChecked(true);
    auto *radios = new QHBoxLayout(GroupBox32);
    radios->setContentsMargins(8, 2, 8, 2);
    radios->addWidget(rbdz1);
    radios->addWidget(rbdz2);

    BitBtn84 = NamedButton(GroupBox31, "BitBtn84", QStringLiteral("查询"));
    BitBtn85 = NamedButton(GroupBox31, "BitBtn85", QStringLiteral("批量打印对账单"));
    BitBtn86 = NamedButton(GroupBox31, "BitBtn86", QStringLiteral("导出到Excel"));
    BitBtn89 = NamedButton(GroupBox31, "BitBtn89", QStringLiteral("对账单报表设计"));
    // Captioned with its own object name and hidden; its click runs BitBtn90Click.
    BitBtn90 = Named(new QPushButton(QStringLiteral("BitBtn90"), GroupBox31), "BitBtn90");
    BitBtn90->setVisible(false);

    auto *row1 = new QHBoxLayout;
    AddRow(row1, {Label103, edjh, Label104, ekhmc, Label105, erq1, BitBtn87, Label106, erq2, BitBtn88, Label107, cbywy,
                  GroupBox32});
    auto *row2 = new QHBoxLayout;
    AddRow(row2, {BitBtn84, BitBtn85, BitBtn86, BitBtn89});
    auto *group = new QVBoxLayout(GroupBox31);
    group->addLayout(row1);
    group->addLayout(row2);

    DBGrid10 = Named(new DBGrid(this), "DBGrid10");
    DBGrid10->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid10->setQuery(&qdzcx, lineColumns());
    // Panels 0 and 2 hold the titles and panels 1 and 3 the totals that BitBtn84Click writes; only
    // 1 and 3 are tied to qdzcx below.
    sbdz = Named(new StatusPanels({{QStringLiteral("总数量"), 100, true},
                                   {QString(), 200},
                                   {QStringLiteral("总金额"), 100, true},
                                   {QString(), 200}},
                                  this),
                 "sbdz");
    sbdz->clearWhenClosed(&qdzcx, {1, 3});

    pop1 = Named(new QMenu(this), "pop1");
    MenuItem1 = pop1->addAction(QStringLiteral("出库对帐单设计"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    MenuItem2 = pop1->addAction(QStringLiteral("入库对帐单设计"));
    MenuItem2->setObjectName(QStringLiteral("MenuItem2"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(GroupBox31);
    layout->addWidget(DBGrid10, 1);
    layout->addWidget(sbdz);

    // toggled also fires for the button being switched off; the on test makes one handler run per
    // switch.
    connect(rbdz1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rbdz1Click();
    });
    connect(rbdz2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rbdz2Click();
    });
    connect(BitBtn84, &QPushButton::clicked, this, [this] { BitBtn84Click(); });
    connect(BitBtn85, &QPushButton::clicked, this, [this] { BitBtn85Click(); });
    connect(BitBtn86, &QPushButton::clicked, this, [this] { BitBtn86Click(); });
    connect(BitBtn89, &QPushButton::clicked, this, [this] { BitBtn89Click(); });
    connect(BitBtn90, &QPushButton::clicked, this, [this] { BitBtn90Click(); });
    connect(MenuItem1, &QAction::triggered, this, [this] { MenuItem1Click(); });
    connect(MenuItem2, &QAction::triggered, this, [this] { MenuItem2Click(); });
}

void StatementPage::StartUp()
{
    // The default range starts 30 days before today and ends today.
    erq1->setText(DateToText(Today().addDays(-30)));
    erq2->setText(DateToText(Today()));
    ekhmc->clear();
    edjh->clear();
    DBGrid10->setColumnTitle(2, QStringLiteral("客户名称"));
    // The salesperson filter lists every staff name.
    cbywy->clear();
    cbywy->addItems(StaffNameList());
    // Cleared after filling, so no salesperson is preselected.
    cbywy->setEditText(QString());
}

void StatementPage::PageEntered() {}

void StatementPage::closeLists()
{
    qdzcx.close();
    m_documents.close();
}

// Read afresh from the boxes on each call, so printing and the documents action use what the boxes
// hold at that moment.
StatementFilter StatementPage::filter() const
{
    StatementFilter f;
    f.party = ekhmc->text();
    f.number = edjh->text();
    f.from = erq1->text();
    f.to = erq2->text();
    f.salesperson = cbywy->currentText();
    // rbdz1 checked means outbound; any other state counts as inbound.
    f.outbound = rbdz1->isChecked();
    return f;
}

void StatementPage::rbdz1Click()
{
    RunAction([this] {
        // Closing the lines when the kind changes keeps lines of one kind from showing under the
        // other kind's column title.
        qdzcx.close();
        DBGrid10->setColumnTitle(2, QStringLiteral("客户名称"));
    });
}

void StatementPage::rbdz2Click()
{
    RunAction([this] {
        qdzcx.close();
        DBGrid10->setColumnTitle(2, QStringLiteral("供应商"));
    });
}

void StatementPage::BitBtn84Click()
{
    RunAction([this] {
        const StatementFilter f = filter();
        // Lines and totals are two separate reads with the same filter.
        OpenStatementLines(qdzcx, f);
        const StatementTotals totals = ReadStatementTotals(f);
        sbdz->setPanelText(1, FormatGeneral(totals.weight));
        sbdz->setPanelText(3, FormatGeneral(totals.amount));
    });
}

void StatementPage::BitBtn90Click()
{
    // Opens m_documents, the second list that closeLists closes together with qdzcx, on the same
    // filter.
    RunAction([this] { OpenStatementDocuments(m_documents, filter()); });
}

QString StatementPage::statementTemplatePath(bool outbound) const
{
    // Printing and designing both take this path, so the designer edits the very file that
    // printing loads.
    return ProgramDir() + (outbound ? QStringLiteral("report/sdgdz.rmf") : QStringLiteral("report/sdgdzr.rmf"));
}

void StatementPage::BitBtn85Click()
{
    RunAction([this] {
        // Nothing is printed without open, non-empty lines; the action returns silently.
        if (!qdzcx.active() || qdzcx.isEmpty())
            return;
        const StatementFilter f = filter();
        const TGlobal &settings = m_session.settings();
        // The company's name, phone and address come from the session's settings into the staging.
        FillStatementStaging(qdzcx, f, settings.str_gsmc, settings.str_gsdh, settings.str_gsdz);
        LoadTemplateOrStop(rmkdst, statementTemplatePath(f.outbound));
        // Template first, then pages, then preview: BuildPages lays the staged lines out on the
        // template just loaded.
        rmkdst.BuildPages();
        rmkdst.OpenPreview(window());
    });
}

void StatementPage::BitBtn86Click()
{
    RunAction([this] {
        // Same guard as printing: there is no export from closed or empty lines.
        if (!qdzcx.active() || qdzcx.isEmpty())
            return;
        ExportDBGridToXls(&qdzcx, DBGrid10);
    });
}

void StatementPage::BitBtn89Click()
{
    // Shows the two design entries at the mouse position; no design runs until one of them is
    // chosen.
    pop1->popup(QCursor::pos());
}

void StatementPage::designTemplate(bool outbound)
{
    RunAction([&] {
        const QString path = statementTemplatePath(outbound);
        // Loads the kind's current template before opening the designer on it, and passes the same
        // path to the designer.
        rmkdst.LoadTemplate(path);
        OpenReportDesigner(rmkdst, window(), path);
    });
}

void StatementPage::MenuItem1Click()
{
    // true selects the outbound template path.
    designTemplate(true);
}

void StatementPage::MenuItem2Click()
{
    designTemplate(false);
}
