#pragma once
// The payables page "应付款查询".
#include <QWidget>

class QTabWidget;

class PayablesPage : public QWidget {
    Q_OBJECT
public:
    explicit PayablesPage(QWidget *parent = nullptr);

    // The page's start-up steps, run once by the main window after login.
    void StartUp();
    // What the main window's page change does when this page is chosen.
    void PageEntered();

    QTabWidget *pgg5;
    QWidget *TabSheet16, *TabSheet17;
};
