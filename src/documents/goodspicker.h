#pragma once
// The goods picker "商品信息": the goods found by a goods lookup (the
// looking page's qdcsp); its own search finds goods with a stock row whose name,
// mnemonic code or colour begins with the typed text.
#include "services/pickerdialog.h"

class TFormdcspxx : public PickerDialog {
    Q_OBJECT
public:
    // Shows the given query (one of its own when none).
    explicit TFormdcspxx(QWidget *owner, Query *query = nullptr);

protected:
    void search(const QString &typed) override;
};
