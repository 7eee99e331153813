#pragma once
// The salesperson commission page "业务员提成统计" (its tab is hidden): per
// salesperson the totals and commissions of the outbound documents of a
// date range.
//
// Member    What it holds
// Edit72    start of the salesperson's name, 业务员
// Edit73    date from, 日期从 (">>>" BitBtn80), 30 days before today
// Edit74    date to, 到 (">>>" BitBtn81), today
// BitBtn77  "统计"
// BitBtn78  "导出Excel"
// BitBtn79  "返回": closes the main window
// DBGrid20  one row a salesperson (qtc)
// ssbb6     total amount (panel 1) and total commission (panel 3)
#include "data/query.h"

#include <QWidget>

class DBGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Session;
class StatusPanels;

class CommissionPage : public QWidget {
    Q_OBJECT
public:
    explicit CommissionPage(Session &session, QWidget *parent = nullptr);

    // The page's start-up steps, run once by the main window after login:
    // the last 30 days up to today.
    void StartUp();
    // Entering the page refreshes nothing.
    void PageEntered();
    // Closes the page's list (the database under it has changed).
    void closeLists();

    void BitBtn77Click(); // "统计"
    void BitBtn78Click(); // "导出Excel"
    void BitBtn79Click(); // "返回": closes the main window

    QGroupBox *GroupBox28;
    QLabel *Label91, *Label92, *Label93;
    QLineEdit *Edit72, *Edit73, *Edit74;
    QPushButton *BitBtn80, *BitBtn81, *BitBtn77, *BitBtn78, *BitBtn79;
    DBGrid *DBGrid20;
    StatusPanels *ssbb6;

    // The salespeople listed, and the statement their totals are read on.
    Query qtc, qsum;

private:
    Session &m_session;
};
