#pragma once
// The login dialog "用户登陆": the operator it lets in is logged into the
// session it was given.
#include <QDialog>

class Session;

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFormdl : public QDialog {
    Q_OBJECT
public:
    explicit TFormdl(Session &session, QWidget *parent = nullptr);

    // Opens the database and fills the user list. False (after "data error")
    // when the database cannot be opened: the program then ends.
    bool FormShow();
    void BitBtn1Click();
    void BitBtn2Click();

    QLabel *Label1;
    QComboBox *ComboBox1;
    QLabel *Label2;
    QLineEdit *Edit1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QLabel *Label3;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Session &m_session;
};
