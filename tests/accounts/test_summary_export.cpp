// The summary list exported as the grid shows it, driven by the mouse: the
// tick column "选择" comes out 是/否, never in English.
#include "summary_fixture.h"

#include "master/sheetreader.h"
#include "support/keyboard.h"

#include <QPushButton>
#include <QTemporaryDir>

TEST(SummaryExport, TheTickColumnComesOutAsTheGridShowsIt)
{
    SummaryFixture f;
    // Both documents are dated inside the page's start-up range and owe their whole 100, so the
    // first query lists exactly these two.
    for (const char *djh : {"XS250305000001", "XS250305000002"}) {
        HeaderRow h;
        h.djh = QString::fromLatin1(djh);
        h.drq = QStringLiteral("2025-03-05");
        h.zje = 100;
        h.wfkje = 100;
        f.header(h);
    }
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("汇总.xls"));
    // The hooks answer the save-file prompt with the temporary path and the open prompt with true,
    // so the export runs without a dialog.
    SetChooseSaveFileHook([&](const QString &, const QString &) { return file; });
    SetOpenHook([](const QString &, bool) { return true; });

    Keys::Click(f.page->listPane->BitBtn20);
    ASSERT_EQ(f.listed().size(), 2);
    // A click on the first row's tick box.
    DBGrid *grid = f.page->listPane->dbgrid3;
    const int tickColumn = f.columnOf(QStringLiteral("sfxz"));
    const QRect cell = grid->visualRect(grid->model()->index(0, tickColumn));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 9, cell.center().y()));
    ASSERT_EQ(f.count(QStringLiteral("x_djhzb"), QStringLiteral("sfxz=1")), 1);
    Keys::Click(f.page->listPane->BitBtn23);
    // Both hooks are reset before the next assertion, so a failure cannot leave them set for later
    // tests.
    SetChooseSaveFileHook({});
    SetOpenHook({});
    ASSERT_EQ(f.prompt.last(), QStringLiteral("数据导出完毕！"));

    const SheetRows sheet = ReadFirstSheet(file, grid->model()->columnCount());
    EXPECT_EQ(sheet.cell(0, tickColumn), QStringLiteral("选择"));
    // The ticked document is found by its number among the listed rows; sheet row 0 holds the
    // titles, so data row r sits at sheet row r + 1.
    const int ticked = f.listed().indexOf(f.scalar(QStringLiteral("select djh from x_djhzb where sfxz=1")));
    EXPECT_EQ(sheet.cell(ticked + 1, tickColumn), QStringLiteral("是"));
    // With two data rows, 2 - ticked is the other one: ticked 0 gives sheet row 2, ticked 1 gives
    // sheet row 1.
    EXPECT_EQ(sheet.cell(2 - ticked, tickColumn), QStringLiteral("否"));
    for (const QStringList &row : sheet.rows)
        for (const QString &text : row)
            EXPECT_FALSE(text == QLatin1String("True") || text == QLatin1String("False")) << text.toStdString();
}
