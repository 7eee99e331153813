/*
 * Sets up a picker dialog of manufacturers: its caption, its search prompt, and name and mnemonic
 * columns. A search hands the dialog's query and the typed text to the find step given at
 * construction.
 */
#include "services/manufacturerpicker.h"

#include "services/formkit.h"

namespace {
PickerDialog::Setup setup()
{
    PickerDialog::Setup s;
    s.caption = QStringLiteral("厂家信息");
    s.searchLabel = QStringLiteral("输入厂家名称或拼音助记符");
    s.columns = {
        Column(QStringLiteral("sccj"), QStringLiteral("生产厂家"), 260),
        Column(QStringLiteral("pyzjh"), QStringLiteral("拼音助记符"), 120),
    };
    return s;
}
} // namespace

TFormdccj::TFormdccj(QWidget *owner, Query *found, Find find)
    : PickerDialog(owner, found, setup()), m_find(std::move(find))
{
    setObjectName(QStringLiteral("TFormdccj"));
}

void TFormdccj::search(const QString &typed)
{
    // With no find step, a search does nothing and the query keeps its rows.
    if (m_find)
        m_find(*query(), typed);
}
