#pragma once
// The document summary page "单据汇总(收款和付款管理)" (TabSheet3): the
// filters and the list of saved documents with their balances on top
// (listPane), the current document's lines, receipts and payments below
// (pg3), and the settlements recorded, deleted and batched on the current
// document. The page joins the two parts: what the list does moves the
// lower pane, and the settlement buttons act on both.
//
// | member   | what it holds                                                  |
// |----------|----------------------------------------------------------------|
// | listPane | filters GroupBox5 and list GroupBox6 (dbgrid3 over qdjhz, sb3) |
// | pg3      | sub-pages: lines (DBGrid4), receipts (DBGrid13 with            |
// |          | BitBtn52/53/57), payments (DBGrid17 with BitBtn58/59/60)       |
//
// The handlers are named as the page's controls: the list's in
// summarypage.cpp, the settlements' in summarypage_settlements.cpp.
#include <QWidget>

class DBGrid;
class Session;
class SummaryListPane;
class SummaryLowerPane;

class SummaryPage : public QWidget {
    Q_OBJECT
public:
    explicit SummaryPage(Session &session, QWidget *parent = nullptr);

    // The page's start-up steps, run once by the main window after login.
    void StartUp();
    // What the main window's page change does when this page is chosen.
    void PageEntered();
    // Closes the list and the lower pane's lists (their totals go with them).
    void closeLists();

    SummaryListPane *listPane;
    SummaryLowerPane *pg3;

    // The list query and what moves the lower pane.
    void BitBtn20Click();
    void rrb1Click();
    void rrb2Click();
    void dbgrid3CellClick();
    void pg3Change();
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

private:
    // The list query without its handler frame (the kind radios run it too).
    void runListQuery();
    // The lower pane shows the current listed document, which becomes the
    // row the list returns to.
    void showCurrentDocument();
    void openSettlementDialog(bool receivable);
    void deleteSettlement(bool receivable);
    void exportSettlements(DBGrid *grid);

    Session &m_session;
};
