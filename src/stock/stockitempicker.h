#pragma once
// The stock-item picker "商品信息" of stocktaking: the stock rows found by
// the new-record dialog's lookup (its query, handed in); its own search
// matches the typed text anywhere in the goods name or colour.
//
// The controls are the picker's own (services/pickerdialog.h); the grid
// shows 序号, 商品名称, 型号规格, 单位, 库存数量 (title red and bold) and
// 拼音助记符.
#include "services/pickerdialog.h"

class TFormdckcxx : public PickerDialog {
    Q_OBJECT
public:
    TFormdckcxx(QWidget *owner, Query *qdcsp);

protected:
    void search(const QString &typed) override;
};
