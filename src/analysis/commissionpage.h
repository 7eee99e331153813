#pragma once
// The salesperson commission page "业务员提成统计" (hidden tab).
#include <QWidget>

class QTabWidget;

class CommissionPage : public QWidget {
    Q_OBJECT
public:
    explicit CommissionPage(QWidget *parent = nullptr);

    // The page's start-up steps, run once by the main window after login.
    void StartUp();
    // What the main window's page change does when this page is chosen.
    void PageEntered();
};
