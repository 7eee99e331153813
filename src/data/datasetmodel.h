#pragma once
// A grid model over a Query's rows. The columns are defined by the screen
// (field, title, visible); editable columns write back to their table by iid
// at once. The view's current row and the query's current row are one
// (services/dbgrid.h keeps them together).
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <functional>

class Query;

struct GridColumn {
    QString field;
    QString title;
    bool visible = true;
    int width = 0; // pixels; 0 for the default
    QString displayFormat; // "0", "0.00" or empty for the general form
    bool editable = false; // writes back to editTable by iid
    bool check = false; // shown as a tick box (yes/no columns)
    bool titleBold = false; // the column's title in bold
    QColor titleColour; // the title's colour; invalid for the default
};

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DatasetModel(Query *query, QList<GridColumn> columns, QObject *parent = nullptr);

    Query *query() const { return m_query; }
    const QList<GridColumn> &columns() const { return m_columns; }
    void setColumns(QList<GridColumn> columns);
    // The table that editable columns write back to.
    void setEditTable(const QString &table) { m_editTable = table; }
    // Colours a cell (the stock status colours, for example); an invalid
    // colour leaves the default.
    using CellColour = std::function<QColor(int row, int column, bool background)>;
    void setCellColour(CellColour colour) { m_colour = std::move(colour); }
    // The font the titles are drawn in (the view's own); a column's bold
    // title is this font in bold.
    void setTitleFont(const QFont &font) { m_titleFont = font; }

    // The rows the query has fetched; a long result grows as the view asks
    // for more (canFetchMore/fetchMore) and as the query fetches while idle.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The text a cell shows.
    QString displayText(int row, int column) const;
    // True when the cell holds a number (a number or integer column, or a
    // computed column whose value is a number): numbers are right-aligned
    // so that a column of figures reads down.
    bool isNumberCell(int row, int column) const;

private:
    bool writeCell(const QModelIndex &index, const GridColumn &column, const QVariant &value, int role);

    Query *m_query;
    int m_rows = 0;
    QList<GridColumn> m_columns;
    QString m_editTable;
    CellColour m_colour;
    QFont m_titleFont;
};
