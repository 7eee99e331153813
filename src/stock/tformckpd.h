#pragma once
// The stocktaking records "仓库盘点记录": the records of a name or colour
// prefix and a date range, the adding of records, the deletion of a record
// with its stock effect given back, and the export of the list.
#include <QDialog>

class DBGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFormckpd : public QDialog {
    Q_OBJECT
public:
    explicit TFormckpd(QWidget *owner = nullptr);

    QGroupBox *GroupBox1;
    QLabel *Label1, *Label2, *Label3;
    QLineEdit *Edit1; // goods name or colour prefix
    QLineEdit *Edit2; // counted from
    QLineEdit *Edit3; // counted to
    QPushButton *BitBtn5, *BitBtn6; // ">>>" of the date boxes
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn7, *BitBtn4;
    DBGrid *DBGrid1;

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
};
