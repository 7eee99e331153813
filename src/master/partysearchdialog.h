#pragma once
// The party search dialog "查询提示": name, phone and salesperson.
//
// Controls (member — what it holds):
//   Edit1    the name or a part of it, 输入单位名称
//   Edit2    the phone's beginning, 输入联系电话
//   Edit3    the salesperson's beginning, 输入业务员
//   BitBtn1 确定, BitBtn2 取消 (Enter in Edit3 presses 确定)
#include <QDialog>

class QLineEdit;
class QPushButton;

class TFormkhcxts : public QDialog {
    Q_OBJECT
public:
    explicit TFormkhcxts(QWidget *parent = nullptr);

    QLineEdit *Edit1, *Edit2, *Edit3;
    QPushButton *BitBtn1, *BitBtn2;
};
