#pragma once
// The main window: one page control `pg1` with a page for each area of
// work. It creates the pages and is the only place where one page reaches
// another. Start-up (FormShow) and the close-time copy (FormClose) live here.
#include "data/session.h"

#include <QMainWindow>

class QTabWidget;
class QTimer;
class TFormdl;
class HelpPage;
class MasterDataPage;
class EntryPage;
class DetailQueryPage;
class SummaryPage;
class StockPage;
class SalesAnalysisPage;
class ProfitPage;
class ReceivablesPage;
class PayablesPage;
class CommissionPage;
class StatementPage;

class TFormmain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormmain(QWidget *parent = nullptr);
    // The session of the run: the login fills it, the pages are handed it.
    Session &session() { return m_session; }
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
    // After a restore replaced the database file: no list or figure of the
    // old file stays on screen. Every open query is closed, the entry page
    // starts a new document on the restored file, and every page refreshes
    // as on entering it.
    void RefreshAfterRestore();

    QTabWidget *pg1;
    EntryPage *TabSheet1;
    DetailQueryPage *TabSheet2;
    SummaryPage *TabSheet3;
    StockPage *TabSheet7;
    SalesAnalysisPage *TabSheet6;
    ProfitPage *TabSheet8;
    ReceivablesPage *TabSheet11;
    PayablesPage *TabSheet15;
    CommissionPage *TabSheet18;
    StatementPage *TabSheet19;
    MasterDataPage *TabSheet4;
    HelpPage *TabSheet5;
    QTimer *Timer5;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Session m_session;
    // The close's first step: the entry page's unsaved document is saved,
    // dropped or kept as the clerk answers; false keeps the window open.
    bool SaveDocumentBeforeClose();
    void Timer5Timer();
    // What entering the page refreshes (the page-change steps of one page).
    void enterPage(QWidget *page);
    // Refills every staff-name list of the other pages.
    void refillStaffLists();

    // Sets the window's place: centred on its screen.
    void centreOnScreen();

    bool m_selectingFromCode = false;
    bool m_closed = false;
    // The start-up ran to its end: only then does closing copy the database.
    bool m_started = false;
    // The page shown before the current one (a hidden page chosen by a key
    // or the wheel goes back to it).
    QWidget *m_previousPage = nullptr;
};
