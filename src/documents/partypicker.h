#pragma once
// The party picker "客户信息": the parties found by the entry page's party
// lookup (the page's qdckh); its own search finds names or mnemonic codes
// that begin with the typed text, among customers or suppliers as the
// lookup that opened it.
#include "services/pickerdialog.h"

class TFormdckhxx : public PickerDialog {
    Q_OBJECT
public:
    // Shows the given query (one of its own when none); `customers`: its
    // search lists customers, otherwise suppliers.
    explicit TFormdckhxx(QWidget *owner, Query *query = nullptr, bool customers = true);

protected:
    void search(const QString &typed) override;

private:
    bool m_customers;
};
