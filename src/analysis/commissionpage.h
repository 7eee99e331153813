#pragma once
// The salesperson commission page "业务员提成统计" (its tab is hidden): per
// salesperson the totals and commissions of the outbound documents of a
// date range.
#include <QWidget>

class DBGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StatusPanels;

class CommissionPage : public QWidget {
    Q_OBJECT
public:
    explicit CommissionPage(QWidget *parent = nullptr);

    // The page's start-up steps, run once by the main window after login:
    // the grid's list, the last 30 days up to today.
    void StartUp();
    // Entering the page refreshes nothing.
    void PageEntered();

    void BitBtn77Click(); // "统计"
    void BitBtn78Click(); // "导出Excel"
    void BitBtn79Click(); // "返回": closes the main window

    QGroupBox *GroupBox28;
    QLabel *Label91, *Label92, *Label93;
    QLineEdit *Edit72, *Edit73, *Edit74;
    QPushButton *BitBtn80, *BitBtn81, *BitBtn77, *BitBtn78, *BitBtn79;
    DBGrid *DBGrid20;
    StatusPanels *ssbb6;

private:
    bool m_bound = false;
};
