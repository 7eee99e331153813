#pragma once
// The manufacturer group ("生产厂家信息设置", hidden in the shipped layout):
// the list of manufacturers with add and delete. No rights check guards it.
//
// Controls (member — what it holds):
//   Edit45    manufacturer name, 生产厂家名称; leaving it fills Edit50
//   Edit50    mnemonic code, 拼音助记符
//   Label65, Label66  the boxes' captions
//   BitBtn43 保存, BitBtn44 删除 (the current row, without a question)
//   DBGrid11  the list (qcj), in iid order
#include "data/query.h"

#include <QWidget>

class DBGrid;
class QLabel;
class QLineEdit;
class QPushButton;

class ManufacturerGroup : public QWidget {
    Q_OBJECT
public:
    explicit ManufacturerGroup(QWidget *parent = nullptr);

    // The list of manufacturers (when the help page is entered).
    void refresh();

    // The list the grid shows.
    Query qcj;

    QLabel *Label65, *Label66;
    QLineEdit *Edit45, *Edit50;
    QPushButton *BitBtn43, *BitBtn44;
    DBGrid *DBGrid11;

    void Edit45Exit();
    void BitBtn43Click();
    void BitBtn44Click();
};
