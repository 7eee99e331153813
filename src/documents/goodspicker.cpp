/*
 * Builds the goods picker: a setup with its caption, search prompt, seven columns and row
 * numbering is handed to PickerDialog, and each search reruns the in-stock goods lookup on the
 * dialog's query with the typed text plus a trailing wildcard, so the goods shown begin with what
 * was typed.
 */
#include "documents/goodspicker.h"

#include "data/query.h"
#include "documents/lineentry.h"
#include "services/formkit.h"

namespace {
PickerDialog::Setup setup()
{
    PickerDialog::Setup s;
    s.caption = QStringLiteral("商品信息");
    s.searchLabel = QStringLiteral("输入商品型号规格或名称或拼音助记符");
    s.columns = {
        Column(QString(), QStringLiteral("序号"), 44),
        Column(QStringLiteral("spmc"), QStringLiteral("商品名称"), 170),
        Column(QStringLiteral("xhgg"), QStringLiteral("颜色"), 100),
        Column(QStringLiteral("dw"), QStringLiteral("单位"), 50),
        Column(QStringLiteral("dj"), QStringLiteral("单价"), 70),
        Column(QStringLiteral("sl"), QStringLiteral("库存重量"), 80),
        Column(QStringLiteral("pyzjh"), QStringLiteral("拼音助记符"), 90),
    };
    s.rowNumbers = true;
    s.followTyping = true;
    s.wheelMovesRow = true;
    return s;
}
} // namespace

TFormdcspxx::TFormdcspxx(QWidget *owner, Query *query) : PickerDialog(owner, query, setup())
{
    setObjectName(QStringLiteral("TFormdcspxx"));
    // A query of its own when none is handed: it goes with the dialog.
    if (!query)
        this->query()->setParent(this);
}

void TFormdcspxx::search(const QString &typed)
{
    // Blanks around the text are dropped by FindGoodsInStock: "  red" searches as "red%".
    FindGoodsInStock(*query(), typed + QLatin1Char('%'));
}
