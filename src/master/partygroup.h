#pragma once
// The party group of the master-data page ("客户信息设置"): customers and
// suppliers listed by kind, added or updated from the boxes, changed in the
// edit dialog, searched, deleted and exported. The import dialog opens from
// "导入数据".
#include <QGroupBox>

class DBGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class PartyGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit PartyGroup(QWidget *parent = nullptr);

    // The list by kind (the page change runs it when the page is entered).
    void Refresh();
    // The salesperson list offers these staff names (items and text emptied).
    void fillSalespersons(const QStringList &names);

    QWidget *Panel5;
    QRadioButton *rbkh1; // "客户"
    QRadioButton *rbkh2; // "供应商"
    QLabel *Label28, *Label29, *Label32, *Label33, *Label94;
    QLineEdit *Edit18; // name
    QLineEdit *Edit21; // mnemonic code
    QLineEdit *Edit22; // phone
    QLineEdit *Edit23; // address
    QComboBox *ComboBox12; // salesperson
    QPushButton *BitBtn21; // "保存"
    QPushButton *BitBtn22; // "删除"
    QPushButton *BitBtn26; // "导出Excel"
    QPushButton *BitBtn46; // "导入数据"
    QPushButton *BitBtn74; // "查询"
    QPushButton *BitBtn76; // "修改"
    QPushButton *BitBtn75; // "所有数据"
    DBGrid *dbgrid5;

    // The kind of the group: "客户" when rbkh1 is selected, else "供应商".
    QString kind() const;

    void rbkh1Click();
    void rbkh2Click();
    void BitBtn75Click();
    void Edit18Exit();
    void BitBtn21Click();
    void BitBtn22Click();
    void BitBtn26Click();
    void BitBtn74Click();
    void BitBtn76Click();
    void BitBtn46Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bindGrid();
    void relabel(bool customer);
    void listByKind();
    bool listReady() const;
    bool m_gridBound = false;
};
