#pragma once
// The price dialog "商品信息修改": sale and purchase price of one goods row
// (name, colour and unit are shown read-only and never written).
//
// Controls (member — what it holds):
//   Edit1     goods name, 商品名称 (read-only)
//   Edit2     colour, 色号 (read-only)
//   Edit3     unit, 商品单位 (read-only)
//   Edit4     sale price, 销售单价 (digits and "." only)
//   Edit5     purchase price, 进货单价 (digits and "." only; Enter presses 保存)
//   Edit71    commission per unit, 业务员提成金额 (hidden, with Label90)
//   BitBtn1 保存, BitBtn2 返回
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
    void showGoods(Query &goods);

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit71;
    QLabel *Label90;
    QPushButton *BitBtn1, *BitBtn2;

    void BitBtn1Click();
    void BitBtn2Click();

private:
    qint64 m_iid = 0;
    Query *m_list = nullptr;
};
