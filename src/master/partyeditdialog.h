#pragma once
// The party edit dialog "信息修改": every column of one party row. The
// dialog itself has no logic: its kind radios do not relabel it and a new
// name does not refresh the code box; the caller reads the boxes on "确定".
//
// Controls (member — what it holds):
//   rbkh1, rbkh2  the party's kind: 客户 / 供应商
//   Edit18        name, 客户单位名称 / 供应商名称
//   Edit21        mnemonic code, 拼音助记符
//   Edit22        phone, 客户电话
//   Edit23        address, 客户地址
//   ComboBox12    salesperson, 业务员 (Enter in it presses 确定)
//   Label28, Label29, Label32, Label33, Label94  the boxes' captions
//   BitBtn1 确定, BitBtn2 取消
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFormkhxg : public QDialog {
    Q_OBJECT
public:
    explicit TFormkhxg(QWidget *parent = nullptr);

    void fillSalespersons(const QStringList &names);
    // Selects the kind radio, labels the boxes for that kind and fills them.
    void showParty(bool customer, const QString &name, const QString &code, const QString &phone,
                   const QString &address, const QString &salesperson);

    QRadioButton *rbkh1, *rbkh2;
    QLabel *Label28, *Label29, *Label32, *Label33, *Label94;
    QLineEdit *Edit18, *Edit21, *Edit22, *Edit23;
    QComboBox *ComboBox12;
    QPushButton *BitBtn1; // "确定"
    QPushButton *BitBtn2; // "取消"

    // "确定": a name that is empty or blanks only is refused as in the
    // party group (the message names the kind the radios say), and the
    // dialog stays open with the name box focused.
    void accept() override;
};
