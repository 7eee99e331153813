#pragma once
// The settlement dialog ("应收管理" / "应付管理"): records one receipt on an
// outbound document or one payment on an inbound one against the document
// the caller filled in. ReceivableMode tells which.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFormxzhk : public QDialog {
    Q_OBJECT
public:
    explicit TFormxzhk(QWidget *owner);

    QGroupBox *GroupBox1;
    QLabel *Label1, *Label2, *Label12, *Label4, *Label5, *Label11, *Label3, *Label6, *Label7, *Label9, *Label8,
        *Label10;
    QLineEdit *Edit1, *Edit2, *Edit12, *Edit4, *Edit5, *Edit11, *Edit3, *Edit6, *Edit7, *Edit9, *Edit8, *Edit10;
    QPushButton *BitBtn4, *BitBtn1, *spSkinButton1, *spSkinButton2;

    // "保存": checks, records the settlement, closes on success.
    void spSkinButton1Click();
    // "返回": closes without writing.
    void spSkinButton2Click();
    // "选择": the summary phrase lookup.
    void BitBtn4Click();
    // ">>>": the date picker for Edit10.
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
