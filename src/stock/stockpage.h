#pragma once
// The stock report page "库存报表".
#include <QWidget>

class QTabWidget;

class StockPage : public QWidget {
    Q_OBJECT
public:
    explicit StockPage(QWidget *parent = nullptr);

    // The page's start-up steps, run once by the main window after login.
    void StartUp();
    // What the main window's page change does when this page is chosen.
    void PageEntered();
};
