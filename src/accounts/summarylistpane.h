#pragma once
// The upper part of the document summary page: the filter group and the
// list of saved document headers (x_djhzb) with their balances, the totals
// of what is listed, the ticks and remarks typed in the list, the title sort
// and the export. The summary page joins it to the lower pane and runs the
// settlements on its current row; the handlers that need both are the
// page's (SummaryPage).
//
// | member                   | what it holds                                      |
// |--------------------------|----------------------------------------------------|
// | Edit17                   | party name or mnemonic-code prefix (客户名称)      |
// | Edit16                   | document-number prefix (单据号)                    |
// | Edit19, Edit20           | first and last date (日期从 / 到), required        |
// | BitBtn24, BitBtn25       | their ">>>" date buttons                           |
// | ComboBox9                | salesperson, exact (业务员)                        |
// | rrb1, rrb2               | inbound (入库单) or outbound (出库单) documents    |
// | rrball, rrbyf, rrbwf     | every balance, settled (已付清), owing (未付清)    |
// | rrbth                    | returned documents (退货单), hidden                |
// | BitBtn20                 | "查询": the list query                             |
// | BitBtn23                 | "导出汇总到Excel": the listed headers              |
// | BitBtn83                 | "单个收款" / "单个付款": the settlement sub-page   |
// | BitBtn82                 | "批量收款" / "批量付款": settles the ticked rows   |
// | Label99, Label100        | the red hint for a single settlement               |
// | Label56, Label98         | the bold red hints for the query and the batch     |
// | dbgrid3, qdjhz           | the listed headers; tick (sfxz), remark (zbz)      |
// | sb3                      | total weight (panel 1), total amount (panel 3)     |
// | PopupMenu1, N1, N3       | tick every listed row / untick them all            |
#include "accounts/summary.h"
#include "data/query.h"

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
class Session;
class StatusPanels;

class SummaryListPane : public QWidget {
    Q_OBJECT
public:
    explicit SummaryListPane(Session &session, QWidget *parent = nullptr);

    // Start-up: the range of the last 30 days, party and number emptied.
    void StartUp();
    // The salesperson list refilled with the names, showing no text.
    void fillSalespersons(const QStringList &names);

    QGroupBox *GroupBox5;
    QLineEdit *Edit17, *Edit16, *Edit19, *Edit20;
    QPushButton *BitBtn24, *BitBtn25;
    QComboBox *ComboBox9;
    QGroupBox *GroupBox13, *GroupBox19;
    QRadioButton *rrb1, *rrb2, *rrball, *rrbyf, *rrbwf, *rrbth;
    QPushButton *BitBtn20, *BitBtn23, *BitBtn83, *BitBtn82;
    QLabel *Label99, *Label100, *Label56, *Label98;
    QGroupBox *GroupBox6;
    DBGrid *dbgrid3;
    StatusPanels *sb3;
    QMenu *PopupMenu1;
    QAction *N1, *N2, *N3;
    Query qdjhz;

    // True when the list is open and holds rows.
    bool hasRows() const;
    // The document number of the current row ("" when none is listed).
    QString currentNumber() const;

    // The list query of the boxes: after the date check (its message and
    // false when a date box is empty), the list opens on the row last
    // clicked and the status bar shows its totals.
    bool runQuery();
    // Closes the list and titles its party and balance columns and the
    // settlement buttons for inbound (payments) or outbound (receipts)
    // documents.
    void relabelForKind(bool inbound);
    // Opens the list again with its statement (the ticks kept), back on the
    // row last clicked when `backToRow`, else on its first row; the totals
    // follow. True when the current row is then the row last clicked.
    bool reopen(bool backToRow);
    // The row last clicked := the current row.
    void rememberRow();
    // The numbers of the ticked rows in list order, read without moving the
    // current row; a remark still being typed is stored first.
    QStringList tickedNumbers();

    void N1Click();
    void N3Click();
    void BitBtn23Click();
    // Sorts the listed rows by a column title; `add` keeps the earlier
    // sort columns and adds this one after them (Ctrl+click on a title).
    void sortByColumn(int column, bool add);

signals:
    // The operator moved the current row (a click, the keys, Enter): the
    // lower pane follows it.
    void rowChosen();

private:
    void buildFilters();
    void buildList();
    SummaryFilter readFilter() const;
    void showTotals(const SummaryTotals &totals);
    // Stores a remark still being typed into the list.
    void postListEdit();
    // The list was opened again in number order: no sort markers.
    void clearSortMarkers();
    void showSortMarkers();

    Session &m_session;
    QList<QPair<int, bool>> m_sortKeys; // column, ascending
    SummaryFilter m_listFilter; // the filter the list was last queried with
    // While set, the list's current row moves without the lower pane
    // following (the page walks or reopens the list itself).
    bool m_holdRow = false;
    struct HoldRow {
        explicit HoldRow(SummaryListPane *pane) : pane(pane), was(pane->m_holdRow) { pane->m_holdRow = true; }
        ~HoldRow() { pane->m_holdRow = was; }
        HoldRow(const HoldRow &) = delete;
        HoldRow &operator=(const HoldRow &) = delete;
        SummaryListPane *pane;
        bool was;
    };
};
