#pragma once
// The price dialog "商品信息修改": sale and purchase price of one goods row
// (name, colour and unit are shown read-only and never written).
#include <QDialog>

class Query;
class QLabel;
class QLineEdit;
class QPushButton;

class TFormxgsp : public QDialog {
    Q_OBJECT
public:
    explicit TFormxgsp(QWidget *parent = nullptr);

    // Fills the boxes from the current row of the goods list, whose iid the
    // save writes to.
    void ShowGoods(Query &goods);

    QLineEdit *Edit1; // name
    QLineEdit *Edit2; // colour
    QLineEdit *Edit3; // unit
    QLineEdit *Edit4; // sale price
    QLineEdit *Edit5; // purchase price
    QLineEdit *Edit71; // commission per unit (hidden)
    QLabel *Label90;
    QPushButton *BitBtn1; // "保存"
    QPushButton *BitBtn2; // "返回"

    void BitBtn1Click();
    void BitBtn2Click();

private:
    qint64 m_iid = 0;
    Query *m_list = nullptr;
};
