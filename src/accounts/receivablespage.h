#pragma once
// The receivables page "应收款查询".
#include <QWidget>

class QTabWidget;

class ReceivablesPage : public QWidget {
    Q_OBJECT
public:
    explicit ReceivablesPage(QWidget *parent = nullptr);

    // The page's start-up steps, run once by the main window after login.
    void StartUp();
    // What the main window's page change does when this page is chosen.
    void PageEntered();

    QTabWidget *PageControl1;
    QWidget *TabSheet13, *TabSheet14;
};
