#pragma once
// The new stocktaking record "新增盘点记录": the item picked from the stock
// rows, its book quantity, the counted quantity and a remark. Each save
// records the count, sets the stock to it, says so (recordAdded) and clears
// the boxes for the next.
//
// Member    What it holds
// Edit1     goods name or colour prefix, 名称; Enter looks it up
// BitBtn1   ">>>": the lookup of Edit1 (the stock-item picker on qdcsp)
// Edit4     colour, 规格 (read-only)
// Edit2     unit, 单位 (read-only)
// Edit5     book quantity, 库存数量 (read-only)
// Edit6     counted quantity, 盘点库存后实数量: digits and "." only
// Edit7     remark, 备注说明, at most 255 characters
// BitBtn2   "保存"
// BitBtn3   "返回"
#include "data/query.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFormxzpd : public QDialog {
    Q_OBJECT
public:
    explicit TFormxzpd(QWidget *owner = nullptr);

    QLabel *Label1, *Label2, *Label3, *Label5, *Label6, *Label7;
    QLineEdit *Edit1;
    QLineEdit *Edit4;
    QLineEdit *Edit2;
    QLineEdit *Edit5;
    QLineEdit *Edit6;
    QLineEdit *Edit7;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;

    // The stock rows the lookup found, which the picker shows.
    Query qdcsp;

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

signals:
    // A record was saved (the records list shows it).
    void recordAdded();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void clearBoxes();
};
