#pragma once
// The opening-stock dialog "期初库存更新": the goods, colour and unit of the
// selected stock row, its roll stocks in hidden boxes, and the new quantity.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFormgxkc : public QDialog {
    Q_OBJECT
public:
    explicit TFormgxkc(QWidget *owner = nullptr);

    QLabel *Label1, *Label2, *Label3, *Label6;
    QLineEdit *Edit1; // goods name (read-only)
    QLineEdit *Edit4; // colour (read-only)
    QLineEdit *Edit2; // unit (read-only)
    QLineEdit *Edit6; // the new quantity
    QPushButton *BitBtn2, *BitBtn3;
    // Hidden: the roll stocks zd1..zd8 and their labels "1".."8".
    QLineEdit *e1, *e2, *e3, *e4, *e5, *e6, *e7, *e8;
    QLabel *rollLabels[8];

    void BitBtn2Click();
    void BitBtn3Click();
};
