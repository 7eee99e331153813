#pragma once
// The stock-item picker "商品信息" of stocktaking: the stock rows on the data
// module's qdcsp; its own search matches the typed text anywhere in the
// goods name or colour.
#include "services/pickerdialog.h"

class TFormdckcxx : public PickerDialog {
    Q_OBJECT
public:
    explicit TFormdckcxx(QWidget *owner);

protected:
    void search(const QString &typed) override;
};
