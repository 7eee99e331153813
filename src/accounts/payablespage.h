#pragma once
// The payables page "应付款查询": what is owed to each supplier
// ("应付款汇总") and the payments recorded against their documents
// ("应付款明细").
//
// | member                 | what it holds                                          |
// |------------------------|--------------------------------------------------------|
// | pgg5                   | the two sub-pages TabSheet16 (sums), TabSheet17 (payments) |
// | Edit62                 | supplier name or mnemonic-code prefix for the sums (供应商姓名) |
// | BitBtn65, BitBtn66     | "统计" (sums, qzqk) and its "导出Excel"                  |
// | DBGrid18, sbb9         | owed per supplier; total owed (总欠款金额)               |
// | Edit63                 | supplier name prefix for the payments (供应商姓名)       |
// | Edit64, Edit65         | payment dates from / to (还款日期从 / 到), may be empty  |
// | BitBtn69, BitBtn70     | their hidden ">>>" date buttons                          |
// | rrbrq, rrbkh           | payments by date (按日期排序) or by supplier (按客户排序) |
// | BitBtn67, BitBtn68     | "查询" (payments, qhkmx) and its "导出Excel"              |
// | DBGrid19, sbb8         | the payments listed; their total (总付款金额)            |
#include "accounts/partyaccountspage.h"

class PayablesPage : public PartyAccountsPage {
    Q_OBJECT
public:
    explicit PayablesPage(Session &session, QWidget *parent = nullptr);

    void BitBtn65Click(); // "统计"
    void BitBtn66Click(); // "导出Excel" of the sums
    void BitBtn67Click(); // "查询"
    void BitBtn68Click(); // "导出Excel" of the payments

    QTabWidget *pgg5;
    QWidget *TabSheet16, *TabSheet17;
    QGroupBox *GroupBox23, *GroupBox24, *GroupBox25;
    QLabel *Label80, *Label81, *Label82, *Label83;
    QLineEdit *Edit62, *Edit63, *Edit64, *Edit65;
    QPushButton *BitBtn65, *BitBtn66, *BitBtn67, *BitBtn68, *BitBtn69, *BitBtn70;
    QRadioButton *rrbrq, *rrbkh;
    DBGrid *DBGrid18, *DBGrid19;
    StatusPanels *sbb9, *sbb8;
};
