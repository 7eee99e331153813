#include "services/rownumberdelegate.h"

void RowNumberDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = QString::number(index.row() + 1);
    option->displayAlignment = Qt::AlignCenter;
    option->features |= QStyleOptionViewItem::HasDisplay;
}
