/*
 * Builds the sales analysis page, where one list, qfx, is shown by one of three grids according to
 * the grouping radio button. Switching the grouping shows its grid and closes qfx, so no grid
 * shows rows whose first column belongs to another grouping. BitBtn32Click validates the dates,
 * reads the grouping from the same radio buttons, and fills qfx and the two status panels. StartUp
 * sets the default range.
 */
#include "analysis/salesanalysispage.h"

#include "analysis/salesanalysis.h"
#include "data/textforms.h"
#include "services/action.h"
#include "services/clock.h"
#include "services/datepicker.h"
#include "services/dbgrid.h"
#include "services/formkit.h"
#include "services/gridexport.h"
#include "services/prompt.h"
#include "services/statuspanels.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QList<GridColumn> GroupColumns(const QString &field, const QString &title)
{
    // Only the first column differs between the groupings; the weight and amount columns are
    // expr1001 and expr1002 for all three.
    return {Column(field, title, 260), Column(QStringLiteral("expr1001"), QStringLiteral("总重量"), 140),
            Column(QStringLiteral("expr1002"), QStringLiteral("总金额"), 140)};
}

} // namespace

SalesAnalysisPage::SalesAnalysisPage(Session &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("TabSheet6"));

    GroupBox10 = Named(new QGroupBox(QStringLiteral("查询条件"), this), "GroupBox10");
    Label53 = NamedLabel(GroupBox10, "Label53", QStringLiteral("日期从"));
    Edit34 = NamedBox(GroupBox10, "Edit34", 100);
    BitBtn34 = DateButton(GroupBox10, "BitBtn34");
    Label54 = NamedLabel(GroupBox10, "Label54", QStringLiteral("到"));
    Edit35 = NamedBox(GroupBox10, "Edit35", 100);
    BitBtn35 = DateButton(GroupBox10, "BitBtn35");

    GroupBox11 = Named(new QGroupBox(GroupBox10), "GroupBox11");
    rb1 = Named(new QRadioButton(QStringLiteral("按单位"), GroupBox11), "rb1");
    rb2 = Named(new QRadioButton(QStringLiteral("按名称"), GroupBox11), "rb2");
    rb5 = Named(new QRadioButton(QStringLiteral("按业务员"), GroupBox11), "rb5");
    // rb1 starts checked, matching DBGrid8 as the one grid left visible below.
    rb1->setChecked(true);
    auto *groupings = new QHBoxLayout(GroupBox11);
    groupings->setContentsMargins(6, 2, 6, 2);
    AddRow(groupings, {rb1, rb2, rb5});

    // Hidden in the window's layout and read by nothing.
    GroupBox12 = Named(new QGroupBox(GroupBox10), "GroupBox12");
    rb3 = Named(new QRadioButton(QStringLiteral("按销售数量排序"), GroupBox12), "rb3");
    rb4 = Named(new QRadioButton(QStringLiteral("按销售金额排序"), GroupBox12), "rb4");
    rb3->setChecked(true);
    // rb3 and rb4 sit in a hidden box that no code reads, so the groups keep the query's Chinese
    // order.
    GroupBox12->setVisible(false);

    BitBtn32 = NamedButton(GroupBox10, "BitBtn32", QStringLiteral("查询"));
    BitBtn33 = NamedButton(GroupBox10, "BitBtn33", QStringLiteral("导出到Excel"));

    AddRow(new QHBoxLayout(GroupBox10), {Label53, Edit34, BitBtn34, Label54, Edit35, BitBtn35, nullptr, GroupBox11,
                                         GroupBox12, nullptr, BitBtn32, BitBtn33});

    DBGrid8 = ListGrid(this, "DBGrid8");
    DBGrid9 = ListGrid(this, "DBGrid9");
    DBGrid16 = ListGrid(this, "DBGrid16");
    // All three grids share qfx, so an opened list fits only the grid whose first column matches
    // the grouping it was opened with.
    DBGrid8->setQuery(&qfx, GroupColumns(QStringLiteral("khmc"), QStringLiteral("客户名称")));
    DBGrid9->setQuery(&qfx, GroupColumns(QStringLiteral("spmc"), QStringLiteral("商品名称")));
    DBGrid16->setQuery(&qfx, GroupColumns(QStringLiteral("ywy"), QStringLiteral("业务员")));
    DBGrid9->setVisible(false);
    DBGrid16->setVisible(false);

    sb4 = Named(new StatusPanels({{QStringLiteral("总数量"), 100, true, true},
                                  {QStringLiteral("0"), 200},
                                  {QStringLiteral("总金额"), 100, true, true},
                                  {QStringLiteral("0"), 200}},
                                 this),
                "sb4");

    StackQueryPage(this, GroupBox10, {DBGrid8, DBGrid9, DBGrid16}, sb4);

    AttachDatePicker(Edit34, BitBtn34, Edit35);
    AttachDatePicker(Edit35, BitBtn35);
    // Enter moves from the first date to the second, and Enter there runs the query.
    EnterMovesTo(Edit34, Edit35);
    EnterPresses(Edit35, BitBtn32);
    SetTabChain({Edit34, BitBtn34, Edit35, BitBtn35, rb1});
    connect(BitBtn32, &QPushButton::clicked, this, &SalesAnalysisPage::BitBtn32Click);
    connect(BitBtn33, &QPushButton::clicked, this, &SalesAnalysisPage::BitBtn33Click);
    // toggled fires for the button turned off as well as the one turned on; acting only on true
    // runs showGrouping once per switch.
    connect(rb1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rb1Click();
    });
    connect(rb2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rb2Click();
    });
    connect(rb5, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rb5Click();
    });
}

void SalesAnalysisPage::StartUp()
{
    // The default range runs from 30 days before today up to today, both days included.
    Edit34->setText(DateToText(Today().addDays(-30)));
    Edit35->setText(DateToText(Today()));
}

void SalesAnalysisPage::PageEntered() {}

void SalesAnalysisPage::closeLists()
{
    qfx.close();
}

DBGrid *SalesAnalysisPage::currentGrid() const
{
    // Checks rb2 and rb5 in the same order as BitBtn32Click, with rb1 as the fallback, so export
    // and query agree on the grouping.
    if (rb2->isChecked())
        return DBGrid9;
    if (rb5->isChecked())
        return DBGrid16;
    return DBGrid8;
}

void SalesAnalysisPage::BitBtn32Click()
{
    RunAction([this] {
        QDate from, to;
        // Empty or unreadable dates show the refusal, and the action stops before qfx is touched.
        const QString refusal = CheckAnalysisRange(Edit34->text(), Edit35->text(), &from, &to);
        if (!refusal.isEmpty()) {
            ShowMessage(refusal);
            Abort();
        }
        const AnalysisGrouping grouping = rb2->isChecked()   ? AnalysisGrouping::ByGoods
                                          : rb5->isChecked() ? AnalysisGrouping::BySalesperson
                                                             : AnalysisGrouping::ByParty;
        const AnalysisTotals totals = OpenSalesAnalysis(qfx, grouping, from, to);
        // Panel 1, captioned 总数量, shows the weight, and panel 3 shows the amount.
        sb4->setPanelText(1, FormatGeneral(totals.weight));
        sb4->setPanelText(3, FormatGeneral(totals.amount));
    });
}

void SalesAnalysisPage::BitBtn33Click()
{
    // The salesperson grouping exports its grid like the other two.
    RunAction([this] { ExportListWithRight(m_session, currentGrid(), ExportPath::Xls); });
}

void SalesAnalysisPage::showGrouping(DBGrid *shown)
{
    for (DBGrid *g : {DBGrid8, DBGrid9, DBGrid16})
        g->setVisible(g == shown);
    // qfx is closed even if it was just opened for another grouping, so the newly shown grid stays
    // empty until the next query.
    RunAction([this] { qfx.close(); });
}

void SalesAnalysisPage::rb1Click()
{
    showGrouping(DBGrid8);
}

void SalesAnalysisPage::rb2Click()
{
    showGrouping(DBGrid9);
}

void SalesAnalysisPage::rb5Click()
{
    showGrouping(DBGrid16);
}
