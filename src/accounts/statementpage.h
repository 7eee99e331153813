#pragma once
// The statements of account page "对帐单管理" (hidden tab): the saved lines
// of one direction that pass the filters, with their totals, the export,
// the batch print of one statement per party and the design of the two
// statement templates.
//
// | member          | what it holds                                           |
// |-----------------|---------------------------------------------------------|
// | edjh            | document-number prefix (单据号; the manual number too)  |
// | ekhmc           | party name or mnemonic-code prefix (客户名称)           |
// | erq1, erq2      | first and last date (日期从 / 到), empty for open ends  |
// | cbywy           | salesperson, exact (业务员)                             |
// | rbdz1, rbdz2    | outbound (出库单) or inbound (入库单) statements        |
// | BitBtn84        | "查询": lists the lines and their totals                |
// | BitBtn85        | "批量打印对账单": one statement per listed party        |
// | BitBtn86        | "导出到Excel": the listed lines                         |
// | BitBtn89, pop1  | "对账单报表设计": the menu of the two templates          |
// | BitBtn90        | hidden: lists the statement's documents                 |
// | BitBtn87, 88    | hidden ">>>" buttons without action                     |
// | DBGrid10, qdzcx | the listed lines                                        |
// | sbdz            | total weight (panel 1) and amount (panel 3)             |
// | rmkdst          | the report the statements print through (by khmc)       |
#include "data/query.h"
#include "printing/reportengine.h"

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
class Session;
class StatusPanels;
struct StatementFilter;

class StatementPage : public QWidget {
    Q_OBJECT
public:
    explicit StatementPage(Session &session, QWidget *parent = nullptr);

    // The page's start-up steps, run once by the main window after login.
    void StartUp();
    // What the main window's page change does when this page is chosen.
    void PageEntered();
    // Closes the listed lines (and their totals with them).
    void closeLists();

    QGroupBox *GroupBox31;
    QLabel *Label103, *Label104, *Label105, *Label106, *Label107;
    QLineEdit *edjh; // document-number prefix
    QLineEdit *ekhmc; // party name or code prefix
    QLineEdit *erq1; // first date
    QLineEdit *erq2; // last date
    QComboBox *cbywy; // exact salesperson
    QGroupBox *GroupBox32;
    QRadioButton *rbdz1, *rbdz2; // 出库单, 入库单
    QPushButton *BitBtn84, *BitBtn85, *BitBtn86, *BitBtn89;
    QPushButton *BitBtn90; // hidden: fills the statement's documents
    QPushButton *BitBtn87, *BitBtn88; // hidden ">>>" buttons without action
    StatusPanels *sbdz;
    DBGrid *DBGrid10;
    QMenu *pop1;
    QAction *MenuItem1, *MenuItem2;
    Query qdzcx;

    // The report component the statements print through (links by khmc).
    ReportEngine rmkdst;

    void rbdz1Click();
    void rbdz2Click();
    void BitBtn84Click(); // 查询
    void BitBtn90Click(); // the statement's documents
    void BitBtn85Click(); // 批量打印对账单
    void BitBtn86Click(); // 导出到Excel
    void BitBtn89Click(); // 对账单报表设计
    void MenuItem1Click();
    void MenuItem2Click();

    // The template of the chosen direction: the program folder +
    // report/sdgdz.rmf (outbound) or report/sdgdzr.rmf (inbound).
    QString statementTemplatePath(bool outbound) const;
    // The statement's documents (BitBtn90), on their own query object.
    Query &statementDocuments() { return m_documents; }

private:
    void buildControls();
    StatementFilter filter() const;
    void designTemplate(bool outbound);

    Session &m_session;
    Query m_documents;
};
