#pragma once
// The "序号" column of the pickers and of the detail-weight list: a grid
// column without a field that shows each row's record number (1 for the
// first row), drawn at the cell's top-left corner.
#include <QStyledItemDelegate>

class RowNumberDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
