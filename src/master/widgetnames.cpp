#include "master/widgetnames.h"

#include "data/gbk.h"
#include "data/query.h"
#include "services/dbgrid.h"

#include <QGridLayout>
#include <memory>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QLineEdit>

namespace {
// Enter in the box moves the focus on and goes no further (a dialog's
// default button is not pressed by it).
class EnterMovesFocus : public QObject {
public:
    EnterMovesFocus(QWidget *box, QWidget *next) : QObject(box), m_next(next) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_next->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        return false;
    }

private:
    QWidget *m_next;
};
} // namespace

void enterMovesTo(QWidget *box, QWidget *next)
{
    box->installEventFilter(new EnterMovesFocus(box, next));
}

QGridLayout *ButtonRows(std::initializer_list<std::initializer_list<QPushButton *>> rows)
{
    auto *grid = new QGridLayout;
    grid->setSpacing(4);
    int r = 0;
    for (const auto &row : rows) {
        int c = 0;
        for (QPushButton *b : row) {
            b->setAutoDefault(true);
            b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 18);
            b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            grid->addWidget(b, r, c++);
        }
        ++r;
    }
    return grid;
}

int CompareCells(const QVariant &x, const QVariant &y)
{
    if (x.isNull() || y.isNull())
        return x.isNull() == y.isNull() ? 0 : (x.isNull() ? -1 : 1);
    if (x.typeId() != QMetaType::QString && y.typeId() != QMetaType::QString) {
        const double p = x.toDouble(), q = y.toDouble();
        return p < q ? -1 : (p > q ? 1 : 0);
    }
    return CompareGbk(x.toString(), y.toString());
}

void SortRowsByTitleClicks(DBGrid *grid)
{
    QHeaderView *header = grid->horizontalHeader();
    header->setSectionsClickable(true);
    // The column the rows are ordered by now (-1: the list's own order).
    auto sortedBy = std::make_shared<std::pair<int, bool>>(-1, false);
    QObject::connect(header, &QHeaderView::sectionClicked, grid, [grid, header, sortedBy](int column) {
        Query *query = grid->query();
        if (!query || !query->active() || !grid->datasetModel())
            return;
        const QString field = grid->datasetModel()->columns().value(column).field;
        if (field.isEmpty() || !query->hasField(field))
            return;
        const bool descending = sortedBy->first == column && !sortedBy->second;
        const int index = query->fieldIndex(field);
        query->sortRows([query, index, descending](int a, int b) {
            const int c = CompareCells(query->valueAt(a, index), query->valueAt(b, index));
            return descending ? c > 0 : c < 0;
        });
        *sortedBy = {column, descending};
        header->setSortIndicatorShown(true);
        header->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    // A list read again comes in its own order (a sort sets its column again
    // right after its own reset).
    if (Query *query = grid->query())
        QObject::connect(query, &Query::reset, header, [header, sortedBy] {
            *sortedBy = {-1, false};
            header->setSortIndicatorShown(false);
        });
}
