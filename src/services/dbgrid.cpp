#include "services/dbgrid.h"

#include "data/query.h"
#include "services/gridfindbox.h"
#include "services/prompt.h"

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
    // Tab leaves the grid; the arrows walk the cells.
    setTabKeyNavigation(false);
}

void DBGrid::setQuery(Query *query, const QList<GridColumn> &columns, const QString &editTable)
{
    // The list shown before (its query, its model and the model's selection)
    // no longer moves this grid, nor the new query through it.
    for (const QMetaObject::Connection &c : std::as_const(m_queryConnections))
        disconnect(c);
    m_queryConnections.clear();
    if (m_model) {
        m_model->disconnect(this);
        // (The view frees the old selection with its model.)
        if (QItemSelectionModel *selection = selectionModel())
            selection->disconnect(this);
        m_model->deleteLater();
    }
    m_model = new DatasetModel(query, columns, this);
    m_model->setEditTable(editTable);
    m_model->setTitleFont(font());
    setModel(m_model);
    applyColumns();
    // A query opened before it is shown already has a current row: draw it
    // selected from the start, since it is the row Enter takes.
    showQueryRow();
    // The view follows the query's current row...
    m_queryConnections << connect(query, &Query::currentChanged, this, [this](int row) {
        if (m_syncing || row < 0 || !m_model)
            return;
        m_syncing = true;
        setCurrentIndex(m_model->index(row, qMax(0, currentIndex().column())));
        m_syncing = false;
    });
    m_queryConnections << connect(query, &Query::reset, this, &DBGrid::queryReset);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyColumns();
        showQueryRow();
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

void DBGrid::showQueryRow()
{
    Query *q = m_model ? m_model->query() : nullptr;
    if (!q || !q->active() || q->recNo() < 0 || q->recNo() >= m_model->rowCount())
        return;
    m_syncing = true;
    setCurrentIndex(m_model->index(q->recNo(), 0));
    m_syncing = false;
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

bool DBGrid::isEditableCell(int row, int column) const
{
    if (!m_model || editTriggers() == NoEditTriggers)
        return false;
    const QModelIndex index = m_model->index(row, column);
    return index.isValid() && (m_model->flags(index) & Qt::ItemIsEditable);
}

void DBGrid::moveToCell(int row, int column)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(row, column);
    setCurrentIndex(index);
    scrollTo(index);
}

void DBGrid::moveDown()
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() + 1 < m_model->rowCount())
        moveToCell(current.row() + 1, current.column());
}

namespace {

bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool isTab(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
}

bool isBackwardTab(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
}

} // namespace

void DBGrid::keyPressEvent(QKeyEvent *event)
{
    if (m_findEnabled && state() != EditingState) {
        if (event->matches(QKeySequence::Find)) {
            openFindBox();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
            if (m_lastFind.isEmpty())
                openFindBox();
            else
                findNext(m_lastFind);
            event->accept();
            return;
        }
    }
    if (isEnter(event) && state() != EditingState) {
        const QModelIndex current = currentIndex();
        emit enterPressed();
        if (current.isValid() && isEditableCell(current.row(), current.column()))
            moveDown();
        event->accept();
        return;
    }
    // Ctrl+Tab leaves the grid as Tab does.
    if (isTab(event)) {
        QWidget::focusNextPrevChild(!isBackwardTab(event));
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool DBGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const EditTrigger last = m_lastTrigger;
    m_lastTrigger = trigger;
    if (trigger == SelectedClicked && editTriggers().testFlag(SelectedClicked)) {
        // A click on the selected cell opens its editor at once, not after
        // the double-click time: until then the view would swallow the keys
        // typed right after the click. (The release after a double click
        // is no new click.)
        if (last == DoubleClicked || isEditing())
            return false;
        return QTableView::edit(index, AllEditTriggers, nullptr);
    }
    return QTableView::edit(index, trigger, event);
}

void DBGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Only the editor that is open now moves the grid (a late second close
    // of the same editor does nothing).
    const bool open = isEditing() && editor && !editor->isHidden() && indexWidget(currentIndex()) == editor;
    switch (hint) {
    case QAbstractItemDelegate::EditNextItem:
    case QAbstractItemDelegate::EditPreviousItem:
        // Tab (Ctrl+Tab) in a cell: the cell is posted and the focus leaves
        // the grid.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (open)
            QWidget::focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
        return;
    case QAbstractItemDelegate::SubmitModelCache:
        // Enter in a cell: posted, then the same column of the next row.
        QTableView::closeEditor(editor, hint);
        if (open)
            moveDown();
        return;
    default:
        QTableView::closeEditor(editor, hint);
    }
}

void DBGrid::wheelEvent(QWheelEvent *event)
{
    // A sideways turn scrolls the columns, whatever the rule for rows.
    if (!m_wheelMovesRow || !m_model || event->angleDelta().y() == 0) {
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

void DBGrid::changeEvent(QEvent *event)
{
    // Bold column titles follow the grid's own font.
    if (event->type() == QEvent::FontChange && m_model)
        m_model->setTitleFont(font());
    QTableView::changeEvent(event);
}

void DBGrid::openFindBox()
{
    if (!m_findBox)
        m_findBox = new GridFindBox(this);
    m_findBox->showForGrid();
}

int DBGrid::findRowFrom(const QString &text, int from) const
{
    if (!m_model || text.isEmpty())
        return -1;
    Query *q = m_model->query();
    if (!q || !q->active())
        return -1;
    // Every listed row, fetched as far as needed.
    const int rows = q->recordCount();
    QList<int> shown;
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (!isColumnHidden(c) && !m_model->columns()[c].check)
            shown << c;
    for (int step = 0; step < rows; ++step) {
        const int row = (qMax(0, from) + step) % rows;
        for (int c : shown)
            if (m_model->displayText(row, c).contains(text, Qt::CaseInsensitive))
                return row;
    }
    return -1;
}

bool DBGrid::findNext(const QString &text)
{
    if (text.isEmpty())
        return false;
    m_lastFind = text;
    const QModelIndex current = currentIndex();
    const int row = findRowFrom(text, current.isValid() ? current.row() + 1 : 0);
    if (row < 0) {
        ShowMessage(QStringLiteral("没有找到“%1”。").arg(text));
        return false;
    }
    moveToCell(row, current.isValid() ? current.column() : 0);
    return true;
}
