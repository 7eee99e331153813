#pragma once
// The password dialog "登录密码修改": created once at start-up and kept for
// the whole run. The staff group names the member (StaffNo) before it shows
// the dialog. Its boxes are emptied each time it opens and closes, so the
// passwords typed last never stay on screen for the next person.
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

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLineEdit *Edit1; // old password
    QLineEdit *Edit2; // new password
    QLineEdit *Edit3; // new password again
    QPushButton *BitBtn1; // "确定"
    QPushButton *BitBtn2; // "返回"

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void clearBoxes();
};
