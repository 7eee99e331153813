#pragma once
// The summary phrase picker "摘要信息查询": the remembered phrases found by
// the settlement dialog's lookup (the data module's qzy). "选择" closes it
// with the result Yes (6), "返回" with No (7).
#include <QDialog>

class DBGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

inline constexpr int kPickYes = 6;
inline constexpr int kPickNo = 7;

class TFormdczyxx : public QDialog {
    Q_OBJECT
public:
    explicit TFormdczyxx(QWidget *owner);

    QGroupBox *GroupBox1;
    QLabel *Label2, *Label1;
    QLineEdit *Edit1;
    QPushButton *spSkinButton1, *BitBtn1, *BitBtn2, *BitBtn3;
    DBGrid *DBGrid1;

    void FormShow();
    void spSkinButton1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void DBGrid1DblClick();
    void DBGrid1KeyPress();

protected:
    void showEvent(QShowEvent *event) override;
};
