#pragma once
// The detail-query page "单据明细查询" (TabSheet2 of the main window): saved
// document lines (the page's qdjcx on DBGrid2) filtered by party,
// number, goods, dates, kind and salesperson, with the total weight and
// amount in sb2, the detail weights of the clicked line in Memo4, the
// export, the reload of the selected document into the entry page
// ("修改/重打印", through reloadRequested, which the main window connects)
// and the hidden reprint.
#include "data/query.h"
#include "documents/savedlines.h"

#include <QWidget>

class DBGrid;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class ReportEngine;
class Session;
class StatusPanels;
struct DetailQueryFilter;

class DetailQueryPage : public QWidget {
    Q_OBJECT
public:
    explicit DetailQueryPage(Session &session, QWidget *parent = nullptr);

    // The page's start-up steps, run once by the main window after login:
    // the date boxes (today − 30 and today) and the empty filter boxes.
    void StartUp();
    // What the main window's page change does when this page is chosen: the
    // query with the filters as they stand, back to the last clicked row,
    // and the first salesperson box refilled (empty).
    void PageEntered();
    // The staff names of a new document: the second salesperson box takes them.
    void fillStaffNames(const QStringList &names);
    // Binds the grid to qdjcx (once the data module exists).
    void BindData();

    // The filter boxes as the logic takes them.
    DetailQueryFilter filter() const;

    // Handlers.
    void BitBtn14Click(); // 查询
    void rrb3Click();
    void rrb4Click();
    void rrb5Click();
    void DBGrid2CellClick();
    void BitBtn17Click(); // 导出明细到Excel
    void BitBtn15Click(); // 修改/重打印
    void BitBtn16Click(); // 单个重打印
    // Page keys of the selected document's saved lines; part of the
    // reprint's action (a silent stop ends it).
    void btnfh2Click();
    // The page's report component (the reprint).
    ReportEngine &reportEngine();

    // member  | what it holds
    // qdjcx   | the saved lines found (DBGrid2): x_djmxb by the filter
    // Edit12  | party, 客户名称 / 供应商
    // Edit11  | document number, 单据号
    // Edit13  | goods or colour, 商品名称或颜色
    // Edit14, Edit15 | from and to date
    // ComboBox8, ComboBox10 | salesperson, 业务员
    // rrb3, rrb4, rrb5 | kind: outbound, inbound, all
    // rpx1, rpx2 | order: by number, by party
    // Memo4   | the detail weights of the current line
    // sb2     | panels 1 and 3: total weight and amount
    Query qdjcx;

    QGroupBox *GroupBox4;
    QLabel *Label42, *Label43, *Label44, *Label45, *Label46, *Label47, *Label48;
    QLineEdit *Edit12; // party
    QLineEdit *Edit11; // number
    QLineEdit *Edit13; // goods or colour
    QLineEdit *Edit14; // from
    QPushButton *BitBtn18;
    QLineEdit *Edit15; // to
    QPushButton *BitBtn19;
    QLabel *Label51;
    QComboBox *ComboBox8;
    QLabel *Label86;
    QComboBox *ComboBox10;
    QGroupBox *GroupBox14;
    QRadioButton *rrb3, *rrb4, *rrb5;
    QGroupBox *GroupBox29;
    QRadioButton *rpx1, *rpx2;
    QPushButton *BitBtn14, *BitBtn15, *BitBtn17, *BitBtn16, *btnfh2;
    DBGrid *DBGrid2;
    QGroupBox *GroupBox34;
    QPlainTextEdit *Memo4;
    StatusPanels *sb2;

signals:
    // "修改/重打印": load the document of this saved line into the entry page.
    void reloadRequested(const LineHeaderValues &row);

private:
    void build();
    void connectHandlers();
    void retitleAndQuery(const QString &partyTitle);
    Session &m_session;
    bool m_bound = false;
};
