/*
 * A Qt table model that shows the rows of a Query in a grid, one column per GridColumn
 * description. Its row count follows the rows the query has fetched: it resets on the query's
 * reset signal, grows on rowsAppended, and the view pulls further rows in batches of 2000 through
 * fetchMore. Cells are formatted per column, aligned right when numeric and coloured by an
 * optional callback. Edits of editable columns go back through Query::writeBack to the table in
 * m_editTable. Errors from fetching or writing are passed to ReportBackgroundError, so none
 * escapes into the view's call.
 */
#include "data/datasetmodel.h"

#include "data/query.h"
#include "data/textforms.h"
#include "data/errors.h"

#include <QBrush>

DatasetModel::DatasetModel(Query *query, QList<GridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_query(query), m_columns(std::move(columns))
{
    // m_rows holds the fetched count, so the model only reports rows the query already holds; an
    // inactive query shows no rows.
    m_rows = m_query->active() ? m_query->fetchedCount() : 0;
    connect(m_query, &Query::reset, this, [this] {
        beginResetModel();
        m_rows = m_query->active() ? m_query->fetchedCount() : 0;
        endResetModel();
    });
    connect(m_query, &Query::rowsAppended, this, [this](int count) {
        // The signal carries the new total, not the number added: with 2000 rows shown and a count
        // of 4000, rows 2000 to 3999 are inserted. A count not above m_rows is ignored, so the
        // inserted range never runs backward.
        if (!m_query->active() || count <= m_rows)
            return;
        beginInsertRows(QModelIndex(), m_rows, count - 1);
        m_rows = count;
        endInsertRows();
    });
    // A changed row refreshes every column of that row.
    connect(m_query, &Query::rowChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
}

void DatasetModel::setColumns(QList<GridColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

bool DatasetModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_query->active() && m_query->canFetchMore();
}

void DatasetModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid())
        return;
    try {
        // An error here is reported and the rows fetched so far stay shown.
        m_query->fetchMore(2000);
    } catch (const AppError &e) {
        ReportBackgroundError(e.message());
    }
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns.size();
}

QString DatasetModel::displayText(int row, int column) const
{
    if (column < 0 || column >= m_columns.size())
        return QString();
    const GridColumn &c = m_columns[column];
    // The column's field is looked up by name on each call, so a column whose field the query
    // lacks gets whatever index fieldIndex gives for it.
    const int field = m_query->fieldIndex(c.field);
    const QVariant v = m_query->valueAt(row, field);
    if (!v.isValid() || v.isNull())
        return QString();
    // Only numeric values take the column's format: "0" gives no decimals and "0.00" gives two.
    // Other formats and text values fall through to the checks below.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong) {
        if (c.displayFormat == QLatin1String("0"))
            return FormatFixed(v.toDouble(), 0);
        if (c.displayFormat == QLatin1String("0.00"))
            return Format00(v.toDouble());
    }
    if (m_query->fieldKind(field) == FieldKind::Boolean)
        return v.toLongLong() != 0 ? QStringLiteral("是") : QStringLiteral("否");
    return m_query->textAt(row, field);
}

bool DatasetModel::isNumberCell(int row, int column) const
{
    // Check-box columns are never aligned right.
    if (column < 0 || column >= m_columns.size() || m_columns[column].check)
        return false;
    const int field = m_query->fieldIndex(m_columns[column].field);
    switch (m_query->fieldKind(field)) {
    case FieldKind::Number:
    case FieldKind::Integer:
        return true;
    // For a field of kind Other the choice is made per cell from the value's type, so a column of
    // mixed values aligns each cell by what it holds.
    case FieldKind::Other: {
        const QVariant v = m_query->valueAt(row, field);
        return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong;
    }
    default:
        return false;
    }
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return QVariant();
    const GridColumn &c = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        // A check-box column shows only its box, with no text.
        return c.check ? QVariant() : QVariant(displayText(index.row(), index.column()));
    case Qt::EditRole:
        return m_query->valueAt(index.row(), m_query->fieldIndex(c.field));
    case Qt::CheckStateRole:
        if (c.check)
            return m_query->valueAt(index.row(), m_query->fieldIndex(c.field)).toLongLong() != 0 ? Qt::Checked
                                                                                                 : Qt::Unchecked;
        return QVariant();
    case Qt::TextAlignmentRole:
        return static_cast<int>((isNumberCell(index.row(), index.column()) ? Qt::AlignRight : Qt::AlignLeft)
                                | Qt::AlignVCenter);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
        if (m_colour) {
            // The callback returns an invalid colour to keep the default; its last argument tells
            // background from foreground.
            const QColor colour = m_colour(index.row(), index.column(), role == Qt::BackgroundRole);
            if (colour.isValid())
                return colour;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Without an edit table, every edit is refused.
    if (!index.isValid() || index.column() >= m_columns.size() || m_editTable.isEmpty())
        return false;
    const GridColumn &c = m_columns[index.column()];
    if (!c.editable)
        return false;
    try {
        return writeCell(index, c, value, role);
    } catch (const AppError &e) {
        ReportBackgroundError(e.message());
        return false;
    }
}

bool DatasetModel::writeCell(const QModelIndex &index, const GridColumn &c, const QVariant &value, int role)
{
    // A check box writes a bool and an edited cell writes text; any other combination of role and
    // column is refused.
    if (role == Qt::CheckStateRole && c.check) {
        m_query->writeBack(index.row(), m_editTable, c.field, value.toInt() == Qt::Checked);
        return true;
    }
    if (role == Qt::EditRole && !c.check) {
        m_query->writeBack(index.row(), m_editTable, c.field, value.toString());
        return true;
    }
    return false;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && (section < 0 || section >= m_columns.size()))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        // Vertical headers number the rows from 1.
        return orientation == Qt::Horizontal ? QVariant(m_columns[section].title) : QVariant(section + 1);
    case Qt::FontRole:
        if (orientation == Qt::Horizontal && m_columns[section].titleBold) {
            QFont bold = m_titleFont;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    case Qt::ForegroundRole:
        if (orientation == Qt::Horizontal && m_columns[section].titleColour.isValid())
            return QBrush(m_columns[section].titleColour);
        return QVariant();
    default:
        return QVariant();
    }
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < m_columns.size() && m_columns[index.column()].editable) {
        // An editable check column becomes user-checkable, not text-editable.
        f |= m_columns[index.column()].check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    }
    return f;
}
