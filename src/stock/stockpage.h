#pragma once
// The stock report page "库存报表": every "查询" recomputes the status of all
// stock rows, then lists the rows with their goods rows (status, name,
// colour, unit, weight, value) coloured by status, with the total weight and
// value. From here the operator sets the opening stock of the selected row,
// the stock limits and (through a hidden button) the stocktaking records.
#include <QWidget>

class DBGrid;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class StatusPanels;
struct StockFilter;

class StockPage : public QWidget {
    Q_OBJECT
public:
    explicit StockPage(QWidget *parent = nullptr);

    // The page's start-up steps, run once by the main window after login.
    void StartUp();
    // What the main window's page change does when this page is chosen.
    void PageEntered();

    QGroupBox *GroupBox16;
    QLabel *Label60, *Label61;
    QLineEdit *Edit41; // goods-name prefix
    QLineEdit *Edit42; // colour prefix
    QGroupBox *GroupBox26;
    QRadioButton *rbbb4, *rbbb5, *rbbb6, *rbbb7; // 所有, 正常, 不足, 过量
    QPushButton *BitBtn38, *BitBtn39, *BitBtn71, *BitBtn73;
    QLabel *Label52;
    DBGrid *DBGridEh1;
    StatusPanels *sbb7;

    // Hidden in the page's layout and never shown.
    QLabel *Label58, *Label59, *Label63, *Label64;
    QLineEdit *Edit39, *Edit40, *Edit44, *Edit43;
    QPushButton *BitBtn40, *BitBtn41, *BitBtn42, *BitBtn51;
    QComboBox *ComboBox7;
    QProgressBar *pgg1;

    void BitBtn38Click(); // 查询
    void BitBtn39Click(); // 导出到Excel
    void BitBtn71Click(); // 修改期初库存
    void BitBtn73Click(); // 库存上限下限设置
    void BitBtn51Click(); // 仓库盘点
    void BitBtn42Click(); // manufacturer lookup of the hidden box Edit43

private:
    void buildControls();
    // Shows the data module's stock list in the grid (the data module may
    // come up after the window that holds the page).
    void bindData();
    bool m_bound = false;
    StockFilter filter() const;
    // Opens the page's list by its filters and shows its totals.
    void listStock();
};
