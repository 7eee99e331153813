#pragma once
// The stock report page "库存报表": every "查询" recomputes the status of all
// stock rows, then lists the rows with their goods rows (status, name,
// colour, unit, weight, value) coloured by status, with the total weight and
// value. From here the operator sets the opening stock of the selected row,
// the stock limits and (through a hidden button) the stocktaking records.
//
// Member     What it holds
// Edit41     start of the goods name, 名称
// Edit42     start of the colour, 规格
// rbbb4..7   the status shown: 所有 / 正常 / 不足 / 过量
// BitBtn38   "查询"
// BitBtn39   "导出到Excel"
// BitBtn71   "修改期初库存": the opening stock of the current row
// BitBtn73   "库存上限下限设置": the limits dialog
// Label52    the hint "提示：请先点击查询按钮"
// DBGridEh1  the stock list (qtj)
// sbb7       total weight (panel 1) and total value (panel 3)
// Hidden, holding their values:
// Edit39     date from, 日期从 (">>>" BitBtn40), 30 days before today
// Edit40     date to, 到 (">>>" BitBtn41), today
// Edit44     batch number, 批号
// ComboBox7  salesperson, 业务员: every staff name
// Edit43     manufacturer, looked up by BitBtn42 "选择" (picker on qdccj)
// pgg1       progress bar
// BitBtn51   "仓库盘点": the stocktaking records
#include "data/query.h"

#include <QWidget>

class DBGrid;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class Session;
class StatusPanels;
struct StockFilter;

class StockPage : public QWidget {
    Q_OBJECT
public:
    explicit StockPage(Session &session, QWidget *parent = nullptr);

    // The page's start-up steps, run once by the main window after login.
    void StartUp();
    // What the main window's page change does when this page is chosen.
    void PageEntered();
    // Closes the page's lists (the database under them has changed).
    void closeLists();

    QGroupBox *GroupBox16;
    QLabel *Label60, *Label61;
    QLineEdit *Edit41;
    QLineEdit *Edit42;
    QGroupBox *GroupBox26;
    QRadioButton *rbbb4, *rbbb5, *rbbb6, *rbbb7;
    QPushButton *BitBtn38, *BitBtn39, *BitBtn71, *BitBtn73;
    QLabel *Label52;
    DBGrid *DBGridEh1;
    StatusPanels *sbb7;

    QLabel *Label58, *Label59, *Label63, *Label64;
    QLineEdit *Edit39, *Edit40, *Edit44, *Edit43;
    QPushButton *BitBtn40, *BitBtn41, *BitBtn42, *BitBtn51;
    QComboBox *ComboBox7;
    QProgressBar *pgg1;

    // The stock list the grid shows.
    Query qtj;
    // The manufacturers found by the lookup of Edit43.
    Query qdccj;

    void BitBtn38Click(); // 查询
    void BitBtn39Click(); // 导出到Excel
    void BitBtn71Click(); // 修改期初库存
    void BitBtn73Click(); // 库存上限下限设置
    void BitBtn51Click(); // 仓库盘点
    void BitBtn42Click(); // manufacturer lookup of the hidden box Edit43

private:
    Session &m_session;
    void buildControls();
    StockFilter filter() const;
    // Opens the page's list by its filters and shows its totals.
    void listStock();
    // The status bar's total weight and value of the listed rows.
    void showTotals();
};
