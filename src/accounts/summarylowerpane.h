#pragma once
// The lower pane of the document summary page (pg3): for the current
// listed document its lines, its receipts or its payments, with the
// settlement buttons below each settlement grid. It loads what it is told
// to; the summary page decides when, and runs the buttons.
//
// | member              | what it holds                                       |
// |---------------------|-----------------------------------------------------|
// | tabsheet9, DBGrid4  | "单据明细": the document's lines (qdjcx)            |
// | TabSheet10, DBGrid13| "应收款管理(销售应收)": its receipts (qhkmxcx)      |
// | Panel2              | BitBtn52 "新增应收款", BitBtn53 "删除应收款",       |
// |                     | BitBtn57 "导出" (red captions)                      |
// | TabSheet12, DBGrid17| "应付款管理(进货应付)": its payments (qhkmxcx)      |
// | Panel4              | BitBtn58 "新增应付款", BitBtn59 "删除应付款",       |
// |                     | BitBtn60 "导出"                                     |
#include "data/query.h"

#include <QTabWidget>

class DBGrid;
class QPushButton;

class SummaryLowerPane : public QTabWidget {
    Q_OBJECT
public:
    explicit SummaryLowerPane(QWidget *parent = nullptr);

    QWidget *tabsheet9, *TabSheet10, *TabSheet12;
    DBGrid *DBGrid4, *DBGrid13, *DBGrid17;
    QWidget *Panel2, *Panel4;
    QPushButton *BitBtn52, *BitBtn53, *BitBtn57, *BitBtn58, *BitBtn59, *BitBtn60;
    Query qdjcx; // the lines of the document shown
    Query qhkmxcx; // its settlements, shown by both settlement grids

    // What asks for the document: after the list query the receipts page
    // shows every settlement of the document in date order; otherwise each
    // settlement page shows its own kind in number order.
    enum class Reason { ListQuery, RowClick };
    // Loads the sub-page shown for the document (an empty number lists
    // nothing).
    void load(const QString &djh, Reason reason);
    // Shows the receipts or the payments page without loading it (a choice
    // made from code, not the operator's).
    void showSettlementPage(bool receipts);
    bool hasSettlements() const;
    void closeLines();
    void closeLists();

signals:
    // The operator chose another sub-page.
    void pageChosen();

private:
    void buildSettlementPage(QWidget *page, DBGrid *grid, QWidget *panel, const QList<QPushButton *> &buttons,
                             bool red);

    bool m_selectingFromCode = false;
};
