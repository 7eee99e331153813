#pragma once
// The sales profit page "销售利润查询" (the administrator's).
#include <QWidget>

class QTabWidget;

class ProfitPage : public QWidget {
    Q_OBJECT
public:
    explicit ProfitPage(QWidget *parent = nullptr);

    // The page's start-up steps, run once by the main window after login.
    void StartUp();
    // What the main window's page change does when this page is chosen.
    void PageEntered();
};
