#pragma once
// The editor of the detail-weight cells: a typed weight is stored as a
// number in its scratch row at once, an emptied cell as no weight (Null).
// Text that is no number shows the conversion message and leaves the row as
// it was.
#include <QPointer>
#include <QStyledItemDelegate>

class QLineEdit;

class WeightCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    WeightCellDelegate(const QString &table, const QString &field, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // Posts the cell being edited, if any, and closes its editor. When
    // `silent`, a text that does not convert is dropped without a message.
    void postPending(bool silent);

private:
    QString m_table;
    QString m_field;
    mutable QPointer<QLineEdit> m_editor;
    bool m_silent = false;
};
