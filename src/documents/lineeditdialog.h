#pragma once
// The line-edit dialog "数据修改": one work line's goods, price, weight,
// amount, rolls, detail weights and remark. Its boxes recompute the amount
// and the commissions as they change; "确定" closes it with 6, "取消" with 7.
// For a saved document the goods, colour and unit are read-only and the
// goods lookup "选择" is not offered. A line that fails the caller's test
// (setLineTest) does not close the dialog.
#include "data/query.h"
#include "documents/lineentry.h"

#include <QDialog>
#include <array>
#include <functional>

class EnteredText;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFormxgyh : public QDialog {
    Q_OBJECT
public:
    explicit TFormxgyh(QWidget *owner);

    // Saved document: goods, colour and unit read-only, no "选择".
    void setSaved(bool saved);
    // Fills the boxes from the current row of a work-line query; the change
    // handlers run as the boxes fill, and the stored amount comes last.
    void LoadLine(const Query &line);
    // The boxes' texts as a line (numbers as typed).
    LineTexts lineTexts() const;
    // The test "确定" runs on the line before the dialog closes. A refusal
    // (EntryNotice) shows its text and keeps the dialog open with the focus
    // on the weight, its text selected (the stock test is the one refusal).
    void setLineTest(std::function<void(const LineTexts &)> test);

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label95, *Label12;
    QLineEdit *Edit1; // colour (色号)
    QPushButton *BitBtn1; // 选择
    QLineEdit *Edit2; // goods name
    QLineEdit *Edit3; // unit
    QLineEdit *Edit4; // price
    QLineEdit *Edit5; // weight
    QLineEdit *Edit6; // amount
    QLineEdit *ets; // roll count
    QPlainTextEdit *Memo1; // detail weights
    QPushButton *BitBtn92; // 输入明细重量
    QLineEdit *Edit11; // remark
    // Kept out of sight: manufacturer, dosage form, batch, expiry, quality.
    QLabel *Label8, *Label9, *Label11;
    QLineEdit *Edit7, *Edit8, *Edit9, *Edit10;
    QComboBox *ComboBox6;
    // Hidden: discount, discounted price, commission per unit, line commission.
    QLabel *Label75, *Label76, *Label88, *Label89;
    QLineEdit *Edit67, *Edit68, *Edit69, *Edit70;
    QLineEdit *e1, *e2, *e3, *e4, *e5, *e6, *e7, *e8, *e9, *e10; // roll weights
    std::array<QLabel *, 10> eLabels;
    QPushButton *comje;
    QPushButton *BitBtn2; // 确定
    QPushButton *BitBtn3; // 取消
    Query qdcsp; // the goods "选择" found

    void BitBtn1Click();
    void BitBtn2Click(); // 确定
    void Edit4Change();
    void Edit5Change();
    void Edit67Change();
    void Edit69Change();
    void e1Change();
    void comjeClick();
    void BitBtn92Click();

    // The roll-weight boxes e1 .. e10.
    std::array<QLineEdit *, 10> rollBoxes() const;

private:
    void recomputeAmount();
    // What the goods name box held when entered (a cancelled lookup puts it back).
    EnteredText *m_goodsEntered = nullptr;
    std::function<void(const LineTexts &)> m_lineTest;
};
