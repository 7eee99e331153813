#pragma once
// The party picker "客户信息": the parties found by the entry page's party
// lookup (the data module's qdckh); its own search finds names or mnemonic
// codes that begin with the typed text, among customers or suppliers as the
// lookup that opened it (CustomerMode).
#include "services/pickerdialog.h"

class TFormdckhxx : public PickerDialog {
    Q_OBJECT
public:
    // Shows the given query (the data module's qdckh when none).
    explicit TFormdckhxx(QWidget *owner, Query *query = nullptr);

protected:
    void search(const QString &typed) override;
};
