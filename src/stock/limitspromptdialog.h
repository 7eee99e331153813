#pragma once
// The limits prompt "提示": the upper and lower stock limits to write.
// "确定" closes it with the result 6 (yes), "取消" with 7 (no).
//
// Member    What it holds
// Edit1     upper limit, 库存上限 (最大值)
// Edit2     lower limit, 库存下限 (最低值)
// BitBtn1   "确定"
// BitBtn2   "取消"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFormkjts : public QDialog {
    Q_OBJECT
public:
    explicit TFormkjts(QWidget *owner = nullptr);

    QLabel *Label1, *Label2, *Label3, *Label4;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QPushButton *BitBtn1, *BitBtn2;
};
