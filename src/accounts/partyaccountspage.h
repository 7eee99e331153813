#pragma once
// What the receivables page and the payables page share: a sub-page control
// with the per-party owed sums and the settlement details, each with its
// filter group, grid, status bar and export. The two pages differ only in
// their control names, captions, the side they query and which export path
// each grid takes; they pass these in and keep named pointers to the
// controls built here (their headers list them). Each page owns its two
// lists: qzqk (the per-party sums) and qhkmx (the settlements).
#include "accounts/receivables.h"
#include "data/query.h"

#include <QWidget>

class DBGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class Session;
class StatusPanels;

class PartyAccountsPage : public QWidget {
    Q_OBJECT
public:
    // The names and captions of one page's controls.
    struct Names {
        const char *page, *pages;
        AccountSide side;
        // Summary sub-page.
        const char *summaryTab, *summaryCaption, *summaryGroup, *summaryParty, *summaryPartyLabel, *partyCaption,
            *sumButton, *summaryExport, *summaryGrid, *summaryTitle, *owedTitle, *summaryBar, *summaryBarCaption;
        bool summaryViaExcel; // the summary exports through the spreadsheet program
        // Detail sub-page.
        const char *detailTab, *detailCaption, *detailGroup, *detailParty, *detailPartyLabel, *fromBox, *fromLabel,
            *fromCaption, *fromButton, *toBox, *toLabel, *toButton, *sortGroup, *byDate, *byParty, *queryButton,
            *detailExport, *detailGrid, *documentTitle, *detailPartyTitle, *amountTitle, *dateTitle, *detailBar,
            *detailBarCaption;
    };

    PartyAccountsPage(const Names &names, Session &session, QWidget *parent = nullptr);

    // Entering the page closes its lists (the main window closes the other
    // page's too: the two pages are entered as one).
    void PageEntered();
    // Closes both lists; their totals go with them.
    void closeLists();

    Query qzqk; // the per-party owed sums
    Query qhkmx; // the settlements of the detail sub-page

protected:
    // "统计": the per-party sums and their total.
    void sumClick();
    // "查询": the settlement details and their total.
    void queryClick();
    // The exports ("明细汇总及导出").
    void summaryExportClick();
    void detailExportClick();

    QTabWidget *m_pages;
    QWidget *m_summaryTab, *m_detailTab;
    QGroupBox *m_summaryGroup, *m_detailGroup, *m_sortGroup;
    QLabel *m_summaryPartyLabel, *m_detailPartyLabel, *m_fromLabel, *m_toLabel;
    QLineEdit *m_summaryParty, *m_detailParty, *m_fromBox, *m_toBox;
    QPushButton *m_sumButton, *m_summaryExport, *m_fromButton, *m_toButton, *m_queryButton, *m_detailExport;
    QRadioButton *m_byDate, *m_byParty;
    DBGrid *m_summaryGrid, *m_detailGrid;
    StatusPanels *m_summaryBar, *m_detailBar;

private:
    void buildSummary(const Names &n);
    void buildDetail(const Names &n);
    // An export button: the rights word "明细汇总及导出" first, then nothing
    // when the grid's list is closed or empty.
    void exportList(Query &list, DBGrid *grid, bool viaExcel);

    Names m_names;
    Session &m_session;
};
