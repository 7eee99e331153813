/*
 * Builds the manufacturer picker from a fixed setup (caption, search label, two grid columns) and
 * runs each search through FindManufacturers on the shown query.
 */
#include "documents/tformdccj.h"

#include "data/datamod.h"
#include "documents/lineentry.h"

namespace {
PickerDialog::Setup setup()
{
    PickerDialog::Setup s;
    s.caption = QStringLiteral("厂家信息");
    s.searchLabel = QStringLiteral("输入厂家名称或拼音助记符");
    s.columns = {
        gridColumn(QStringLiteral("sccj"), QStringLiteral("生产厂家"), 260),
        gridColumn(QStringLiteral("pyzjh"), QStringLiteral("拼音助记符"), 120),
    };
    return s;
}
} // namespace

// With no query given, the picker shows the data module's qdccj.
TFormdccj::TFormdccj(QWidget *owner, Query *query) : PickerDialog(owner, query ? query : &DemoDM->qdccj, setup())
{
    setObjectName(QStringLiteral("TFormdccj"));
}

void TFormdccj::search(const QString &typed)
{
    FindManufacturers(*query(), typed);
}
