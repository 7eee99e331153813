#pragma once
// The goods group of the master-data page ("商品信息设置"): goods with their
// stock rows created or re-created from the boxes, prices changed in the
// price dialog, searched, ticked, deleted one by one or all ticked together,
// and exported. "导入数据" asks the page for the import dialog.
//
// Controls (member — what it holds):
//   Edit24     goods name, 商品名称; leaving it fills Edit25
//   Edit25     mnemonic code, 拼音助记符 (shown only; the save makes it)
//   Edit28     colour, 颜色 (the goods key is name and colour)
//   Edit26     unit, 商品单位
//   Edit27     sale price, 销售单价
//   Edit51     purchase price, 进货单价
//   Edit71     commission per unit, 业务员提成金额 (hidden, with Label90)
//   Label34, Label35, Label38, Label36, Label37, Label67  the boxes' captions
//   BitBtn29 保存, BitBtn28 删除, BitBtn72 单价修改, BitBtn125 查询,
//   BitBtn126 所有数据, BitBtn27 导出Excel, BitBtn45 导入数据
//   cbxz       全选: ticks or clears every goods row
//   BitBtn91   批量删除: deletes the ticked rows
//   DBGrid6    the list (qsp), its first column the tick (sfxz) written at once
#include "data/query.h"

#include <QGroupBox>

class DBGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Session;

class GoodsGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit GoodsGroup(Session &session, QWidget *parent = nullptr);

    // The list of all goods (the page runs it when the page is entered).
    void refresh();

    // The list the grid shows.
    Query qsp;

    QWidget *Panel3;
    QLabel *Label34, *Label35, *Label38, *Label36, *Label37, *Label67, *Label90;
    QLineEdit *Edit24, *Edit25, *Edit28, *Edit26, *Edit27, *Edit51, *Edit71;
    QPushButton *BitBtn29, *BitBtn28, *BitBtn27, *BitBtn45, *BitBtn72, *BitBtn125, *BitBtn126;
    QCheckBox *cbxz;
    QPushButton *BitBtn91;
    DBGrid *DBGrid6;

    void Edit24Exit();
    void BitBtn29Click();
    void BitBtn28Click();
    void BitBtn27Click();
    void BitBtn72Click();
    void BitBtn125Click();
    void BitBtn126Click();
    void cbxzClick();
    void DBGrid6CellClick();
    void BitBtn91Click();
    void BitBtn45Click();

signals:
    // "导入数据": the page opens the import dialog.
    void importRequested();

private:
    bool listReady() const;

    Session &m_session;
};
