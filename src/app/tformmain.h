#pragma once
// The main window: one page control `pg1` with a page for each area of
// work. It creates the pages and is the only place where one page reaches
// another. Start-up (FormShow) and the close-time copy (FormClose) live here.
#include <QMainWindow>

class QTabWidget;
class QTimer;
class TFormdl;
class HelpPage;
class MasterDataPage;
class EntryPage;

class TFormmain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormmain(QWidget *parent = nullptr);
    ~TFormmain() override;

    // The login and the start-up sequence. False when the program must end
    // (no login, or the database could not be opened); `exitCode` then tells
    // how (0 for "退出", 1 after "data error").
    bool FormShow(TFormdl *login, int *exitCode = nullptr);
    // The close-time copy (also run by closing the window).
    void FormClose();

    // Makes a page current without running the page-change handler.
    void selectPage(QWidget *page);
    // The page-change handler (a tab chosen by the user).
    void pg1Change();

    QTabWidget *pg1;
    EntryPage *TabSheet1;
    QWidget *TabSheet2, *TabSheet3, *TabSheet7, *TabSheet6, *TabSheet8, *TabSheet11, *TabSheet15, *TabSheet18,
        *TabSheet19;
    MasterDataPage *TabSheet4;
    HelpPage *TabSheet5;
    // Inner page controls.
    QTabWidget *pg3, *PageControl1, *pgg5;
    QWidget *tabsheet9, *TabSheet10, *TabSheet12, *TabSheet13, *TabSheet14, *TabSheet16, *TabSheet17;
    QTimer *Timer5;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Timer5Timer();
    // Refills every staff-name list of the other pages.
    void refillStaffLists();

    bool m_selectingFromCode = false;
    bool m_closed = false;
};
