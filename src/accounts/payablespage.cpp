/*
 * Gives the shared accounts page the payables control names, captions and side. The constructor
 * then copies each control pointer the base built into the page's own named members, so code using
 * those names reaches the same widgets. The four click methods just forward to the base handlers.
 */
#include "accounts/payablespage.h"

namespace {

// Positional initialiser: its order must match the Names field order exactly, or a string names or
// captions the wrong control. summaryViaExcel is true here.
const PartyAccountsPage::Names kNames = {
    "TabSheet15", "pgg5", AccountSide::Payable,
    // Summary sub-page.
    "TabSheet16", "应付款汇总", "GroupBox23", "Edit62", "Label80", "供应商姓名", "BitBtn65", "BitBtn66", "DBGrid18",
    "供应商名称", "总付款金额", "sbb9", "总欠款金额", true,
    // Detail sub-page.
    "TabSheet17", "应付款明细", "GroupBox24", "Edit63", "Label81", "Edit64", "Label82", "还款日期从", "BitBtn69",
    "Edit65", "Label83", "BitBtn70", "GroupBox25", "rrbrq", "rrbkh", "BitBtn67", "BitBtn68", "DBGrid19", "进货单号",
    "供应商姓名", "付款金额", "付款日期", "sbb8", "总付款金额"};

} // namespace

PayablesPage::PayablesPage(Session &session, QWidget *parent) : PartyAccountsPage(kNames, session, parent)
{
    // These copies are valid only because the base constructor has already built every control.
    pgg5 = m_pages;
    TabSheet16 = m_summaryTab;
    TabSheet17 = m_detailTab;
    GroupBox23 = m_summaryGroup;
    GroupBox24 = m_detailGroup;
    GroupBox25 = m_sortGroup;
    Label80 = m_summaryPartyLabel;
    Label81 = m_detailPartyLabel;
    Label82 = m_fromLabel;
    Label83 = m_toLabel;
    Edit62 = m_summaryParty;
    Edit63 = m_detailParty;
    Edit64 = m_fromBox;
    Edit65 = m_toBox;
    BitBtn65 = m_sumButton;
    BitBtn66 = m_summaryExport;
    BitBtn67 = m_queryButton;
    BitBtn68 = m_detailExport;
    BitBtn69 = m_fromButton;
    BitBtn70 = m_toButton;
    rrbrq = m_byDate;
    rrbkh = m_byParty;
    DBGrid18 = m_summaryGrid;
    DBGrid19 = m_detailGrid;
    sbb9 = m_summaryBar;
    sbb8 = m_detailBar;
}

void PayablesPage::BitBtn65Click()
{
    sumClick();
}

void PayablesPage::BitBtn66Click()
{
    summaryExportClick();
}

void PayablesPage::BitBtn67Click()
{
    queryClick();
}

void PayablesPage::BitBtn68Click()
{
    detailExportClick();
}
