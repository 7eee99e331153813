#pragma once
// The party edit dialog "信息修改": every column of one party row. The
// dialog itself has no logic: its kind radios do not relabel it and a new
// name does not refresh the code box; the caller reads the boxes on "确定".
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
    void ShowParty(bool customer, const QString &name, const QString &code, const QString &phone,
                   const QString &address, const QString &salesperson);

    QRadioButton *rbkh1, *rbkh2;
    QLabel *Label28, *Label29, *Label32, *Label33, *Label94;
    QLineEdit *Edit18, *Edit21, *Edit22, *Edit23;
    QComboBox *ComboBox12;
    QPushButton *BitBtn1; // "确定"
    QPushButton *BitBtn2; // "取消"

    // "确定": a name that is empty or blanks only is refused as in the
    // party group, and the dialog stays open with the name box focused.
    void accept() override;
};
