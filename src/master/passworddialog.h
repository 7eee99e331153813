#pragma once
// The password dialog "登录密码修改": created once at start-up and kept for
// the whole run. The staff group names the member (StaffNo) before it shows
// the dialog. Its boxes are emptied each time it opens and closes, so the
// passwords typed last never stay on screen for the next person.
//
// Controls (member — what it holds):
//   Edit1     the current password, 原密码 (shown as "*", as are the others)
//   Edit2     the new password, 新密码
//   Edit3     the new password again, 确认密码 (Enter in it presses 确定)
//   Label1, Label2, Label3  the boxes' captions
//   BitBtn1 确定, BitBtn2 返回
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFormmmxg : public QDialog {
    Q_OBJECT
public:
    explicit TFormmmxg(QWidget *parent = nullptr);

    // The staff number whose password the dialog changes.
    QString StaffNo;

    QLabel *Label1, *Label2, *Label3;
    QLineEdit *Edit1, *Edit2, *Edit3;
    QPushButton *BitBtn1, *BitBtn2;

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void clearBoxes();
};
