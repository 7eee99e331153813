#include "services/titlesort.h"

#include "data/gbk.h"
#include "data/query.h"
#include "services/dbgrid.h"
#include "data/datasetmodel.h"

#include <QHeaderView>
#include <QVariant>
#include <memory>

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
    // right after its own reset), whichever query the grid shows by then.
    QObject::connect(grid, &DBGrid::queryReset, header, [header, sortedBy] {
        *sortedBy = {-1, false};
        header->setSortIndicatorShown(false);
    });
}
