// How the program's grid draws a list: number columns right-aligned (a
// column of figures reads down), everything else left-aligned, and column
// titles in their own font and colour. Checked on the drawn pixels.
#include "data/query.h"
#include "services/dbgrid.h"
#include "support/fixtures.h"

#include <QHeaderView>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// A pixel counts as ink when Qt's qGray of it (0 to 255) is under 110; the alignment test,
// countPixels and darkInk in the title test all measure text by this one cut.
bool isInk(QRgb pixel)
{
    return qGray(pixel) < 110;
}

// The columns of the image (relative to `area`) that hold ink.
std::pair<int, int> inkSpan(const QImage &image, const QRect &area)
{
    // Both stay -1 when no column of the area holds ink, which the alignment test stops on with
    // ASSERT_GE. The offsets are relative to area.left(): a cell starting at x = 300 whose text
    // spans x = 305 to 340 gives {5, 40}.
    int first = -1, last = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (isInk(image.pixel(x, y))) {
                if (first < 0)
                    first = x - area.left();
                last = x - area.left();
                // One ink pixel is enough to mark the column, so the scan leaves this column's
                // rows and goes on with the next x.
                break;
            }
    return {first, last};
}

// Counts every pixel of the area that passes test. The title test depends on bold text of the same
// words yielding more passing pixels than plain text.
int countPixels(const QImage &image, const QRect &area, const std::function<bool(QRgb)> &test)
{
    int n = 0;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// Two records are inserted and the query groups by djh, so n is 1 on each row and owed2 doubles
// wfkje: XS1's 9 is drawn as 18.
class GridLook : public ::testing::Test {
protected:
    GridLook()
    {
        folder.exec(QStringLiteral("insert into x_djhzb (djh, khmc, drq, zje, wfkje, zps, sfxz) values "
                                   "('XS1', '张三布行', '2024-05-01', 1234.5, 9, 3, 1), "
                                   "('XS2', '李四', '2024-05-02', 7, 12345.25, 12, 0)"));
        list.add(QStringLiteral("select djh, khmc, drq, zje, zps, sfxz, wfkje*2 as owed2, count(*) as n "
                                "from x_djhzb group by djh order by djh"));
        list.open();
        // On the last row, row 0 is not current, so its cells are drawn on the plain background
        // and their text is measured against it rather than against the selection colour.
        list.last(); // the first row is drawn unselected
    }
    GridColumn column(const char *field, const char *title, bool check = false)
    {
        GridColumn c;
        c.field = QString::fromLatin1(field);
        // Titles are read as UTF-8 because the tests pass Chinese literals.
        c.title = QString::fromUtf8(title);
        c.width = 110;
        c.check = check;
        return c;
    }
    void show(DBGrid &grid, const QList<GridColumn> &columns)
    {
        grid.setQuery(&list, columns);
        ShowAtWindowSize(&grid);
        // At 900 wide, seven 110-wide columns (770 pixels) all lie in the viewport, so one grab
        // holds every cell the test measures.
        grid.resize(900, 200);
    }

    ProgramFolder folder;
    Query list{&DemoDM->democnn};
};

TEST_F(GridLook, NumberColumnsAreRightAlignedTextAndDatesLeft)
{
    DBGrid grid;
    show(grid, {column("djh", "单据号"), column("khmc", "名称"), column("drq", "日期"), column("zje", "金额"),
                column("zps", "条数"), column("owed2", "计算"), column("n", "个数")});
    const struct {
        int column;
        bool right;
        const char *shown;
    } cases[] = {
        {0, false, "XS1"},   {1, false, "张三布行"}, {2, false, "2024-05-01"}, // text, text, date
        {3, true, "1234.5"}, {4, true, "3"},         {5, true, "18"}, // number columns, computed
        {6, true, "1"}, // a count
    };
    // visualRect returns viewport coordinates, so the cell rectangles index this single grabbed
    // image directly.
    const QImage image = grid.viewport()->grab().toImage();
    for (const auto &c : cases) {
        const QModelIndex index = grid.model()->index(0, c.column);
        // The text is checked first, so an alignment failure cannot come from a changed format;
        // for example, 1234.5 must still read "1234.5".
        ASSERT_EQ(grid.datasetModel()->displayText(0, c.column), QString::fromUtf8(c.shown)); // formats kept
        // Shrinking the cell by one pixel on each side keeps the grid lines at its border from
        // counting as ink.
        const QRect cell = grid.visualRect(index).adjusted(1, 1, -1, -1);
        const auto [first, last] = inkSpan(image, cell);
        ASSERT_GE(first, 0) << c.shown;
        // For example, a 108-wide inner cell with ink from 3 to 40 gives leftGap 3 and rightGap
        // 108 - 1 - 40 = 67, which is left-aligned.
        const int leftGap = first, rightGap = cell.width() - 1 - last;
        if (c.right)
            EXPECT_LT(rightGap, leftGap) << c.shown << " gaps " << leftGap << "/" << rightGap;
        else
            EXPECT_LT(leftGap, rightGap) << c.shown << " gaps " << leftGap << "/" << rightGap;
    }
}

TEST_F(GridLook, TitlesCarryTheirColumnsFontAndColour)
{
    DBGrid grid;
    // The bold column shares column 0's title, so only the weight differs; the red one shares
    // column 2's title and adds both bold and colour.
    GridColumn bold = column("zps", "11");
    bold.titleBold = true;
    GridColumn red = column("zje", "库存数量");
    red.titleBold = true;
    red.titleColour = QColor(255, 0, 0);
    show(grid, {column("zje", "11"), bold, column("zje", "库存数量"), red});
    // Titles are drawn by the horizontal header, not the viewport, so the header is grabbed on its
    // own.
    const QImage image = grid.horizontalHeader()->grab().toImage();
    auto section = [&](int c) {
        return QRect(grid.horizontalHeader()->sectionViewportPosition(c), 0, grid.horizontalHeader()->sectionSize(c),
                     image.height());
    };
    auto redInk = [](QRgb p) { return qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90; };
    // darkInk leaves out reddish ink, so the red title's pixels never add to a dark count.
    auto darkInk = [](QRgb p) { return isInk(p) && !(qRed(p) > 180 && qGreen(p) < 90); };
    // The bold title of the same text holds more ink than the plain one.
    EXPECT_GT(countPixels(image, section(1), darkInk), countPixels(image, section(0), darkInk));
    // Only the red title is red, and it is bold too.
    EXPECT_EQ(countPixels(image, section(2), redInk), 0);
    EXPECT_GT(countPixels(image, section(3), redInk), 20);
    // The red pixels of the red title outnumber the plain title's dark pixels, which shows the red
    // title is also heavier.
    EXPECT_GT(countPixels(image, section(3), redInk), countPixels(image, section(2), darkInk));
}

} // namespace
