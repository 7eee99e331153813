#pragma once
// "清除数据": deletes the saved documents of a date range with their lines
// and settlements (stock and parties stay as they are).
//
// Controls (member — what it holds):
//   Label3    "清除订单记录："
//   Edit1     the first date, 清除日期从 (30 days ago at first); BitBtn3 its ">>>" picker
//   Edit2     the last date, 到 (today at first); BitBtn4 its ">>>" picker
//   Label1, Label2  the dates' captions
//   BitBtn1 确定 (Enter in Edit2 presses it), BitBtn2 取消
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFormqcsj : public QDialog {
    Q_OBJECT
public:
    explicit TFormqcsj(QWidget *parent = nullptr);

    QLabel *Label3, *Label1, *Label2;
    QLineEdit *Edit1, *Edit2;
    QPushButton *BitBtn3, *BitBtn4, *BitBtn1, *BitBtn2;

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
};
