#pragma once
// The document summary page "单据汇总(收款和付款管理)": documents, their balances, receipts and payments.
#include <QWidget>

class QTabWidget;

class SummaryPage : public QWidget {
    Q_OBJECT
public:
    explicit SummaryPage(QWidget *parent = nullptr);

    // The page's start-up steps, run once by the main window after login.
    void StartUp();
    // What the main window's page change does when this page is chosen.
    void PageEntered();

    QTabWidget *pg3;
    QWidget *tabsheet9, *TabSheet10, *TabSheet12;
};
