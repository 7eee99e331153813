/*
 * Builds the party picker: setup gives a fixed caption, a search label and six columns (a
 * row-number column without a field, then name, phone, salesperson, address and mnemonic code),
 * and each search hands the typed text to FindParties.
 */
#include "documents/partypicker.h"

#include "data/query.h"
#include "documents/lineentry.h"
#include "services/formkit.h"

namespace {
PickerDialog::Setup setup()
{
    PickerDialog::Setup s;
    s.caption = QStringLiteral("客户信息");
    s.searchLabel = QStringLiteral("输入客户名称或拼音助记符");
    s.columns = {
        Column(QString(), QStringLiteral("序号"), 44),
        Column(QStringLiteral("khmc"), QStringLiteral("客户名称"), 180),
        Column(QStringLiteral("khdh"), QStringLiteral("客户电话"), 110),
        Column(QStringLiteral("ywy"), QStringLiteral("业务员"), 70),
        Column(QStringLiteral("khdz"), QStringLiteral("地址"), 200),
        Column(QStringLiteral("pyzjh"), QStringLiteral("拼音助记符"), 90),
    };
    s.rowNumbers = true;
    s.followTyping = true;
    s.wheelMovesRow = true;
    return s;
}
} // namespace

TFormdckhxx::TFormdckhxx(QWidget *owner, Query *query, bool customers)
    : PickerDialog(owner, query, setup()), m_customers(customers)
{
    setObjectName(QStringLiteral("TFormdckhxx"));
    // A query of its own when none is handed: it goes with the dialog.
    if (!query)
        this->query()->setParent(this);
}

void TFormdckhxx::search(const QString &typed)
{
    // The customer-or-supplier choice is fixed at construction; the query is the handed one, or
    // the dialog's own.
    FindParties(*query(), typed, m_customers);
}
