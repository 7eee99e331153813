/*
 * Builds a two-level tree: one group row per field group the caller passes, then a fixed group of
 * the report's own fields. Each child row carries its field text in column 0 under Qt::UserRole.
 * That stored text is what fieldOf reads and what both ways out of the list carry: a double-click
 * emits fieldActivated, and a drag packs the text into mime data under kFieldMimeType and as plain
 * text.
 */
#include "printing/designerfieldlist.h"

#include <QHeaderView>
#include <QMimeData>

namespace {

QTreeWidgetItem *fieldRow(QTreeWidgetItem *group, const QString &field, const QString &hint)
{
    // Column 0 shows the field text and column 1 the hint. Only these rows get a UserRole value,
    // so fieldOf returns an empty string for group rows.
    auto *row = new QTreeWidgetItem(group, {field, hint});
    row->setData(0, Qt::UserRole, field);
    // Only field rows can be dragged.
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    return row;
}

} // namespace

DesignerFieldList::DesignerFieldList(const ReportFields &fields, QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("FieldList"));
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("字段"), QStringLiteral("说明")});
    setRootIsDecorated(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);

    for (const ReportFieldGroup &g : fields) {
        auto *group = new QTreeWidgetItem(this, {g.caption});
        // Group rows are enabled but neither selectable nor draggable.
        group->setFlags(Qt::ItemIsEnabled);
        for (const ReportField &f : g.fields)
            fieldRow(group, f.field, f.description);
    }
    // This group is added after the caller's groups and is present even when no fields are passed.
    auto *own = new QTreeWidgetItem(this, {QStringLiteral("报表字段")});
    own->setFlags(Qt::ItemIsEnabled);
    fieldRow(own, QStringLiteral("[#row]"), QStringLiteral("明细行号"));
    fieldRow(own, QStringLiteral("[#page]"), QStringLiteral("页号"));
    fieldRow(own, QStringLiteral("[#pages]"), QStringLiteral("总页数"));
    expandAll();
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header()->setStretchLastSection(true);

    // A double-click on a group row yields an empty field and is ignored.
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item, int) {
        const QString field = fieldOf(item);
        if (!field.isEmpty())
            emit fieldActivated(field);
    });
}

QString DesignerFieldList::fieldOf(const QTreeWidgetItem *item)
{
    // A null item gives an empty string.
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

QStringList DesignerFieldList::fields() const
{
    QStringList out;
    // Only the two levels are walked, in tree order, so the report's own fields come last.
    for (int g = 0; g < topLevelItemCount(); ++g)
        for (int r = 0; r < topLevelItem(g)->childCount(); ++r)
            out << fieldOf(topLevelItem(g)->child(r));
    return out;
}

QStringList DesignerFieldList::mimeTypes() const
{
    // Plain text is offered too, so drop targets that take only text still accept a field.
    return {QLatin1String(kFieldMimeType), QStringLiteral("text/plain")};
}

QMimeData *DesignerFieldList::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    // The list uses single selection, so only the first dragged row counts.
    const QString field = items.isEmpty() ? QString() : fieldOf(items.first());
    // Returning null for a group row means no drag starts.
    if (field.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(QLatin1String(kFieldMimeType), field.toUtf8());
    data->setText(field);
    return data;
}
