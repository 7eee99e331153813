#pragma once
// The sales analysis page "销售分析": the outbound lines of a date range
// summed by party, by goods name or by salesperson.
//
// Member     What it holds
// Edit34     date from, 日期从 (">>>" BitBtn34), 30 days before today
// Edit35     date to, 到 (">>>" BitBtn35), today
// rb1        "按单位": by party, shown in DBGrid8
// rb2        "按名称": by goods name, shown in DBGrid9
// rb5        "按业务员": by salesperson, shown in DBGrid16
// rb3, rb4   hidden sort choices (GroupBox12), read by nothing
// BitBtn32   "查询"
// BitBtn33   "导出到Excel": the grid of the grouping
// sb4        total weight (panel 1) and total amount (panel 3)
#include "data/query.h"

#include <QWidget>

class DBGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Session;
class StatusPanels;

class SalesAnalysisPage : public QWidget {
    Q_OBJECT
public:
    explicit SalesAnalysisPage(Session &session, QWidget *parent = nullptr);

    // The page's start-up steps, run once by the main window after login:
    // the last 30 days up to today.
    void StartUp();
    // Entering the page refreshes nothing.
    void PageEntered();
    // Closes the page's list (the database under it has changed).
    void closeLists();

    void BitBtn32Click(); // "查询"
    void BitBtn33Click(); // "导出到Excel"
    void rb1Click(); // "按单位"
    void rb2Click(); // "按名称"
    void rb5Click(); // "按业务员"

    QGroupBox *GroupBox10, *GroupBox11, *GroupBox12;
    QLabel *Label53, *Label54;
    QLineEdit *Edit34, *Edit35;
    QPushButton *BitBtn34, *BitBtn35, *BitBtn32, *BitBtn33;
    QRadioButton *rb1, *rb2, *rb5, *rb3, *rb4;
    DBGrid *DBGrid8, *DBGrid9, *DBGrid16;
    StatusPanels *sb4;

    // The groups listed; the three grids show it, one at a time.
    Query qfx;

private:
    Session &m_session;
    // Shows the grid of the grouping and empties the list.
    void showGrouping(DBGrid *grid);
    DBGrid *currentGrid() const;
};
