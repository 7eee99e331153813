#pragma once
// The program's one grid: a table view on a DatasetModel whose current row
// is the query's current row. Hidden columns stay in the model (and keep
// their column index for exports).
#include "data/datasetmodel.h"

#include <QTableView>

class Query;

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget *parent = nullptr);

    // Shows the query with these columns (replaces any earlier model).
    void setQuery(Query *query, const QList<GridColumn> &columns, const QString &editTable = QString());
    Query *query() const;
    DatasetModel *datasetModel() const { return m_model; }
    // Row numbers in the vertical header (the pickers show them).
    void setRowNumbers(bool on);
    // The wheel moves the current row by one row per wheel step (pickers,
    // and the main window's grids that have the focus).
    void setWheelMovesRow(bool on) { m_wheelMovesRow = on; }
    // The title of a column, by position.
    void setColumnTitle(int column, const QString &title);

signals:
    // A click on a row (after the current row moved to it).
    void cellClicked(int row);
    // A double click on a row.
    void rowDoubleClicked(int row);
    // Enter or Return on the grid.
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void applyColumns();

    DatasetModel *m_model = nullptr;
    bool m_wheelMovesRow = false;
    bool m_syncing = false;
};
