#include "printing/designerfieldlist.h"

#include "data/schema.h"

#include <QHash>
#include <QHeaderView>
#include <QMimeData>

namespace {

// What the staging columns hold, as far as the printing fills them.
const QHash<QString, QString> &columnHints()
{
    static const QHash<QString, QString> hints = {
        {QStringLiteral("khmc"), QStringLiteral("客户名称")},  {QStringLiteral("khdh"), QStringLiteral("客户电话")},
        {QStringLiteral("khdz"), QStringLiteral("客户地址")},  {QStringLiteral("gsmc"), QStringLiteral("公司名称及单据标题")},
        {QStringLiteral("jsr"), QStringLiteral("经手人")},     {QStringLiteral("drq"), QStringLiteral("日期")},
        {QStringLiteral("djh"), QStringLiteral("单据号")},     {QStringLiteral("gsdh"), QStringLiteral("公司电话")},
        {QStringLiteral("gsdz"), QStringLiteral("公司地址")},  {QStringLiteral("ylk"), QStringLiteral("本次收付款")},
        {QStringLiteral("ywy"), QStringLiteral("业务员")},     {QStringLiteral("zjedx"), QStringLiteral("合计金额大写")},
        {QStringLiteral("zdjh"), QStringLiteral("页键")},      {QStringLiteral("zje"), QStringLiteral("合计金额")},
        {QStringLiteral("zsl"), QStringLiteral("合计重量")},   {QStringLiteral("sgdh"), QStringLiteral("手工单号")},
        {QStringLiteral("qcje"), QStringLiteral("上次结欠")},  {QStringLiteral("bcje"), QStringLiteral("本单欠款")},
        {QStringLiteral("ljje"), QStringLiteral("累计欠款")},  {QStringLiteral("ljhkje"), QStringLiteral("累计收付款")},
        {QStringLiteral("yhzh"), QStringLiteral("银行账号")},  {QStringLiteral("jlz"), QStringLiteral("联次说明")},
        {QStringLiteral("zbz"), QStringLiteral("单据备注")},   {QStringLiteral("zps"), QStringLiteral("总匹数")},
        {QStringLiteral("spmc"), QStringLiteral("品名")},      {QStringLiteral("spzjh"), QStringLiteral("品名助记码")},
        {QStringLiteral("xhgg"), QStringLiteral("颜色")},      {QStringLiteral("dw"), QStringLiteral("单位")},
        {QStringLiteral("dj"), QStringLiteral("单价")},        {QStringLiteral("sl"), QStringLiteral("重量")},
        {QStringLiteral("je"), QStringLiteral("金额")},        {QStringLiteral("jedx"), QStringLiteral("金额大写")},
        {QStringLiteral("sccj"), QStringLiteral("生产厂家")},  {QStringLiteral("bz"), QStringLiteral("备注")},
        {QStringLiteral("ts"), QStringLiteral("条数")},        {QStringLiteral("mx"), QStringLiteral("明细重量")},
        {QStringLiteral("khzjh"), QStringLiteral("客户助记码")}, {QStringLiteral("jx"), QStringLiteral("剂型")},
        {QStringLiteral("ph"), QStringLiteral("批号")},        {QStringLiteral("zl"), QStringLiteral("质量")},
        {QStringLiteral("yxrq"), QStringLiteral("有效期")},    {QStringLiteral("zkdj"), QStringLiteral("折扣价")},
    };
    return hints;
}

QString hintOf(const QString &table, const QString &column)
{
    // ylk is the amount paid now on a header row, the storage on a line.
    if (column == QLatin1String("ylk") && table == QLatin1String("tb_mxb"))
        return QStringLiteral("储存条件");
    if (column.startsWith(QLatin1String("zd")) && column.size() > 2 && column.at(2).isDigit())
        return QStringLiteral("第%1条重量").arg(column.mid(2));
    return columnHints().value(column);
}

QTreeWidgetItem *fieldRow(QTreeWidgetItem *group, const QString &field, const QString &hint)
{
    auto *row = new QTreeWidgetItem(group, {field, hint});
    row->setData(0, Qt::UserRole, field);
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    return row;
}

} // namespace

DesignerFieldList::DesignerFieldList(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("FieldList"));
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("字段"), QStringLiteral("说明")});
    setRootIsDecorated(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);

    struct Group {
        const char *table;
        QString caption;
    };
    const Group groups[] = {{"tb_khb", QStringLiteral("表头数据 tb_khb")}, {"tb_mxb", QStringLiteral("明细数据 tb_mxb")}};
    for (const Group &g : groups) {
        for (const TableDef &table : Tables()) {
            if (QLatin1String(table.name) != QLatin1String(g.table))
                continue;
            auto *group = new QTreeWidgetItem(this, {g.caption});
            group->setFlags(Qt::ItemIsEnabled);
            for (const ColumnDef &c : table.columns) {
                const QString column = QLatin1String(c.name);
                fieldRow(group, QLatin1Char('[') + column + QLatin1Char(']'), hintOf(QLatin1String(g.table), column));
            }
        }
    }
    auto *own = new QTreeWidgetItem(this, {QStringLiteral("报表字段")});
    own->setFlags(Qt::ItemIsEnabled);
    fieldRow(own, QStringLiteral("[#row]"), QStringLiteral("明细行号"));
    fieldRow(own, QStringLiteral("[#page]"), QStringLiteral("页号"));
    fieldRow(own, QStringLiteral("[#pages]"), QStringLiteral("总页数"));
    fieldRow(own, QStringLiteral("[sum(je)]"), QStringLiteral("本表头明细的金额合计"));
    fieldRow(own, QStringLiteral("[sum(sl)]"), QStringLiteral("本表头明细的重量合计"));
    expandAll();
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header()->setStretchLastSection(true);

    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item, int) {
        const QString field = fieldOf(item);
        if (!field.isEmpty())
            emit fieldActivated(field);
    });
}

QString DesignerFieldList::fieldOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

QStringList DesignerFieldList::fields() const
{
    QStringList out;
    for (int g = 0; g < topLevelItemCount(); ++g)
        for (int r = 0; r < topLevelItem(g)->childCount(); ++r)
            out << fieldOf(topLevelItem(g)->child(r));
    return out;
}

QStringList DesignerFieldList::mimeTypes() const
{
    return {QLatin1String(kFieldMimeType), QStringLiteral("text/plain")};
}

QMimeData *DesignerFieldList::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    const QString field = items.isEmpty() ? QString() : fieldOf(items.first());
    if (field.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(QLatin1String(kFieldMimeType), field.toUtf8());
    data->setText(field);
    return data;
}
