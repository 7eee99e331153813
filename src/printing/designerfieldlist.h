#pragma once
// The designer's field list: the fields the printing caller offers (the
// columns of the rows it stages, with what they hold) and the report's own
// fields (row number, page number, page count), each to be dragged onto a
// band or double-clicked to place it beside the chosen item.
#include "printing/reportdata.h"

#include <QTreeWidget>

// The drag format of a field: its text, "[column]".
inline constexpr const char *kFieldMimeType = "application/x-fabricdesk-field";

class DesignerFieldList : public QTreeWidget {
    Q_OBJECT
public:
    explicit DesignerFieldList(const ReportFields &fields = {}, QWidget *parent = nullptr);

    // Every field offered, as placed in a text ("[khmc]").
    QStringList fields() const;
    // The field of a row ("" for a group row).
    static QString fieldOf(const QTreeWidgetItem *item);

signals:
    void fieldActivated(const QString &field);

protected:
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
    QStringList mimeTypes() const override;
};
