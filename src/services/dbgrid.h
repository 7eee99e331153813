#pragma once
// The program's one grid: a table view on a DatasetModel whose current row
// is the query's current row. Hidden columns stay in the model (and keep
// their column index for exports).
//
// Keys, as on every grid of the program: Tab and Ctrl+Tab (with Shift:
// backwards) leave the grid for the next (previous) control instead of
// walking its cells. In an editable column the first key typed lands in the
// cell, however the cell was reached; Enter commits the cell and moves to
// the same column of the next row, so figures are typed one after another;
// Esc while a cell is being edited cancels that edit only.
//
// A grid that offers the find box (setFindEnabled): Ctrl+F opens it, F3
// finds the next row holding the text last looked for.
#include "data/datasetmodel.h"

#include <QTableView>

class GridFindBox;
class Query;

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget *parent = nullptr);

    // Shows the query with these columns. It replaces the list shown
    // before: from then on only the new query moves the grid.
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
    // True while the cell at (row, column) can be typed into.
    bool isEditableCell(int row, int column) const;
    // True while a cell's editor is open.
    bool isEditing() const { return state() == EditingState; }
    // Makes (row, column) the current cell, drawn selected, and scrolls to it.
    void moveToCell(int row, int column);

    // Ctrl+F opens the grid's find box and F3 finds the next row.
    void setFindEnabled(bool on) { m_findEnabled = on; }
    // The find box, once Ctrl+F has opened it (nullptr before).
    GridFindBox *findBox() const { return m_findBox; }
    // Moves to the next listed row after the current one that holds `text`
    // (letter case ignored) in one of its shown columns, going on from the
    // first row after the last; says so when no row holds it. Returns true
    // when a row was found.
    bool findNext(const QString &text);
    // The first row from `from` on (then from the first row, up to `from`)
    // holding `text` in a shown column, or -1.
    int findRowFrom(const QString &text, int from) const;

signals:
    // A click on a row (after the current row moved to it).
    void cellClicked(int row);
    // A double click on a row.
    void rowDoubleClicked(int row);
    // Enter or Return on the grid.
    void enterPressed();
    // The query the grid shows now was read again or closed (its rows are
    // in their own order again).
    void queryReset();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void wheelEvent(QWheelEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void openFindBox();
    void applyColumns();
    void showQueryRow();
    // Enter in an editable column: the next row, same column.
    void moveDown();

    DatasetModel *m_model = nullptr;
    // The grid's connections to the query it shows.
    QList<QMetaObject::Connection> m_queryConnections;
    bool m_wheelMovesRow = false;
    bool m_syncing = false;
    EditTrigger m_lastTrigger = NoEditTriggers;
    bool m_findEnabled = false;
    GridFindBox *m_findBox = nullptr;
    QString m_lastFind;
};
