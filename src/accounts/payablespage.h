#pragma once
// The payables page "应付款查询": what is owed to each supplier
// ("应付款汇总") and the payments recorded against their documents
// ("应付款明细").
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
