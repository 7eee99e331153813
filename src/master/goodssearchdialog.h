#pragma once
// The goods search dialog "商品信息查询": name and colour.
//
// Controls (member — what it holds):
//   Edit1    the goods name or a part of it, 输入商品名称
//   Edit2    the colour or a part of it, 输入型号规格
//   BitBtn1 确定, BitBtn2 取消 (Enter in Edit2 presses 确定)
#include <QDialog>

class QLineEdit;
class QPushButton;

class TFormspxxcx : public QDialog {
    Q_OBJECT
public:
    explicit TFormspxxcx(QWidget *parent = nullptr);

    QLineEdit *Edit1, *Edit2;
    QPushButton *BitBtn1, *BitBtn2;
};
