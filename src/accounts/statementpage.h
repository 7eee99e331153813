#pragma once
// The statements of account page "对帐单管理" (hidden tab): the saved lines
// of one direction that pass the filters, with their totals, the export,
// the batch print of one statement per party and the design of the two
// statement templates.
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
class StatusPanels;
struct StatementFilter;

class StatementPage : public QWidget {
    Q_OBJECT
public:
    explicit StatementPage(QWidget *parent = nullptr);

    // The page's start-up steps, run once by the main window after login.
    void StartUp();
    // What the main window's page change does when this page is chosen.
    void PageEntered();

    QGroupBox *GroupBox31;
    QLabel *Label103, *Label104, *Label105, *Label106, *Label107;
    QLineEdit *edjh;  // document-number prefix
    QLineEdit *ekhmc; // party name or code prefix
    QLineEdit *erq1;  // first date
    QLineEdit *erq2;  // last date
    QComboBox *cbywy; // exact salesperson
    QGroupBox *GroupBox32;
    QRadioButton *rbdz1, *rbdz2; // 出库单, 入库单
    QPushButton *BitBtn84, *BitBtn85, *BitBtn86, *BitBtn89;
    QPushButton *BitBtn90;           // hidden: fills the statement's documents
    QPushButton *BitBtn87, *BitBtn88; // hidden ">>>" buttons without action
    StatusPanels *sbdz;
    DBGrid *DBGrid10;
    QMenu *pop1;
    QAction *MenuItem1, *MenuItem2;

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
    // Shows the data module's line list in the grid (the data module may
    // come up after the window that holds the page).
    void bindData();
    StatementFilter filter() const;
    void designTemplate(bool outbound);

    Query m_documents;
    bool m_bound = false;
};
