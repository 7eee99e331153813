#pragma once
// The detail-query page "单据明细查询": saved lines by party, goods, date and salesperson.
#include <QWidget>

class QTabWidget;

class DetailQueryPage : public QWidget {
    Q_OBJECT
public:
    explicit DetailQueryPage(QWidget *parent = nullptr);

    // The page's start-up steps, run once by the main window after login.
    void StartUp();
    // What the main window's page change does when this page is chosen.
    void PageEntered();
};
