#pragma once
// The sales analysis page "销售分析": the outbound lines of a date range
// summed by party, by goods name or by salesperson.
#include <QWidget>

class DBGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class StatusPanels;

class SalesAnalysisPage : public QWidget {
    Q_OBJECT
public:
    explicit SalesAnalysisPage(QWidget *parent = nullptr);

    // The page's start-up steps, run once by the main window after login:
    // the grids' list, the last 30 days up to today.
    void StartUp();
    // Entering the page refreshes nothing.
    void PageEntered();

    void BitBtn32Click(); // "查询"
    void BitBtn33Click(); // "导出到Excel"
    void rb1Click();      // "按单位"
    void rb2Click();      // "按名称"
    void rb5Click();      // "按业务员"

    QGroupBox *GroupBox10, *GroupBox11, *GroupBox12;
    QLabel *Label53, *Label54;
    QLineEdit *Edit34, *Edit35;
    QPushButton *BitBtn34, *BitBtn35, *BitBtn32, *BitBtn33;
    QRadioButton *rb1, *rb2, *rb5, *rb3, *rb4;
    DBGrid *DBGrid8, *DBGrid9, *DBGrid16;
    StatusPanels *sb4;

private:
    // Shows the grid of the grouping and empties the list.
    void showGrouping(DBGrid *grid);
    DBGrid *currentGrid() const;
    bool m_bound = false;
};
