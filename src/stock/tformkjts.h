#pragma once
// The limits prompt "提示": the upper and lower stock limits to write.
// "确定" closes it with the result 6 (yes), "取消" with 7 (no).
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFormkjts : public QDialog {
    Q_OBJECT
public:
    explicit TFormkjts(QWidget *owner = nullptr);

    QLabel *Label1, *Label2, *Label3, *Label4;
    QLineEdit *Edit1; // upper limit
    QLineEdit *Edit2; // lower limit
    QPushButton *BitBtn1, *BitBtn2;
};
