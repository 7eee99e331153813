#pragma once
// "清除数据": deletes the saved documents of a date range with their lines
// and settlements (stock and parties stay as they are).
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFormqcsj : public QDialog {
    Q_OBJECT
public:
    explicit TFormqcsj(QWidget *parent = nullptr);

    QLabel *Label3;
    QLabel *Label1;
    QLineEdit *Edit1;     // first date
    QPushButton *BitBtn3; // ">>>" for Edit1
    QLabel *Label2;
    QLineEdit *Edit2;     // last date
    QPushButton *BitBtn4; // ">>>" for Edit2
    QPushButton *BitBtn1; // "确定"
    QPushButton *BitBtn2; // "取消"

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
};
