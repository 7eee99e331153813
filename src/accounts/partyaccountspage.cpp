/*
 * Builds the two-tab page shared by receivables and payables from a Names table. One tab lists
 * owed sums per party into qzqk; the other lists settlements into qhkmx. Each tab has a filter
 * group, grid, status bar and export button. Each button handler does its work inside RunAction,
 * opens its list through OpenOwedSums or OpenSettlements with the side from Names, and writes the
 * returned total into panel 1 of that tab's status bar. Closing a list clears that panel again
 * through clearWhenClosed, and the two exports take opposite paths, chosen by summaryViaExcel.
 */
#include "accounts/partyaccountspage.h"

#include "data/textforms.h"
#include "services/action.h"
#include "services/datepicker.h"
#include "services/dbgrid.h"
#include "services/formkit.h"
#include "services/gridexport.h"
#include "services/rights.h"
#include "services/statuspanels.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Object names in Names are Latin-1; captions are decoded as UTF-8 where they are used.
QString latin(const char *name)
{
    return QString::fromLatin1(name);
}

// The status bar of a sub-page: a raised, centred caption and the total.
StatusPanels *totalBar(QWidget *parent, const char *name, const QString &caption)
{
    // Panel 0 holds the caption; panel 1 starts blank and later receives the total.
    auto *bar = new StatusPanels({{caption, 200, true, true}, {QString(), 200}}, parent);
    bar->setObjectName(latin(name));
    return bar;
}

} // namespace

PartyAccountsPage::PartyAccountsPage(const Names &names, Session &session, QWidget *parent)
    : QWidget(parent), m_names(names), m_session(session)
{
    setObjectName(latin(names.page));
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(latin(names.pages));
    // The summary is built first, so it is the first tab.
    buildSummary(names);
    buildDetail(names);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_pages);
}

void PartyAccountsPage::buildSummary(const Names &n)
{
    // Created without a parent; addTab reparents it into the tab widget.
    m_summaryTab = new QWidget;
    m_summaryTab->setObjectName(latin(n.summaryTab));
    m_pages->addTab(m_summaryTab, QString::fromUtf8(n.summaryCaption));

    m_summaryGroup = new QGroupBox(QStringLiteral("查询条件"), m_summaryTab);
    m_summaryGroup->setObjectName(latin(n.summaryGroup));
    m_summaryPartyLabel = NamedLabel(m_summaryGroup, n.summaryPartyLabel, QString::fromUtf8(n.partyCaption));
    m_summaryParty = NamedBox(m_summaryGroup, n.summaryParty, 180);
    m_sumButton = NamedButton(m_summaryGroup, n.sumButton, QStringLiteral("统计"));
    m_summaryExport = NamedButton(m_summaryGroup, n.summaryExport, QStringLiteral("导出Excel"));
    AddRow(new QHBoxLayout(m_summaryGroup),
           {m_summaryPartyLabel, m_summaryParty, nullptr, m_sumButton, m_summaryExport});

    m_summaryGrid = ListGrid(m_summaryTab, n.summaryGrid);
    // The grid is bound to the member qzqk, showing khmc and wfkje under captions taken from
    // Names.
    m_summaryGrid->setQuery(&qzqk, {Column(QStringLiteral("khmc"), QString::fromUtf8(n.summaryTitle), 260),
                                    Column(QStringLiteral("wfkje"), QString::fromUtf8(n.owedTitle), 160)});
    m_summaryBar = totalBar(m_summaryTab, n.summaryBar, QString::fromUtf8(n.summaryBarCaption));
    // Panel 1 is cleared whenever qzqk closes, so a total never outlives its list.
    m_summaryBar->clearWhenClosed(&qzqk, {1});
    StackQueryPage(m_summaryTab, m_summaryGroup, {m_summaryGrid}, m_summaryBar);

    // Enter in the party box presses "统计".
    EnterPresses(m_summaryParty, m_sumButton);
    connect(m_sumButton, &QPushButton::clicked, this, [this] { sumClick(); });
    connect(m_summaryExport, &QPushButton::clicked, this, [this] { summaryExportClick(); });
}

void PartyAccountsPage::buildDetail(const Names &n)
{
    m_detailTab = new QWidget;
    m_detailTab->setObjectName(latin(n.detailTab));
    m_pages->addTab(m_detailTab, QString::fromUtf8(n.detailCaption));

    m_detailGroup = new QGroupBox(QStringLiteral("查询条件"), m_detailTab);
    m_detailGroup->setObjectName(latin(n.detailGroup));
    m_detailPartyLabel = NamedLabel(m_detailGroup, n.detailPartyLabel, QString::fromUtf8(n.partyCaption));
    m_detailParty = NamedBox(m_detailGroup, n.detailParty, 160);
    m_fromLabel = NamedLabel(m_detailGroup, n.fromLabel, QString::fromUtf8(n.fromCaption));
    m_fromBox = NamedBox(m_detailGroup, n.fromBox, 100);
    m_fromButton = DateButton(m_detailGroup, n.fromButton);
    m_toLabel = NamedLabel(m_detailGroup, n.toLabel, QStringLiteral("到"));
    m_toBox = NamedBox(m_detailGroup, n.toBox, 100);
    m_toButton = DateButton(m_detailGroup, n.toButton);

    m_sortGroup = new QGroupBox(m_detailGroup);
    m_sortGroup->setObjectName(latin(n.sortGroup));
    m_byDate = new QRadioButton(QStringLiteral("按日期排序"), m_sortGroup);
    m_byDate->setObjectName(latin(n.byDate));
    // Date order is the default; queryClick reads only m_byParty, so date order is simply "not by
    // party".
    m_byDate->setChecked(true);
    m_byParty = new QRadioButton(QStringLiteral("按客户排序"), m_sortGroup);
    m_byParty->setObjectName(latin(n.byParty));
    auto *sort = new QHBoxLayout(m_sortGroup);
    sort->setContentsMargins(6, 2, 6, 2);
    sort->addWidget(m_byDate);
    sort->addWidget(m_byParty);

    m_queryButton = NamedButton(m_detailGroup, n.queryButton, QStringLiteral("查询"));
    m_detailExport = NamedButton(m_detailGroup, n.detailExport, QStringLiteral("导出Excel"));
    AddRow(new QHBoxLayout(m_detailGroup),
           {m_detailPartyLabel, m_detailParty, nullptr, m_fromLabel, m_fromBox, m_fromButton, m_toLabel, m_toBox,
            m_toButton, nullptr, m_sortGroup, nullptr, m_queryButton, m_detailExport});

    // The grid is bound to qhkmx; only the party, document, amount and date captions come from
    // Names, the other columns are fixed.
    m_detailGrid = ListGrid(m_detailTab, n.detailGrid);
    m_detailGrid->setQuery(&qhkmx, {
                                       Column(QStringLiteral("zddh"), QStringLiteral("自动单号"), 150),
                                       Column(QStringLiteral("sddh"), QStringLiteral("手动单号"), 150),
                                       Column(QStringLiteral("qkdh"), QString::fromUtf8(n.documentTitle), 130),
                                       Column(QStringLiteral("khmc"), QString::fromUtf8(n.detailPartyTitle), 180),
                                       Column(QStringLiteral("lxdh"), QStringLiteral("联系电话"), 110),
                                       Column(QStringLiteral("zy"), QStringLiteral("摘要"), 140),
                                       Column(QStringLiteral("hkje"), QString::fromUtf8(n.amountTitle), 100),
                                       Column(QStringLiteral("djrq"), QString::fromUtf8(n.dateTitle), 100),
                                       Column(QStringLiteral("czy"), QStringLiteral("操作员"), 70),
                                   });
    m_detailBar = totalBar(m_detailTab, n.detailBar, QString::fromUtf8(n.detailBarCaption));
    // As on the summary tab, closing qhkmx blanks the detail total.
    m_detailBar->clearWhenClosed(&qhkmx, {1});
    StackQueryPage(m_detailTab, m_detailGroup, {m_detailGrid}, m_detailBar);

    AttachDatePicker(m_fromBox, m_fromButton, m_toBox);
    AttachDatePicker(m_toBox, m_toButton);
    // Enter walks from the party box to the from box, then to the to box, where it presses "查询".
    EnterMovesTo(m_detailParty, m_fromBox);
    EnterMovesTo(m_fromBox, m_toBox);
    EnterPresses(m_toBox, m_queryButton);
    // An explicit tab order across the filter controls, the buttons and finally the grid.
    SetTabChain({m_detailParty, m_fromBox, m_fromButton, m_toBox, m_toButton, m_byDate, m_byParty, m_queryButton,
                 m_detailExport, m_detailGrid});
    connect(m_queryButton, &QPushButton::clicked, this, [this] { queryClick(); });
    connect(m_detailExport, &QPushButton::clicked, this, [this] { detailExportClick(); });
}

void PartyAccountsPage::PageEntered()
{
    // Because both bars clear on close, entering the page leaves both grids closed and both totals
    // blank.
    closeLists();
}

void PartyAccountsPage::closeLists()
{
    qzqk.close();
    qhkmx.close();
}

void PartyAccountsPage::sumClick()
{
    RunAction([this] {
        // The party box text is passed through unchanged, even when empty.
        const double total = OpenOwedSums(qzqk, m_names.side, m_summaryParty->text());
        m_summaryBar->setPanelText(1, FormatGeneral(total));
    });
}

void PartyAccountsPage::queryClick()
{
    RunAction([this] {
        SettlementFilter filter;
        filter.side = m_names.side;
        filter.party = m_detailParty->text();
        filter.from = m_fromBox->text();
        filter.to = m_toBox->text();
        // Checked by-party selects party order; otherwise the settlements come in date order.
        filter.byParty = m_byParty->isChecked();
        const double total = OpenSettlements(qhkmx, filter);
        m_detailBar->setPanelText(1, FormatGeneral(total));
    });
}

void PartyAccountsPage::exportList(Query &list, DBGrid *grid, bool viaExcel)
{
    // The right is checked first, even when there is nothing to export.
    RequireRight(m_session, QStringLiteral("明细汇总及导出"));
    if (!list.active() || list.isEmpty())
        return;
    if (viaExcel)
        ExportGridViaExcel(grid);
    else
        ExportDBGridToXls(&list, grid);
}

void PartyAccountsPage::summaryExportClick()
{
    // Summary and detail take opposite export paths: with summaryViaExcel true, the summary goes
    // through ExportGridViaExcel and the details through ExportDBGridToXls.
    RunAction([this] { exportList(qzqk, m_summaryGrid, m_names.summaryViaExcel); });
}

void PartyAccountsPage::detailExportClick()
{
    // Negated so the detail always uses the other export path from the summary.
    RunAction([this] { exportList(qhkmx, m_detailGrid, !m_names.summaryViaExcel); });
}
