/*
 * Edits one weight field of a scratch table through a line edit. createEditor records the open
 * editor and setEditorData shows the stored number, or nothing for Null. setModelData converts the
 * text and writes it back through the dataset's query only when the value changed. eventFilter
 * refuses Enter or Tab on text that does not convert. postPending lets the caller post and close
 * an editor that is still open, with or without a message.
 */
#include "documents/weightcelldelegate.h"

#include "data/datasetmodel.h"
#include "data/errors.h"
#include "data/query.h"
#include "data/textforms.h"
#include "services/prompt.h"

#include <QKeyEvent>
#include <QLineEdit>

WeightCellDelegate::WeightCellDelegate(const QString &table, const QString &field, QObject *parent)
    : QStyledItemDelegate(parent), m_table(table), m_field(field)
{}

QWidget *WeightCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *editor = new QLineEdit(parent);
    editor->setFrame(false);
    // Kept so postPending can reach an editor still open; the QPointer becomes null if the grid
    // deletes the editor.
    m_editor = editor;
    return editor;
}

void WeightCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = qobject_cast<QLineEdit *>(editor);
    if (!box)
        return;
    const QVariant v = index.data(Qt::EditRole);
    box->setText(!v.isValid() || v.isNull() ? QString() : FormatGeneral(v.toDouble()));
}

void WeightCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *box = qobject_cast<QLineEdit *>(editor);
    auto *dataset = qobject_cast<DatasetModel *>(model);
    if (!box || !dataset)
        return;
    const QString text = box->text();
    try {
        QVariant value; // an emptied cell holds no weight
        if (!text.trimmed().isEmpty())
            value = StrToFloat(text);
        const QVariant old = index.data(Qt::EditRole);
        // Same when both are empty (Null or invalid) or both hold equal numbers; e.g. stored 12.5
        // and typed "12.50" write nothing.
        const bool same = (value.isNull() && (old.isNull() || !old.isValid()))
                          || (!value.isNull() && !old.isNull() && old.isValid() && old.toDouble() == value.toDouble());
        if (!same)
            dataset->query()->writeBack(index.row(), m_table, m_field, value);
    } catch (const AppError &e) {
        // In postPending's silent mode a failed conversion is dropped without a message and the
        // row keeps its old value.
        if (!m_silent)
            ShowError(e.message());
    }
}

bool WeightCellDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(object);
    // Swallowing the focus-out while the refusal is shown keeps the editor open with its typed
    // text.
    if (box && m_refusing && event->type() == QEvent::FocusOut)
        return true;
    if (box && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool leaves =
            key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab;
        if (leaves && !box->text().trimmed().isEmpty()) {
            try {
                StrToFloat(box->text());
            } catch (const AppError &e) {
                m_refusing = true;
                ShowError(e.message());
                m_refusing = false;
                box->setFocus(Qt::OtherFocusReason);
                box->selectAll();
                // Consuming the key keeps the grid from moving on and committing the bad text.
                return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void WeightCellDelegate::postPending(bool silent)
{
    // An editor the grid closed already (Enter, Tab) was posted then.
    if (!m_editor || m_editor->isHidden()) {
        m_editor = nullptr;
        return;
    }
    QLineEdit *editor = m_editor;
    m_silent = silent;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_silent = false;
    m_editor = nullptr;
}
