#pragma once
// The sales analysis page "销售分析".
#include <QWidget>

class QTabWidget;

class SalesAnalysisPage : public QWidget {
    Q_OBJECT
public:
    explicit SalesAnalysisPage(QWidget *parent = nullptr);

    // The page's start-up steps, run once by the main window after login.
    void StartUp();
    // What the main window's page change does when this page is chosen.
    void PageEntered();
};
