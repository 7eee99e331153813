#pragma once
// The party group of the master-data page ("客户信息设置"): customers and
// suppliers listed by kind, added or updated from the boxes, changed in the
// edit dialog, searched, deleted and exported. "导入数据" asks the page for
// the import dialog.
//
// Controls (member — what it holds):
//   rbkh1, rbkh2  the kind listed and saved: 客户 (customers) or 供应商 (suppliers)
//   Edit18        name, 客户名称 / 供应商名称; leaving it fills Edit21
//   Edit21        mnemonic code, 拼音助记符 (the name's pinyin initials)
//   Edit22        phone, 客户电话
//   Edit23        address, 客户地址
//   ComboBox12    salesperson, 业务员 (the staff names)
//   Label28, Label29, Label32, Label33, Label94  the boxes' captions
//   BitBtn21 保存, BitBtn22 删除, BitBtn76 修改, BitBtn74 查询,
//   BitBtn75 所有数据, BitBtn26 导出Excel, BitBtn46 导入数据
//   dbgrid5       the list (qkh2): the parties of the kind, or a search's
#include "data/query.h"

#include <QGroupBox>

class DBGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Session;

class PartyGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit PartyGroup(Session &session, QWidget *parent = nullptr);

    // The list by kind (the page runs it when the page is entered).
    void refresh();
    // The same without its handler frame: an error goes to the caller.
    void listByKind();
    // The salesperson list offers these staff names (items and text emptied).
    void fillSalespersons(const QStringList &names);

    // The list the grid shows.
    Query qkh2;

    QWidget *Panel5;
    QRadioButton *rbkh1, *rbkh2;
    QLabel *Label28, *Label29, *Label32, *Label33, *Label94;
    QLineEdit *Edit18, *Edit21, *Edit22, *Edit23;
    QComboBox *ComboBox12;
    QPushButton *BitBtn21, *BitBtn22, *BitBtn26, *BitBtn46, *BitBtn74, *BitBtn76, *BitBtn75;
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

signals:
    // "导入数据": the page opens the import dialog.
    void importRequested();

private:
    void relabel(bool customer);
    bool listReady() const;

    Session &m_session;
};
