#pragma once
// The statements of account page "对帐单管理" (hidden tab).
#include <QWidget>

class QTabWidget;

class StatementPage : public QWidget {
    Q_OBJECT
public:
    explicit StatementPage(QWidget *parent = nullptr);

    // The page's start-up steps, run once by the main window after login.
    void StartUp();
    // What the main window's page change does when this page is chosen.
    void PageEntered();
};
