#pragma once
// The goods search dialog "商品信息查询": name and colour.
#include <QDialog>

class QLineEdit;
class QPushButton;

class TFormspxxcx : public QDialog {
    Q_OBJECT
public:
    explicit TFormspxxcx(QWidget *parent = nullptr);

    QLineEdit *Edit1; // name
    QLineEdit *Edit2; // colour
    QPushButton *BitBtn1; // "确定"
    QPushButton *BitBtn2; // "取消"
};
