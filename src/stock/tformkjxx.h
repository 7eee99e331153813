#pragma once
// The limits dialog "库存上下线设置": the stock rows on the data module's
// qtj (shared with the stock page), coloured by status, with the upper and
// lower limits of one row or of every listed row.
#include <QDialog>

class DBGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFormkjxx : public QDialog {
    Q_OBJECT
public:
    explicit TFormkjxx(QWidget *owner = nullptr);

    QGroupBox *GroupBox1;
    QLabel *Label1;
    QLineEdit *Edit1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;
    DBGrid *DBGrid10;

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The prompt filled from the current row; true with the limits typed
    // when it was answered with "确定".
    bool askLimits(struct StockLimits *limits);
};
