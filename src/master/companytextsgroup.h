#pragma once
// The company texts and option boxes of the master-data page: the texts
// printed on documents (company name, phone, address, bank line, copies
// legend) with their "保存" button, and the three options of document entry
// (print after save, stock check, price memory), each written to the
// settings file as soon as it is ticked or unticked.
//
// The page that holds the group calls Refresh() when the operator enters it
// (the company texts, the option boxes and the decimal places from the
// settings); the start-up calls ShowStartupTexts() (bank line and copies
// legend).
#include <QGroupBox>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CompanyTextsGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit CompanyTextsGroup(QWidget *parent = nullptr);

    // Edit29..Edit31 and Edit66 from the settings; each option box ticked
    // when its setting is "Y". A box whose state changes runs its click
    // handler, which writes the same value back.
    void Refresh();
    // Edit76 := stryh_r, Edit77 := strjlz_r.
    void ShowStartupTexts();

    QLabel *Label44;   // "公司名称"
    QLabel *Label45;   // "公司电话"
    QLabel *Label46;   // "公司地址"
    QLabel *Label85;   // "小数点位数" (hidden)
    QLabel *Label101;  // "银行帐号" (hidden)
    QLabel *Label102;  // "几联纸设置"
    QLineEdit *Edit29; // company name
    QLineEdit *Edit30; // company phone
    QLineEdit *Edit31; // company address
    QLineEdit *Edit66; // decimal places (hidden; digits and backspace only)
    QLineEdit *Edit76; // bank line (hidden)
    QLineEdit *Edit77; // copies legend
    QPushButton *BitBtn30; // "保存"
    QCheckBox *cbdy; // print right after saving
    QCheckBox *cbkc; // refuse outbound lines above the stock
    QCheckBox *cbjy; // remember prices

    void BitBtn30Click();
    void cbdyClick();
    void cbkcClick();
    void cbjyClick();

private:
    // One option box clicked (option: an EntryOption).
    void optionClick(QCheckBox *box, int option);

protected:
    // Edit66KeyPress: only the digits and backspace reach Edit66.
    bool eventFilter(QObject *watched, QEvent *event) override;
};
