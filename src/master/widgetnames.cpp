/*
 * Helpers for laying out the master-data groups: a thin wrapper over EnterMovesTo, and a grid of
 * buttons with one grid row for each inner list.
 */
#include "master/widgetnames.h"

#include "data/gbk.h"
#include "data/query.h"
#include "services/dbgrid.h"

#include <QGridLayout>
#include <memory>
#include <QHeaderView>
#include <QPushButton>
#include <QLineEdit>

void enterMovesTo(QWidget *box, QWidget *next)
{
    EnterMovesTo(box, next);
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
            // Each button is at least as wide as its text plus 18 pixels (a 60-pixel caption gives
            // 78), and its height stays fixed.
            b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 18);
            b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            grid->addWidget(b, r, c++);
        }
        ++r;
    }
    return grid;
}
