/*
 * Colours each grid row's text by the status in its query's zt field.
 */
#include "stock/stockgrid.h"

#include "data/query.h"
#include "services/dbgrid.h"
#include "stock/stock.h"

void ColourRowsByStatus(DBGrid *grid)
{
    DatasetModel *model = grid->datasetModel();
    Query *query = model->query();
    model->setCellColour([query](int row, int, bool background) {
        if (background)
            return QColor();
        // The field is looked up per cell, and a list without zt keeps the default colours.
        const int field = query->fieldIndex(QStringLiteral("zt"));
        return field < 0 ? QColor() : StockStatusColour(query->textAt(row, field));
    });
}
