#pragma once
// The new stocktaking record "新增盘点记录": the item picked from the stock
// rows, its book quantity, the counted quantity and a remark. Each save
// records the count, sets the stock to it and clears the boxes for the next.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFormxzpd : public QDialog {
    Q_OBJECT
public:
    explicit TFormxzpd(QWidget *owner = nullptr);

    QLabel *Label1, *Label2, *Label3, *Label5, *Label6, *Label7;
    QLineEdit *Edit1; // goods name or colour prefix
    QLineEdit *Edit4; // colour (read-only)
    QLineEdit *Edit2; // unit (read-only)
    QLineEdit *Edit5; // book quantity (read-only)
    QLineEdit *Edit6; // counted quantity: digits and "." only
    QLineEdit *Edit7; // remark, at most 255 characters
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void clearBoxes();
};
