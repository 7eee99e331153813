#pragma once
// The document entry page "入库/销售出库单录入" (TabSheet1 of the main
// window): one outbound or inbound document at a time. The page joins its
// header editor (GroupBox1) and its lines editor (GroupBox2, the line being
// entered; both in documents/entryeditors.h) with the work lines x_djmxlsb
// shown by DBGrid1, the buttons beside them and the totals in the status
// bar sb1, and runs the handlers over them.
//
// The page owns its lists: qsplsb (the work lines DBGrid1 shows) and the
// lookups' finds qdckh (parties), qdcsp (goods), qdccj (manufacturers).
// It works for the operator of the session it is given.
//
// The main window creates the page, fills Memo2 (FillRightsMemo) and runs the
// page's start-up steps (StartUp) after login; it fills the staff boxes of
// its other pages when the page asks (staffListForOtherPages,
// staffListForMasterPage).
//
// Handlers keep their names; each public handler is an action of its own
// when the operator or another page runs it, and part of the running action
// when a handler of this page runs another (a silent stop or an error inside
// then ends the outer handler too).
#include "data/query.h"
#include "documents/entryeditors.h"
#include "documents/lineentry.h"

#include <QWidget>
#include <array>
#include <functional>

class DBGrid;
class EnteredText;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class StatusPanels;
class ReportEngine;
class Session;
struct EntryPageBoxes;
struct LineHeaderValues;

class EntryPage : public QWidget, public EntryHeaderEditor, public EntryLinesEditor {
    Q_OBJECT
public:
    explicit EntryPage(Session &session, QWidget *parent = nullptr);
    ~EntryPage() override;

    // The page's part of the start-up, in its order: the rights memo, a new
    // document, the expiry box := today and the quality box emptied, the
    // work-line grid opened, the outbound radio selected (a new outbound
    // document), the party and paid-now captions, and a new document again.
    void StartUp();
    // Memo2 := the operator's rights words, one a line.
    void FillRightsMemo();
    // Binds the work-line grid to qsplsb (done by every handler; needed
    // once the data module exists).
    void BindData();

    // Runs a handler body as described at the top of this file; a failed
    // check (EntryNotice) shows its text in a plain message box.
    void action(const std::function<void()> &body);

    // sb1 panels 1, 3 and 5 := the totals of the work lines.
    void writeTotals();
    // Reopens qsplsb on the work lines and moves to the last line.
    void reopenLinesAtLast();

    // --- New document, kind, grid (entrypage.cpp)
    // A new document of the selected kind: the work lines are dropped as
    // they stand. The button "新增一张单据" and the operator's switch of
    // the kind first ask about lines that are not saved
    // (keepOrDropWorkLines); the page's own steps (start-up, the save, the
    // loads of saved documents) run it as it is.
    void BitBtn9Click();
    void rrb7Click();
    void rrb8Click();
    void DBGrid1CellClick();
    void comjeClick();

    // --- Lookups (entrypage_lookup.cpp)
    void BitBtn7Click(); // party
    void BitBtn8Click(); // goods
    void BitBtn36Click(); // manufacturer

    // --- Lines (entrypage_lines.cpp)
    void BitBtn5Click(); // 输入完一行确定
    void BitBtn1Click(); // 重填一行
    void BitBtn92Click(); // 输入明细重量
    void BitBtn12Click(); // 修改一行
    void BitBtn13Click(); // 删除一行
    void DBGrid1DblClick();
    void Edit8Change();
    void Edit9Change();
    void Edit67Change();
    void Edit68Change();
    void Edit69Change();
    void Edit10Change();
    void e1Change();
    void e9Change();

    // --- Save (entrypage_save.cpp)
    void BitBtn2Click();
    // Before the program closes: the question of keepOrDropWorkLines. False
    // when the window must stay open (取消, or a save that did not happen).
    bool SaveBeforeClose();
    // --- Printing (entrypage_print.cpp)
    void BitBtn3Click();
    void prtClick();
    void btnfhClick();
    void BitBtn31Click(); // 报表设计
    // The document report component of the page.
    ReportEngine &rmkdst();

    // --- Saved documents (entrypage_saved.cpp)
    void BitBtn4Click(); // 删除整张单据
    void BitBtn10Click(); // 前一张单据
    void BitBtn11Click(); // 后一张单据
    void BitBtn54Click(); // 退货
    // "修改/重打印" of the detail-query page, once the main window shows this
    // page: a new document of the row's kind holding the row's document.
    void LoadFromDetailQuery(const LineHeaderValues &row);

    // The party lookup's last search: true when it listed customers (an
    // outbound document), false for suppliers.
    bool partyLookupCustomers() const { return m_partyLookupCustomers; }

    // member   | what it holds
    // qsplsb   | the work lines x_djmxlsb, in iid order (DBGrid1)
    // qdckh    | the parties the party lookup found (客户信息)
    // qdcsp    | the goods with stock the goods lookup found (商品信息)
    // qdccj    | the manufacturers the manufacturer lookup found
    Query qsplsb, qdckh, qdcsp, qdccj;

    // --- Grid group
    QGroupBox *GroupBox3;
    DBGrid *DBGrid1;
    QWidget *Panel1;
    QPushButton *BitBtn3, *BitBtn9, *BitBtn2, *BitBtn4, *BitBtn10, *BitBtn11, *BitBtn31;
    QPushButton *prt, *btnfh, *BitBtn54;
    QPlainTextEdit *Memo2; // rights words (hidden)
    QGroupBox *GroupBox33;
    QPlainTextEdit *Memo3; // detail weights of the last clicked line

    StatusPanels *sb1;

signals:
    // The staff names, read for a new document: the staff boxes of the
    // other pages (document query, sales profit, master data) take them.
    void staffListForOtherPages(const QStringList &names);
    // The staff names, read when the line boxes are cleared: the master-data
    // page's staff box takes them.
    void staffListForMasterPage(const QStringList &names);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildGridGroup();
    void buildStatusBar();
    void connectHandlers();
    void setTabChain();
    // Enter in `box` runs `step`.
    void onEnter(QWidget *box, std::function<void()> step);
    EntryPageBoxes printBoxes() const;
    void fillUnits();
    // A saved document's lines are changed and deleted only with the right.
    void requireLineRight();
    // Before a step that drops the work lines: when they are not a saved
    // document as they stand, asks "单据还没有保存，是否保存？" — 是 saves
    // through BitBtn2Click, 否 drops them, 取消 keeps them. 取消, a refused
    // save or a No to one of its questions stops the running action, so
    // the page keeps its document, kind and lines.
    void keepOrDropWorkLines();
    void askToSaveWorkLines();
    // The kind radio `chosen` was selected: a switch by the operator asks
    // first (keepOrDropWorkLines, with the document's own kind selected
    // while it asks), one made by a handler of the page does not.
    void kindChosen(QRadioButton *chosen);
    // Saved documents (entrypage_saved.cpp).
    void connectSavedDocumentHandlers();
    void loadSavedDocument(const QString &djh, bool hiddenBoxes);
    void showSavedHeader(const QString &djh);
    void clearAfterWholeDocument();

    Session &m_session;
    // What the party and goods boxes held when entered (a cancelled
    // lookup puts it back).
    EnteredText *m_partyEntered = nullptr;
    EnteredText *m_goodsEntered = nullptr;
    int m_actionDepth = 0;
    bool m_bound = false;
    bool m_partyLookupCustomers = false;
};
