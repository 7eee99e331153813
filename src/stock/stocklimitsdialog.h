#pragma once
// The limits dialog "库存上下线设置": the stock rows found by its own search,
// coloured by status, with the upper and lower limits of one row or of every
// listed row. The stock page keeps its own list meanwhile.
//
// Member    What it holds
// Edit1     start of the goods name or colour searched, 商品称或型号
// BitBtn1   "查询": lists the stock rows of Edit1
// BitBtn2   "单个设置库存上下限": the limits of the current row
// BitBtn3   "批量设置库存上下限": the limits of every listed row
// BitBtn4   "返回"
// DBGrid10  the listed stock rows (qtj, the dialog's own)
#include "data/query.h"

#include <QDialog>

class DBGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct StockLimits;

class TFormkjxx : public QDialog {
    Q_OBJECT
public:
    explicit TFormkjxx(QWidget *owner = nullptr);

    QGroupBox *GroupBox1;
    QLabel *Label1;
    QLineEdit *Edit1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;
    DBGrid *DBGrid10;
    // The stock rows the grid shows.
    Query qtj;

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
    bool askLimits(StockLimits *limits);
    // Asks for the limits and writes them with `write` (nothing when the
    // list is empty or the prompt is cancelled).
    void setLimits(void (*write)(Query &, const StockLimits &));
};
