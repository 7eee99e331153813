#pragma once
// The two editors the entry page joins: the header editor (GroupBox1: the
// document's date, number, party, staff, paid now and kind) and the lines
// editor (GroupBox2: the line being entered). Each makes and lays out its
// controls on the page and reads them as the values the logic takes; the
// page (documents/entrypage.h) runs the handlers over both.
#include "documents/lineentry.h"

#include <QStringList>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

class EntryHeaderEditor {
public:
    // Makes GroupBox1 and its controls on `page`.
    void buildHeaderGroup(QWidget *page);
    // The document kind of the radios.
    DocumentKind kind() const;
    // The header boxes as the logic takes them (the party trimmed: a name
    // of blanks only is no name).
    DocumentHeader header() const;
    // The handler and salesperson boxes take the staff names, left empty.
    void fillStaffBoxes(const QStringList &names);

    // member    | what it holds
    // Edit1     | document date, 填单日期 (BitBtn6: its calendar)
    // Edit2     | document number, 单据号
    // Edit3     | party, 客户名称 / 供应商 (BitBtn7: its lookup)
    // Edit4, Edit5 | the party's phone and address
    // ComboBox2 | handler, 经手人
    // ComboBox4 | salesperson, 业务员
    // Edit52    | paid now, 本次收款金额 / 本次付款金额
    // Edit75    | manual number, 手工单号
    // Edit78    | document remark, 备注说明
    // rrb7, rrb8 | kind: outbound (出库单), inbound (入库单)
    // Edit57    | returned (是), shown for a returned document
    // ComboBox5 | storage (hidden)
    QGroupBox *GroupBox1;
    QLabel *Label1;
    QLineEdit *Edit1; // date
    QPushButton *BitBtn6;
    QLabel *Label2;
    QLineEdit *Edit2; // document number
    QLabel *Label3;
    QLineEdit *Edit3; // party
    QPushButton *BitBtn7;
    QLabel *Label4, *Label5;
    QLabel *Label6;
    QLineEdit *Edit4; // phone
    QLabel *Label7;
    QLineEdit *Edit5; // address
    QLabel *Label17;
    QComboBox *ComboBox2; // handler
    QLabel *Label50;
    QComboBox *ComboBox4; // salesperson
    QLabel *Label69;
    QLineEdit *Edit52; // paid now
    QLabel *Label96;
    QLineEdit *Edit75; // manual number
    QLabel *Label116;
    QLineEdit *Edit78; // document remark
    QGroupBox *GroupBox15;
    QRadioButton *rrb7, *rrb8;
    QLabel *Label27;
    QLineEdit *Edit57; // returned
    QComboBox *ComboBox5; // storage
    QLabel *Label16, *Label68;
};

class EntryLinesEditor {
public:
    // Makes GroupBox2 and its controls on `page`.
    void buildLineGroup(QWidget *page);
    // The line boxes as the logic takes them (numbers as typed).
    LineTexts lineTexts() const;
    // The roll-weight boxes e1 .. e10.
    std::array<QLineEdit *, 10> rollBoxes() const;

    // member    | what it holds
    // Edit7     | goods name, 商品名称 (BitBtn8: its lookup)
    // Edit6     | colour, 颜色
    // ets       | roll count, 条数
    // ComboBox1 | unit, 单位
    // Edit9     | weight, 重量
    // Edit8     | price, 单价
    // Edit10    | amount, 金额
    // Memo1     | detail weights, 明细重量 (BitBtn92: their dialog)
    // Edit38    | line remark, 备注
    // BitBtn5, BitBtn1, BitBtn13, BitBtn12 | 确定, 重填, 删除, 修改 a line
    // Edit32 .. ComboBox6 | manufacturer, dosage form, batch, expiry, quality (hidden)
    // Edit67 .. Edit70 | discount, discounted price, commission per unit, line commission (hidden)
    // e1 .. e10 | roll weights (hidden)
    QGroupBox *GroupBox2;
    QLabel *Label11;
    QLineEdit *Edit7; // goods name
    QPushButton *BitBtn8;
    QLabel *Label8;
    QLineEdit *Edit6; // colour
    QLabel *Label49;
    QLineEdit *ets; // roll count
    QLabel *Label12;
    QComboBox *ComboBox1; // unit
    QLabel *Label14;
    QLineEdit *Edit9; // weight
    QLabel *Label13;
    QLineEdit *Edit8; // price
    QLabel *Label15;
    QLineEdit *Edit10; // amount
    QLabel *Label95;
    QPlainTextEdit *Memo1; // detail weights
    QPushButton *BitBtn92;
    QLabel *Label62;
    QLineEdit *Edit38; // line remark
    QPushButton *BitBtn5, *BitBtn1, *BitBtn13, *BitBtn12;
    // hidden line boxes
    QLabel *Label9;
    QLineEdit *Edit32; // manufacturer
    QPushButton *BitBtn36;
    QLabel *Label10;
    QLineEdit *Edit33; // dosage form
    QLineEdit *Edit36; // batch
    QLabel *Label55;
    QLineEdit *Edit37; // expiry date
    QPushButton *BitBtn37;
    QComboBox *ComboBox6; // quality
    QLabel *Label75, *Label76, *Label88, *Label89;
    QLineEdit *Edit67, *Edit68, *Edit69, *Edit70;
    QLineEdit *e1, *e2, *e3, *e4, *e5, *e6, *e7, *e8, *e9, *e10;
    std::array<QLabel *, 10> eLabels;
    QPushButton *comje;
};
