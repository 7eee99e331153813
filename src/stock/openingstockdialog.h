#pragma once
// The opening-stock dialog "期初库存更新": the goods, colour and unit of the
// selected stock row, its roll stocks in hidden boxes, and the new quantity.
//
// Member       What it holds
// Edit1        goods name, 名称 (read-only)
// Edit4        colour, 颜色 (read-only)
// Edit2        unit, 单位 (read-only)
// Edit6        the new quantity, 期初库存数量
// e1..e8       hidden: the roll stocks zd1..zd8, written back as they were
// rollLabels   hidden: their labels "1".."8"
// BitBtn2      "保存"
// BitBtn3      "返回"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFormgxkc : public QDialog {
    Q_OBJECT
public:
    explicit TFormgxkc(QWidget *owner = nullptr);

    QLabel *Label1, *Label2, *Label3, *Label6;
    QLineEdit *Edit1;
    QLineEdit *Edit4;
    QLineEdit *Edit2;
    QLineEdit *Edit6;
    QPushButton *BitBtn2, *BitBtn3;
    QLineEdit *e1, *e2, *e3, *e4, *e5, *e6, *e7, *e8;
    QLabel *rollLabels[8];

    void BitBtn2Click();
    void BitBtn3Click();
};
