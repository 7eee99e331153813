#pragma once
// The editor of the detail-weight cells: a typed weight is stored as a
// number in its scratch row at once, an emptied cell as no weight (Null).
// Text that is no number shows the conversion message and leaves the row as
// it was; Enter or Tab on such a text keeps the cell in edit with the text
// selected, so the clerk corrects it where it was typed.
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

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    QString m_table;
    QString m_field;
    mutable QPointer<QLineEdit> m_editor;
    bool m_silent = false;
    // True while the refusal of a typed text is shown: the editor keeps
    // its text, though the message box takes the focus for a moment.
    bool m_refusing = false;
};
