#pragma once
// The sales profit page "销售利润查询": per goods (name, colour, unit) the
// weight sold, the sales amount and the profit of the outbound lines that
// pass the filters. Only the administrator runs the query.
//
// Member      What it holds
// Edit54      start of the goods name or mnemonic code, 商品名称
// Edit53      party, 客户名称 (whole name)
// Edit55      date from, 日期从 (">>>" BitBtn49), today on entering the page
// Edit56      date to, 到 (">>>" BitBtn50), today on entering the page
// ComboBox11  salesperson, 业务员 (whole name): the staff names
// BitBtn47    "查询" (the administrator only)
// BitBtn48    "导出Excel"
// Label84     the hint "提示:只有001操作员能查利润！"
// DBGrid12    the goods groups (qllcx)
// sbb1        total amount (panel 1), commission (3) and profit (5)
#include "data/query.h"

#include <QWidget>

class DBGrid;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Session;
class StatusPanels;

class ProfitPage : public QWidget {
    Q_OBJECT
public:
    explicit ProfitPage(Session &session, QWidget *parent = nullptr);

    // Entering the page sets both dates to today.
    void PageEntered();
    // Closes the page's list (the database under it has changed).
    void closeLists();
    // The staff names, read when a new document is started on the entry page.
    void setStaffNames(const QStringList &names);

    void BitBtn47Click(); // "查询"
    void BitBtn48Click(); // "导出Excel"

    QGroupBox *GroupBox18;
    QLabel *Label71, *Label70, *Label73, *Label74, *Label87, *Label84;
    QLineEdit *Edit54, *Edit53, *Edit55, *Edit56;
    QPushButton *BitBtn49, *BitBtn50, *BitBtn47, *BitBtn48;
    QComboBox *ComboBox11;
    DBGrid *DBGrid12;
    StatusPanels *sbb1;

    // The goods groups listed.
    Query qllcx;

private:
    Session &m_session;
};
