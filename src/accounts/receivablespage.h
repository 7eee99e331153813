#pragma once
// The receivables page "应收款查询": what customers owe per customer
// ("客户欠款汇总") and the receipts recorded against their documents
// ("客户收款明细").
//
// | member                 | what it holds                                          |
// |------------------------|--------------------------------------------------------|
// | PageControl1           | the two sub-pages TabSheet13 (sums), TabSheet14 (receipts) |
// | Edit58                 | customer name or mnemonic-code prefix for the sums (客户姓名) |
// | BitBtn55, BitBtn56     | "统计" (sums, qzqk) and its "导出Excel"                  |
// | DBGrid14, sbb5         | owed per customer; total receivable (总应收款金额)       |
// | Edit59                 | customer name prefix for the receipts (客户姓名)         |
// | Edit60, Edit61         | receipt dates from / to (收款日期从 / 到), may be empty  |
// | BitBtn63, BitBtn64     | their hidden ">>>" date buttons                          |
// | rbrq, rbkh             | receipts by date (按日期排序) or by customer (按客户排序) |
// | BitBtn61, BitBtn62     | "查询" (receipts, qhkmx) and its "导出Excel"              |
// | DBGrid15, sbb6         | the receipts listed; their total (总还款金额)            |
#include "accounts/partyaccountspage.h"

class ReceivablesPage : public PartyAccountsPage {
    Q_OBJECT
public:
    explicit ReceivablesPage(Session &session, QWidget *parent = nullptr);

    void BitBtn55Click(); // "统计"
    void BitBtn56Click(); // "导出Excel" of the sums
    void BitBtn61Click(); // "查询"
    void BitBtn62Click(); // "导出Excel" of the receipts

    QTabWidget *PageControl1;
    QWidget *TabSheet13, *TabSheet14;
    QGroupBox *GroupBox20, *GroupBox21, *GroupBox22;
    QLabel *Label72, *Label77, *Label78, *Label79;
    QLineEdit *Edit58, *Edit59, *Edit60, *Edit61;
    QPushButton *BitBtn55, *BitBtn56, *BitBtn61, *BitBtn62, *BitBtn63, *BitBtn64;
    QRadioButton *rbrq, *rbkh;
    DBGrid *DBGrid14, *DBGrid15;
    StatusPanels *sbb5, *sbb6;
};
