#pragma once
// The limits dialog "库存上下线设置": the stock rows on the stock page's list
// (handed in: the page opens its own list again afterwards), coloured by
// status, with the upper and lower limits of one row or of every listed row.
//
// Member    What it holds
// Edit1     start of the goods name or colour searched, 商品称或型号
// BitBtn1   "查询": lists the stock rows of Edit1
// BitBtn2   "单个设置库存上下限": the limits of the current row
// BitBtn3   "批量设置库存上下限": the limits of every listed row
// BitBtn4   "返回"
// DBGrid10  the listed stock rows (the page's qtj)
#include <QDialog>

class DBGrid;
class Query;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct StockLimits;

class TFormkjxx : public QDialog {
    Q_OBJECT
public:
    // `qtj` is the stock page's list, which the dialog lists its rows on.
    TFormkjxx(QWidget *owner, Query *qtj);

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
    Query &qtj;
    // The prompt filled from the current row; true with the limits typed
    // when it was answered with "确定".
    bool askLimits(StockLimits *limits);
    // Asks for the limits and writes them with `write` (nothing when the
    // list is empty or the prompt is cancelled).
    void setLimits(void (*write)(Query &, const StockLimits &));
};
