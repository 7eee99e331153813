/*
 * Offers the stock rows of DemoDM->qdcsp in a picker titled "商品信息". setup() fixes its columns, the
 * constructor binds it to that query, and search() reopens the query on each typed text. The
 * picker moves over qdcsp itself, so the row left current when it closes is the one the caller
 * reads.
 */
#include "stock/tformdckcxx.h"

#include "data/datamod.h"
#include "stock/stocktaking.h"

namespace {
// The stock figure the clerk picks by: its title red and bold.
GridColumn stockColumn()
{
    GridColumn c = gridColumn(QStringLiteral("sl"), QStringLiteral("库存数量"), 90);
    c.titleBold = true;
    c.titleColour = QColor(255, 0, 0);
    return c;
}

PickerDialog::Setup setup()
{
    PickerDialog::Setup s;
    s.caption = QStringLiteral("商品信息");
    s.searchLabel = QStringLiteral("输入名称或拼音助记符");
    // The first column has no field; with rowNumbers set, it shows each row's position.
    s.columns = {
        gridColumn(QString(), QStringLiteral("序号"), 44),
        gridColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 180),
        gridColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 110),
        gridColumn(QStringLiteral("dw"), QStringLiteral("单位"), 50),
        stockColumn(),
        gridColumn(QStringLiteral("pyzjh"), QStringLiteral("拼音助记符"), 90),
    };
    s.rowNumbers = true;
    s.followTyping = true;
    return s;
}
} // namespace

TFormdckcxx::TFormdckcxx(QWidget *owner) : PickerDialog(owner, &DemoDM->qdcsp, setup())
{
    setObjectName(QStringLiteral("TFormdckcxx"));
    // A fixed dialog without title-bar buttons: it closes through its own.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void TFormdckcxx::search(const QString &typed)
{
    // The typed text is wrapped on both sides, so "红" becomes "%红%" and matches anywhere in the
    // name or colour.
    OpenStockItems(*query(), QLatin1Char('%') + typed + QLatin1Char('%'));
}
