/*
 * Replaces each cell's text with its row number plus one, so row 0 shows 1, whatever the model
 * holds.
 */
#include "services/rownumberdelegate.h"

void RowNumberDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = QString::number(index.row() + 1);
    option->displayAlignment = Qt::AlignLeft | Qt::AlignTop; // at the cell's top-left corner
    option->features |= QStyleOptionViewItem::HasDisplay;
}
