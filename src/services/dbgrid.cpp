#include "services/dbgrid.h"

#include "data/query.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QWheelEvent>

DBGrid::DBGrid(QWidget *parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setHighlightSections(false);
    setAlternatingRowColors(true);
}

void DBGrid::setQuery(Query *query, const QList<GridColumn> &columns, const QString &editTable)
{
    if (m_model)
        m_model->deleteLater();
    m_model = new DatasetModel(query, columns, this);
    m_model->setEditTable(editTable);
    setModel(m_model);
    applyColumns();
    // The view follows the query's current row...
    connect(query, &Query::currentChanged, this, [this](int row) {
        if (m_syncing || row < 0 || !m_model)
            return;
        m_syncing = true;
        setCurrentIndex(m_model->index(row, qMax(0, currentIndex().column())));
        m_syncing = false;
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyColumns();
        Query *q = m_model->query();
        if (q->active() && q->recNo() >= 0) {
            m_syncing = true;
            setCurrentIndex(m_model->index(q->recNo(), 0));
            m_syncing = false;
        }
    });
    // ...and the query follows the view.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (m_syncing || !current.isValid())
            return;
        m_syncing = true;
        m_model->query()->setRecNo(current.row());
        m_syncing = false;
    });
}

Query *DBGrid::query() const
{
    return m_model ? m_model->query() : nullptr;
}

void DBGrid::applyColumns()
{
    if (!m_model)
        return;
    const auto &columns = m_model->columns();
    for (int c = 0; c < columns.size(); ++c) {
        setColumnHidden(c, !columns[c].visible);
        if (columns[c].width > 0)
            setColumnWidth(c, columns[c].width);
    }
}

void DBGrid::setRowNumbers(bool on)
{
    verticalHeader()->setVisible(on);
}

void DBGrid::setColumnTitle(int column, const QString &title)
{
    if (!m_model || column < 0 || column >= m_model->columns().size())
        return;
    auto columns = m_model->columns();
    columns[column].title = title;
    m_model->setColumns(columns);
}

void DBGrid::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        emit enterPressed();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DBGrid::wheelEvent(QWheelEvent *event)
{
    if (!m_wheelMovesRow || !m_model) {
        QTableView::wheelEvent(event);
        return;
    }
    Query *q = m_model->query();
    if (event->angleDelta().y() > 0)
        q->prior();
    else if (event->angleDelta().y() < 0)
        q->next();
    event->accept();
}

void DBGrid::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        emit cellClicked(index.row());
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && m_model && m_model->columns().value(index.column()).editable) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    if (index.isValid())
        emit rowDoubleClicked(index.row());
    event->accept();
}
