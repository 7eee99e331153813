#pragma once
// The goods group of the master-data page ("商品信息设置"): goods with their
// stock rows created or re-created from the boxes, prices changed in the
// price dialog, searched, ticked, deleted one by one or all ticked together,
// and exported. The import dialog opens from "导入数据".
#include <QGroupBox>

class DBGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class GoodsGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit GoodsGroup(QWidget *parent = nullptr);

    // The list of all goods (the page change runs it when the page is entered).
    void Refresh();

    QWidget *Panel3;
    QLabel *Label34, *Label35, *Label38, *Label36, *Label37, *Label67, *Label90;
    QLineEdit *Edit24; // name
    QLineEdit *Edit25; // mnemonic code (shown only)
    QLineEdit *Edit28; // colour
    QLineEdit *Edit26; // unit
    QLineEdit *Edit27; // sale price
    QLineEdit *Edit51; // purchase price
    QLineEdit *Edit71; // commission per unit (hidden)
    QPushButton *BitBtn29;  // "保存"
    QPushButton *BitBtn28;  // "删除"
    QPushButton *BitBtn27;  // "导出Excel"
    QPushButton *BitBtn45;  // "导入数据"
    QPushButton *BitBtn72;  // "单价修改"
    QPushButton *BitBtn125; // "查询"
    QPushButton *BitBtn126; // "所有数据"
    QCheckBox *cbxz;        // "全选"
    QPushButton *BitBtn91;  // "批量删除"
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bindGrid();
    bool listReady() const;
    bool m_gridBound = false;
};
