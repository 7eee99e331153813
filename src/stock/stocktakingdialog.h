#pragma once
// The stocktaking records "仓库盘点记录": the records of a name or colour
// prefix and a date range, the adding of records, the deletion of a record
// with its stock effect given back, and the export of the list.
//
// Member    What it holds
// Edit1     start of the goods name or colour, 商品名称或规格
// Edit2     counted from, 盘点日期从 (">>>" BitBtn5)
// Edit3     counted to, 到 (">>>" BitBtn6)
// BitBtn1   "查询"
// BitBtn2   "盘点数据新增": the new-record dialog
// BitBtn3   "删除盘点记录": deletes the current record
// BitBtn7   "导出Excel"
// BitBtn4   "返回"
// DBGrid1   the records (qpdcx)
#include "data/query.h"

#include <QDialog>

class DBGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Session;

class TFormckpd : public QDialog {
    Q_OBJECT
public:
    TFormckpd(Session &session, QWidget *owner = nullptr);

    QGroupBox *GroupBox1;
    QLabel *Label1, *Label2, *Label3;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *Edit3;
    QPushButton *BitBtn5, *BitBtn6;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn7, *BitBtn4;
    DBGrid *DBGrid1;

    // The records listed, closed with the dialog.
    Query qpdcx;

    void FormShow();
    void FormClose();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn7Click();
    void BitBtn4Click();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    Session &m_session;
};
