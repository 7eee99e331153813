#pragma once
// The document summary page "单据汇总(收款和付款管理)": documents, their balances, receipts and payments.
#include "accounts/summary.h"

#include <QList>
#include <QPair>
#include <QWidget>

class DBGrid;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class StatusPanels;

class SummaryPage : public QWidget {
    Q_OBJECT
public:
    explicit SummaryPage(QWidget *parent = nullptr);

    // The page's start-up steps, run once by the main window after login.
    void StartUp();
    // What the main window's page change does when this page is chosen.
    void PageEntered();

    // Filters.
    QGroupBox *GroupBox5;
    QLineEdit *Edit17, *Edit16, *Edit19, *Edit20;
    QPushButton *BitBtn24, *BitBtn25;
    QComboBox *ComboBox9;
    QGroupBox *GroupBox13, *GroupBox19;
    QRadioButton *rrb1, *rrb2, *rrball, *rrbyf, *rrbwf, *rrbth;
    QPushButton *BitBtn20, *BitBtn23, *BitBtn83, *BitBtn82;
    QLabel *Label99, *Label100, *Label56, *Label98;
    // The list.
    QGroupBox *GroupBox6;
    DBGrid *dbgrid3;
    StatusPanels *sb3;
    QMenu *PopupMenu1;
    QAction *N1, *N2, *N3;
    // The sub-pages.
    QTabWidget *pg3;
    QWidget *tabsheet9, *TabSheet10, *TabSheet12;
    DBGrid *DBGrid4, *DBGrid13, *DBGrid17;
    QWidget *Panel2, *Panel4;
    QPushButton *BitBtn52, *BitBtn53, *BitBtn57, *BitBtn58, *BitBtn59, *BitBtn60;

    // The list query and what changes it.
    void BitBtn20Click();
    void rrb1Click();
    void rrb2Click();
    void dbgrid3CellClick();
    void pg3Change();
    void N1Click();
    void N3Click();
    void BitBtn23Click();
    // Receipts and payments.
    void BitBtn83Click();
    void BitBtn52Click();
    void BitBtn58Click();
    void BitBtn53Click();
    void BitBtn59Click();
    void BitBtn57Click();
    void BitBtn60Click();
    // The batch settlement.
    void BitBtn82Click();

    // Sorts the listed rows by a column title; `add` keeps the earlier
    // sort columns and adds this one after them (Ctrl+click on a title).
    void sortByColumn(int column, bool add);

private:
    void buildFilters();
    void buildList();
    void buildSubPages();
    SummaryFilter readFilter() const;
    // The list query without its handler frame (the kind radios run it too).
    void runListQuery();
    void relabelForKind(bool inbound);
    // Loads the sub-page shown for the current listed document; `byRowClick`
    // chooses the row click's settlement statement over the list query's.
    void loadSubPage(bool byRowClick);
    // The row click's steps: the sub-page shows the current listed document,
    // which becomes the row the list returns to.
    void showCurrentDocument();
    void rememberRow();
    // Opens the list again, on the document it showed when `backToRow`
    // (else on its first row); false when the current row is then another
    // document than the one the sub-page showed.
    bool reopenList(bool backToRow);
    // The status panels show the totals of what the list holds now (the
    // list as last queried, read again).
    void showListTotals();
    void showTotals(const SummaryTotals &totals);
    void openSettlementDialog(bool receivable);
    void deleteSettlement(bool receivable);
    void exportSettlements(DBGrid *grid);
    // Stores a remark still being typed into the list.
    void postListEdit();
    // The list was opened again in number order: no sort markers.
    void clearSortMarkers();
    void showSortMarkers();

    QList<QPair<int, bool>> m_sortKeys; // column, ascending
    SummaryFilter m_listFilter; // the filter the list was last queried with
    bool m_selectingFromCode = false;
    // While set, the list's current row moves without the sub-pages
    // following (the page walks or reopens the list itself).
    bool m_holdRow = false;
    struct HoldRow {
        explicit HoldRow(SummaryPage *page) : page(page), was(page->m_holdRow) { page->m_holdRow = true; }
        ~HoldRow() { page->m_holdRow = was; }
        HoldRow(const HoldRow &) = delete;
        HoldRow &operator=(const HoldRow &) = delete;
        SummaryPage *page;
        bool was;
    };
};
