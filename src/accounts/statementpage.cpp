#include "accounts/statementpage.h"
#include "services/formkit.h"

#include "accounts/statements.h"
#include "data/datamod.h"
#include "data/paths.h"
#include "data/textforms.h"
#include "data/tglobal.h"
#include "services/pickerdialog.h"
#include "services/statuspanels.h"
#include "documents/documentprint.h"
#include "printing/reportdesigner.h"
#include "services/action.h"
#include "services/clock.h"
#include "services/dbgrid.h"
#include "services/gridexport.h"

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

QPushButton *pageButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = named(new QPushButton(caption, parent), name);
    b->setAutoDefault(true);
    return b;
}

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
    for (int i = 1; i <= 8; ++i) {
        GridColumn roll = Column(QStringLiteral("zd%1").arg(i), QString::number(i), 45);
        roll.titleBold = true;
        c << roll;
    }
    c << Column(QStringLiteral("sl"), QStringLiteral("数量"), 70)
      << Column(QStringLiteral("dj"), QStringLiteral("单价"), 60)
      << Column(QStringLiteral("je"), QStringLiteral("金额"), 80)
      << Column(QStringLiteral("jsr"), QStringLiteral("经手人"), 60)
      << Column(QStringLiteral("ywy"), QStringLiteral("业务员"), 60)
      << Column(QStringLiteral("djlx"), QStringLiteral("单据类型"), 70)
      << Column(QStringLiteral("bz"), QStringLiteral("备注"), 100);
    GridColumn returned = Column(QStringLiteral("sfth"), QStringLiteral("是否退货"), 60);
    returned.visible = false;
    c << returned << Column(QStringLiteral("sgdh"), QStringLiteral("手工单号"), 90);
    return c;
}

} // namespace

StatementPage::StatementPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet19"));
    rmkdst.SetLinkColumn(QStringLiteral("khmc"));
    rmkdst.SetFields(DocumentStagingFields());
    buildControls();
}

void StatementPage::buildControls()
{
    GroupBox31 = named(new QGroupBox(QStringLiteral("查询条件"), this), "GroupBox31");
    auto label = [this](const char *name, const QString &caption) {
        auto *l = named(new QLabel(caption, GroupBox31), name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto edit = [this](const char *name, int width) {
        auto *e = named(new QLineEdit(GroupBox31), name);
        e->setMinimumWidth(width);
        return e;
    };
    Label103 = label("Label103", QStringLiteral("单据号"));
    edjh = edit("edjh", 120);
    Label104 = label("Label104", QStringLiteral("客户名称"));
    ekhmc = edit("ekhmc", 130);
    Label105 = label("Label105", QStringLiteral("日期从"));
    erq1 = edit("erq1", 90);
    BitBtn87 = named(new QPushButton(QStringLiteral(">>>"), GroupBox31), "BitBtn87");
    Label106 = label("Label106", QStringLiteral("到"));
    erq2 = edit("erq2", 90);
    BitBtn88 = named(new QPushButton(QStringLiteral(">>>"), GroupBox31), "BitBtn88");
    for (QPushButton *b : {BitBtn87, BitBtn88}) {
        b->setVisible(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    Label107 = label("Label107", QStringLiteral("业务员"));
    cbywy = named(new QComboBox(GroupBox31), "cbywy");
    cbywy->setEditable(true);
    cbywy->setInsertPolicy(QComboBox::NoInsert);
    cbywy->setMaxVisibleItems(30);
    cbywy->setMinimumContentsLength(8);

    GroupBox32 = named(new QGroupBox(GroupBox31), "GroupBox32");
    rbdz1 = named(new QRadioButton(QStringLiteral("出库单"), GroupBox32), "rbdz1");
    rbdz2 = named(new QRadioButton(QStringLiteral("入库单"), GroupBox32), "rbdz2");
    rbdz1->setChecked(true);
    auto *radios = new QHBoxLayout(GroupBox32);
    radios->setContentsMargins(8, 2, 8, 2);
    radios->addWidget(rbdz1);
    radios->addWidget(rbdz2);

    BitBtn84 = pageButton(GroupBox31, "BitBtn84", QStringLiteral("查询"));
    BitBtn85 = pageButton(GroupBox31, "BitBtn85", QStringLiteral("批量打印对账单"));
    BitBtn86 = pageButton(GroupBox31, "BitBtn86", QStringLiteral("导出到Excel"));
    BitBtn89 = pageButton(GroupBox31, "BitBtn89", QStringLiteral("对账单报表设计"));
    BitBtn90 = named(new QPushButton(QStringLiteral("BitBtn90"), GroupBox31), "BitBtn90");
    BitBtn90->setVisible(false);

    auto *row1 = new QHBoxLayout;
    row1->addWidget(Label103);
    row1->addWidget(edjh);
    row1->addWidget(Label104);
    row1->addWidget(ekhmc);
    row1->addWidget(Label105);
    row1->addWidget(erq1);
    row1->addWidget(BitBtn87);
    row1->addWidget(Label106);
    row1->addWidget(erq2);
    row1->addWidget(BitBtn88);
    row1->addWidget(Label107);
    row1->addWidget(cbywy);
    row1->addWidget(GroupBox32);
    row1->addStretch();
    auto *row2 = new QHBoxLayout;
    for (QPushButton *b : {BitBtn84, BitBtn85, BitBtn86, BitBtn89})
        row2->addWidget(b);
    row2->addStretch();
    auto *group = new QVBoxLayout(GroupBox31);
    group->addLayout(row1);
    group->addLayout(row2);

    DBGrid10 = named(new DBGrid(this), "DBGrid10");
    DBGrid10->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sbdz = named(new StatusPanels({{QStringLiteral("总数量"), 100, true},
                                   {QString(), 200},
                                   {QStringLiteral("总金额"), 100, true},
                                   {QString(), 200}},
                                  this),
                 "sbdz");
    bindData();

    pop1 = named(new QMenu(this), "pop1");
    MenuItem1 = pop1->addAction(QStringLiteral("出库对帐单设计"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    MenuItem2 = pop1->addAction(QStringLiteral("入库对帐单设计"));
    MenuItem2->setObjectName(QStringLiteral("MenuItem2"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(GroupBox31);
    layout->addWidget(DBGrid10, 1);
    layout->addWidget(sbdz);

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

void StatementPage::bindData()
{
    if (m_bound || !DemoDM)
        return;
    DBGrid10->setQuery(&DemoDM->qdzcx, lineColumns());
    sbdz->clearWhenClosed(&DemoDM->qdzcx, {1, 3});
    m_bound = true;
}

void StatementPage::StartUp()
{
    bindData();
    erq1->setText(DateToText(today().addDays(-30)));
    erq2->setText(DateToText(today()));
    ekhmc->clear();
    edjh->clear();
    DemoDM->qdjcx.close();
    DBGrid10->setColumnTitle(2, QStringLiteral("客户名称"));
    // The salesperson filter lists every staff name.
    Query &qcx = DemoDM->qcx;
    qcx.close();
    qcx.clear();
    qcx.add(QStringLiteral("select  * from zgxxb "));
    qcx.open();
    cbywy->clear();
    for (qcx.first(); !qcx.eof(); qcx.next())
        cbywy->addItem(qcx.text(QStringLiteral("zgxm")));
    cbywy->setEditText(QString());
    qcx.close();
}

void StatementPage::PageEntered() {}

StatementFilter StatementPage::filter() const
{
    StatementFilter f;
    f.party = ekhmc->text();
    f.number = edjh->text();
    f.from = erq1->text();
    f.to = erq2->text();
    f.salesperson = cbywy->currentText();
    f.outbound = rbdz1->isChecked();
    return f;
}

void StatementPage::rbdz1Click()
{
    runAction([this] {
        DemoDM->qdzcx.close();
        DBGrid10->setColumnTitle(2, QStringLiteral("客户名称"));
    });
}

void StatementPage::rbdz2Click()
{
    runAction([this] {
        DemoDM->qdzcx.close();
        DBGrid10->setColumnTitle(2, QStringLiteral("供应商"));
    });
}

void StatementPage::BitBtn84Click()
{
    runAction([this] {
        const StatementFilter f = filter();
        OpenStatementLines(DemoDM->qdzcx, f);
        const StatementTotals totals = ReadStatementTotals(f);
        sbdz->setPanelText(1, FormatGeneral(totals.weight));
        sbdz->setPanelText(3, FormatGeneral(totals.amount));
    });
}

void StatementPage::BitBtn90Click()
{
    runAction([this] { OpenStatementDocuments(m_documents, filter()); });
}

QString StatementPage::statementTemplatePath(bool outbound) const
{
    return ProgramDir() + (outbound ? QStringLiteral("report/sdgdz.rmf") : QStringLiteral("report/sdgdzr.rmf"));
}

void StatementPage::BitBtn85Click()
{
    runAction([this] {
        Query &qdzcx = DemoDM->qdzcx;
        if (!qdzcx.active() || qdzcx.isEmpty())
            return;
        const StatementFilter f = filter();
        FillStatementStaging(qdzcx, f, Global->str_gsmc, Global->str_gsdh, Global->str_gsdz);
        LoadTemplateOrStop(rmkdst, statementTemplatePath(f.outbound));
        rmkdst.BuildPages();
        rmkdst.OpenPreview(window());
    });
}

void StatementPage::BitBtn86Click()
{
    runAction([this] {
        Query &qdzcx = DemoDM->qdzcx;
        if (!qdzcx.active() || qdzcx.isEmpty())
            return;
        ExportDBGridToXls(&qdzcx, DBGrid10);
    });
}

void StatementPage::BitBtn89Click()
{
    pop1->popup(QCursor::pos());
}

void StatementPage::designTemplate(bool outbound)
{
    runAction([&] {
        const QString path = statementTemplatePath(outbound);
        rmkdst.LoadTemplate(path);
        OpenReportDesigner(rmkdst, window(), path);
    });
}

void StatementPage::MenuItem1Click()
{
    designTemplate(true);
}

void StatementPage::MenuItem2Click()
{
    designTemplate(false);
}
