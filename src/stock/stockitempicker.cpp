#include "stock/stockitempicker.h"

#include "services/formkit.h"
#include "stock/stocktaking.h"

namespace {
// The stock figure the clerk picks by: its title red and bold.
PickerDialog::Setup StockItemPicker()
{
    PickerDialog::Setup s;
    s.caption = QStringLiteral("商品信息");
    s.searchLabel = QStringLiteral("输入名称或拼音助记符");
    s.columns = {
        Column(QString(), QStringLiteral("序号"), 44),
        Column(QStringLiteral("spmc"), QStringLiteral("商品名称"), 180),
        Column(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 110),
        Column(QStringLiteral("dw"), QStringLiteral("单位"), 50),
        Column(QStringLiteral("sl"), QStringLiteral("库存数量"), 90,
               {.boldTitle = true, .titleColour = QColor(255, 0, 0)}),
        Column(QStringLiteral("pyzjh"), QStringLiteral("拼音助记符"), 90),
    };
    s.rowNumbers = true;
    s.followTyping = true;
    return s;
}
} // namespace

TFormdckcxx::TFormdckcxx(QWidget *owner, Query *qdcsp) : PickerDialog(owner, qdcsp, StockItemPicker())
{
    setObjectName(QStringLiteral("TFormdckcxx"));
    // A fixed dialog without title-bar buttons: it closes through its own.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void TFormdckcxx::search(const QString &typed)
{
    OpenStockItems(*query(), QLatin1Char('%') + typed + QLatin1Char('%'));
}
