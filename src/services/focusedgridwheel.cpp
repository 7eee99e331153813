#include "services/focusedgridwheel.h"

#include "data/query.h"
#include "services/dbgrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QWheelEvent>

FocusedGridWheel::FocusedGridWheel(QWidget *window, const QStringList &gridNames)
    : QObject(window), m_window(window), m_names(gridNames.cbegin(), gridNames.cend())
{
    qApp->installEventFilter(this);
}

FocusedGridWheel::~FocusedGridWheel()
{
    qApp->removeEventFilter(this);
}

QAbstractItemView *FocusedGridWheel::focusedGrid() const
{
    // The focus may sit on the grid's viewport or an open cell editor.
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            if (m_names.contains(view->objectName()) && m_window->isAncestorOf(view))
                return view;
            return nullptr;
        }
    }
    return nullptr;
}

bool FocusedGridWheel::eventFilter(QObject *watched, QEvent *event)
{
    // A sideways turn (no vertical part) is no row step: it goes on to the
    // widget under the mouse, which scrolls sideways.
    if (event->type() == QEvent::Wheel && static_cast<QWheelEvent *>(event)->angleDelta().y() != 0) {
        if (QAbstractItemView *grid = focusedGrid()) {
            const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
            // One row per wheel event, whatever the size of its turn.
            MoveGridRow(grid, delta > 0 ? -1 : 1);
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void MoveGridRow(QAbstractItemView *grid, int steps)
{
    // A grid on a query moves the query's row, which the grid follows.
    if (auto *dbgrid = qobject_cast<DBGrid *>(grid); dbgrid && dbgrid->query()) {
        Query *q = dbgrid->query();
        if (steps < 0)
            q->prior();
        else
            q->next();
        return;
    }
    QAbstractItemModel *model = grid->model();
    if (!model || model->rowCount() == 0)
        return;
    const QModelIndex current = grid->currentIndex();
    const int row = qBound(0, (current.isValid() ? current.row() : 0) + steps, model->rowCount() - 1);
    grid->setCurrentIndex(model->index(row, current.isValid() ? current.column() : 0));
}
