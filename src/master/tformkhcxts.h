#pragma once
// The party search dialog "查询提示": name, phone and salesperson.
#include <QDialog>

class QLineEdit;
class QPushButton;

class TFormkhcxts : public QDialog {
    Q_OBJECT
public:
    explicit TFormkhcxts(QWidget *parent = nullptr);

    QLineEdit *Edit1; // name
    QLineEdit *Edit2; // phone
    QLineEdit *Edit3; // salesperson
    QPushButton *BitBtn1; // "确定"
    QPushButton *BitBtn2; // "取消"
};
