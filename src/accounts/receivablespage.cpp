/*
 * Sets up the shared party-accounts page for the receivables side by passing it a table of object
 * names, captions and the Receivable side. It then exposes the widgets the base built under the
 * member names the header lists. The four click handlers only forward to the base's sum, export
 * and query actions.
 */
#include "accounts/receivablespage.h"

namespace {

// Read by position, so each entry must keep the place of its field in PartyAccountsPage::Names; a
// shifted entry names or captions the wrong widget.
const PartyAccountsPage::Names kNames = {
    "TabSheet11", "PageControl1", AccountSide::Receivable,
    // Summary sub-page.
    "TabSheet13", "客户欠款汇总", "GroupBox20", "Edit58", "Label72", "客户姓名", "BitBtn55", "BitBtn56", "DBGrid14",
    "客户名称", "总应收款金额", "sbb5", "总应收款金额", false,
    // Detail sub-page.
    "TabSheet14", "客户收款明细", "GroupBox21", "Edit59", "Label77", "Edit60", "Label78", "收款日期从", "BitBtn63",
    "Edit61", "Label79", "BitBtn64", "GroupBox22", "rbrq", "rbkh", "BitBtn61", "BitBtn62", "DBGrid15", "销售单号",
    "客户姓名", "收款金额", "收款日期", "sbb6", "总还款金额"};

} // namespace

ReceivablesPage::ReceivablesPage(Session &session, QWidget *parent) : PartyAccountsPage(kNames, session, parent)
{
    // Copies of the base's pointers, taken after its constructor has built the widgets.
    PageControl1 = m_pages;
    TabSheet13 = m_summaryTab;
    TabSheet14 = m_detailTab;
    GroupBox20 = m_summaryGroup;
    GroupBox21 = m_detailGroup;
    GroupBox22 = m_sortGroup;
    Label72 = m_summaryPartyLabel;
    Label77 = m_detailPartyLabel;
    Label78 = m_fromLabel;
    Label79 = m_toLabel;
    Edit58 = m_summaryParty;
    Edit59 = m_detailParty;
    Edit60 = m_fromBox;
    Edit61 = m_toBox;
    BitBtn55 = m_sumButton;
    BitBtn56 = m_summaryExport;
    BitBtn61 = m_queryButton;
    BitBtn62 = m_detailExport;
    BitBtn63 = m_fromButton;
    BitBtn64 = m_toButton;
    rbrq = m_byDate;
    rbkh = m_byParty;
    DBGrid14 = m_summaryGrid;
    DBGrid15 = m_detailGrid;
    sbb5 = m_summaryBar;
    sbb6 = m_detailBar;
}

void ReceivablesPage::BitBtn55Click()
{
    sumClick();
}

void ReceivablesPage::BitBtn56Click()
{
    summaryExportClick();
}

void ReceivablesPage::BitBtn61Click()
{
    queryClick();
}

void ReceivablesPage::BitBtn62Click()
{
    detailExportClick();
}
