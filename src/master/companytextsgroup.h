#pragma once
// The company texts and option boxes of the master-data page: the texts
// printed on documents (company name, phone, address, bank line, copies
// legend) with their "保存" button, and the three options of document entry
// (print after save, stock check, price memory), each written to the
// settings file as soon as it is ticked or unticked.
//
// The page that holds the group calls refresh() when the operator enters it
// (the company texts, the option boxes and the decimal places from the
// settings); the start-up calls showStartupTexts() (bank line and copies
// legend).
//
// Controls (member — what it holds):
//   Edit29    company name, 公司名称 (str_gsmc)
//   Edit30    company phone, 公司电话 (str_gsdh)
//   Edit31    company address, 公司地址 (str_gsdz)
//   Edit66    decimal places, 小数点位数 (hidden; digits and backspace only)
//   Edit76    bank line, 银行帐号 (hidden; stryh_r)
//   Edit77    copies legend, 几联纸设置 (strjlz_r)
//   Label44, Label45, Label46, Label85, Label101, Label102  the boxes' captions
//   BitBtn30  保存: the texts to the settings file
//   cbdy      print right after saving (strdyf)
//   cbkc      refuse outbound lines above the stock (str_kc)
//   cbjy      remember prices (strjydj)
#include <QGroupBox>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Session;

class CompanyTextsGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit CompanyTextsGroup(Session &session, QWidget *parent = nullptr);

    // Edit29..Edit31 and Edit66 from the settings; each option box ticked
    // when its setting is "Y". A box whose state changes runs its click
    // handler, which writes the same value back.
    void refresh();
    // Edit76 := stryh_r, Edit77 := strjlz_r.
    void showStartupTexts();

    QLabel *Label44, *Label45, *Label46, *Label85, *Label101, *Label102;
    QLineEdit *Edit29, *Edit30, *Edit31, *Edit66, *Edit76, *Edit77;
    QPushButton *BitBtn30;
    QCheckBox *cbdy, *cbkc, *cbjy;

    void BitBtn30Click();
    void cbdyClick();
    void cbkcClick();
    void cbjyClick();

private:
    // One option box clicked (option: an EntryOption).
    void optionClick(QCheckBox *box, int option);

    Session &m_session;

protected:
    // Edit66KeyPress: only the digits and backspace reach Edit66.
    bool eventFilter(QObject *watched, QEvent *event) override;
};
