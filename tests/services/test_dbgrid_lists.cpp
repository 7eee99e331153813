// A grid shown one query after another follows only the one it shows now:
// its current row, and the title sort that a list read again forgets.
#include "data/query.h"
#include "services/dbgrid.h"
#include "services/formkit.h"
#include "services/titlesort.h"
#include "support/fixtures.h"

#include <QHeaderView>
#include <gtest/gtest.h>

namespace {

struct TwoLists : ::testing::Test {
    TwoLists()
    {
        folder.exec(QStringLiteral("insert into x_zyb (zymc) values ('c'), ('a'), ('b')"));
        for (Query *q : {&first, &second}) {
            q->add(QStringLiteral("select iid, zymc from x_zyb order by iid"));
            q->open();
        }
    }
    const QList<GridColumn> columns{Column(QStringLiteral("zymc"), QStringLiteral("摘要名称"), 100)};
    ProgramFolder folder;
    Query first{&DemoDM->democnn};
    Query second{&DemoDM->democnn};
};

} // namespace

TEST_F(TwoLists, TheQueryShownBeforeNoLongerMovesTheGridNorTheNewQuery)
{
    DBGrid grid;
    grid.setQuery(&first, columns);
    grid.setQuery(&second, columns);
    first.last();
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EXPECT_EQ(second.recNo(), 0);
    // The query shown now still moves the grid, and the grid the query.
    second.next();
    EXPECT_EQ(grid.currentIndex().row(), 1);
    grid.moveToCell(2, 0);
    EXPECT_EQ(second.recNo(), 2);
}

TEST_F(TwoLists, ATitleSortIsForgottenWhenTheQueryShownNowIsReadAgain)
{
    DBGrid grid;
    grid.setQuery(&first, columns);
    SortRowsByTitleClicks(&grid);
    grid.setQuery(&second, columns);
    QHeaderView *header = grid.horizontalHeader();
    emit header->sectionClicked(0);
    EXPECT_EQ(second.text(QStringLiteral("zymc")), QStringLiteral("c"));
    second.first();
    EXPECT_EQ(second.text(QStringLiteral("zymc")), QStringLiteral("a"));
    ASSERT_TRUE(header->isSortIndicatorShown());

    first.open(); // the list shown before: nothing to do with the grid now
    EXPECT_TRUE(header->isSortIndicatorShown());
    second.open();
    EXPECT_FALSE(header->isSortIndicatorShown());
}
