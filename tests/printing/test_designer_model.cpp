// The designer's document: edits, clamping, refusals, undo and redo, and
// saving, checked against what the report engine prints from the saved file.
#include "printing/designermodel.h"
#include "printing/reportrenderer.h"
#include "printing/reporttemplate.h"

#include "data/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

// Builds an item from position, size and text alone; every other field keeps its ReportItem
// default, so what the designer and the report engine do with those defaults is what gets tested.
ReportItem text(int x, int y, int w, int h, const QString &t)
{
    ReportItem item;
    item.x = x;
    item.y = y;
    item.width = w;
    item.height = h;
    item.text = t;
    return item;
}

// A half sheet (241 × 140 mm, 8 mm side margins: 2250 units of width)
// with a header, a detail band and a footer.
ReportTemplate halfSheet()
{
    // Three bands, 200, 60 and 100 units high. The footer's lowest item is the text at y 20, 50
    // high, so nothing in the footer reaches below 70. The detail band's two items sit side by
    // side: 0 to 600 and 600 to 900.
    ReportTemplate t;
    t.name = QStringLiteral("测试单");
    t.page = ReportPage{241, 140, 8, 6, 8, 5};
    ReportBand header{BandType::MasterHeader, 200, 0, {}};
    header.items.push_back(text(0, 0, 2250, 80, QStringLiteral("[gsmc]")));
    header.items.push_back(text(0, 100, 1000, 50, QStringLiteral("客户：[khmc]")));
    ReportBand detail{BandType::Detail, 60, 0, {}};
    detail.items.push_back(text(0, 0, 600, 60, QStringLiteral("[spmc]")));
    detail.items.push_back(text(600, 0, 300, 60, QStringLiteral("[je]")));
    ReportBand footer{BandType::MasterFooter, 100, 0, {}};
    ReportItem line;
    line.type = ItemType::Line;
    line.width = 2250;
    footer.items.push_back(line);
    footer.items.push_back(text(0, 20, 800, 50, QStringLiteral("合计：[sum(je)]")));
    t.bands = {header, detail, footer};
    return t;
}

// Two master rows, the first with three lines.
ReportData rows()
{
    // Each master row and each of its lines share the zdjh key: A_1 gets three lines, B_1 gets
    // one, so four detail rows print in all.
    ReportData d;
    for (const char *key : {"A_1", "B_1"}) {
        ReportRow m;
        m.insert(QStringLiteral("zdjh"), QLatin1String(key));
        m.insert(QStringLiteral("gsmc"), QStringLiteral("宏达纺织销售单"));
        m.insert(QStringLiteral("khmc"), QStringLiteral("张三布行"));
        d.masters.push_back(m);
    }
    const struct {
        const char *key, *name, *amount;
    } lines[] = {{"A_1", "纯棉布", "1520"}, {"A_1", "涤纶布", "600"}, {"A_1", "麻布", "30"}, {"B_1", "丝绸", "99"}};
    for (const auto &l : lines) {
        ReportRow r;
        r.insert(QStringLiteral("zdjh"), QLatin1String(l.key));
        r.insert(QStringLiteral("spmc"), QString::fromUtf8(l.name));
        r.insert(QStringLiteral("je"), QLatin1String(l.amount));
        // The statement templates link their lines by the party.
        r.insert(QStringLiteral("khmc"), QStringLiteral("张三布行"));
        d.details.push_back(r);
    }
    return d;
}

// Every drawing command of every page, one a line.
QStringList describe(const std::vector<PreparedPage> &pages)
{
    // Each command becomes one '|' separated string: page index, command type, the rect as
    // "x,y,w,h" in field 2, text, font families, size, bold, align times 10 plus valign, frame and
    // line width. Comparing these strings compares whole pages, and the last test splits field 2
    // to measure a move.
    QStringList out;
    for (size_t p = 0; p < pages.size(); ++p)
        for (const DrawCommand &c : pages[p].commands)
            out << QStringLiteral("%1|%2|%3,%4,%5,%6|%7|%8|%9|%10|%11|%12|%13")
                       .arg(p)
                       .arg(static_cast<int>(c.type))
                       .arg(c.rect.x())
                       .arg(c.rect.y())
                       .arg(c.rect.width())
                       .arg(c.rect.height())
                       .arg(c.text, c.families.join(QLatin1Char(',')))
                       .arg(c.size)
                       .arg(c.bold)
                       .arg(static_cast<int>(c.align) * 10 + static_cast<int>(c.valign))
                       .arg(c.frame)
                       .arg(c.lineWidth);
    return out;
}

ReportTemplate reload(const QString &path)
{
    // A load failure is recorded as a failed expectation but the test goes on, with t left as
    // loaded so far.
    ReportTemplate t;
    QString error;
    EXPECT_TRUE(LoadTemplateFile(path, t, &error)) << error.toStdString();
    return t;
}

QString shippedTemplates()
{
    // Without the variable this is just "/resources/report", and the test that lists it fails on
    // an empty folder.
    return qEnvironmentVariable("FABRICDESK_SOURCE_DIR") + QStringLiteral("/resources/report");
}

// Every test gets its own temporary folder and a model holding the half sheet with an empty path,
// so the document starts with no file name.
class DesignerModelTest : public ::testing::Test {
protected:
    void SetUp() override { model.setTemplate(halfSheet(), QString()); }
    QString file(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    DesignerModel model;
};

} // namespace

TEST_F(DesignerModelTest, EditsUndoAndRedoStepByStepAndSave)
{
    const int detail = model.bandIndex(BandType::Detail);
    // states[0] is the template before any edit; step() adds one snapshot after each edit, so
    // states[i] is the state after edit i, which lets the undo and redo loops check each step
    // exactly.
    std::vector<QByteArray> states{TemplateToJson(model.report())};
    auto step = [&] { states.push_back(TemplateToJson(model.report())); };

    // The detail band already has items 0 and 1, so the new field becomes item 2; the field name
    // is wrapped in brackets as its text.
    const ItemRef added = model.addField(detail, QStringLiteral("xhgg"), QPoint(900, 0));
    step();
    EXPECT_EQ(added, (ItemRef{detail, 2}));
    EXPECT_EQ(model.item(added)->text, QStringLiteral("[xhgg]"));
    EXPECT_EQ(model.selectedItem(), added);

    model.moveItemBy(added, 50, 0);
    step();
    EXPECT_EQ(model.item(added)->x, 950);

    // The rect gives x, y, width and height at once; x stays at 950 from the move before.
    model.resizeItem(added, QRect(950, 10, 400, 40));
    step();
    EXPECT_EQ(model.item(added)->width, 400);
    EXPECT_EQ(model.item(added)->height, 40);
    EXPECT_EQ(model.item(added)->y, 10);

    ReportItem bold = *model.item(added);
    bold.bold = true;
    bold.size = 12;
    bold.align = HAlign::Right;
    bold.wrap = true;
    bold.text = QStringLiteral("颜色：[xhgg]");
    model.setItem(added, bold);
    step();

    model.setBandHeight(detail, 80);
    step();
    ReportPage page = model.report().page;
    page.width = 250;
    page.marginLeft = 10;
    model.setPage(page);
    step();

    // Six edits, six undo steps, so none of the edits above was merged or dropped.
    ASSERT_EQ(model.undoStack()->count(), 6);
    EXPECT_TRUE(model.isModified());
    // Undoing step i+1 must give back states[i], walking from the sixth step down to the untouched
    // template.
    for (int i = 5; i >= 0; --i) {
        model.undoStack()->undo();
        EXPECT_EQ(TemplateToJson(model.report()), states[i]) << "after undoing step " << i + 1;
    }
    // Back at the state it was opened in, the document counts as unmodified again.
    EXPECT_FALSE(model.isModified());
    for (int i = 1; i <= 6; ++i) {
        model.undoStack()->redo();
        EXPECT_EQ(TemplateToJson(model.report()), states[i]) << "after redoing step " << i;
    }
    EXPECT_EQ(model.selectedBand(), detail); // the redo of the last step keeps its selection

    // Saved, the file holds the template and the document is clean again.
    model.saveAs(file(QStringLiteral("单据")));
    EXPECT_EQ(model.path(), file(QStringLiteral("单据.rmf")));
    EXPECT_FALSE(model.isModified());
    const ReportTemplate saved = reload(model.path());
    EXPECT_EQ(TemplateToJson(saved), TemplateToJson(model.report()));
    const ReportItem &s = saved.bands[detail].items[2];
    EXPECT_TRUE(s.bold);
    EXPECT_EQ(s.size, 12);
    EXPECT_EQ(s.align, HAlign::Right);
    EXPECT_TRUE(s.wrap);
    EXPECT_EQ(s.text, QStringLiteral("颜色：[xhgg]"));
    EXPECT_EQ(saved.page.width, 250);

    // An undo after the save makes it modified; a redo back makes it clean.
    model.undoStack()->undo();
    // The clean state is the one saved; leaving it by undo marks the document modified, and coming
    // back to it clears the mark.
    EXPECT_TRUE(model.isModified());
    model.undoStack()->redo();
    EXPECT_FALSE(model.isModified());
}

TEST_F(DesignerModelTest, GeometryStaysInsideTheBandAndThePrintableWidth)
{
    const int detail = model.bandIndex(BandType::Detail);
    const int footer = model.bandIndex(BandType::MasterFooter);
    // Band is 60 high and printable width 2250, so the largest x for this 300-wide item is 1950.
    const ItemRef amount{detail, 1}; // 600,0 300×60 in a 60 high band, 2250 wide
    struct Case {
        const char *what;
        std::function<void()> edit;
        QRect expected; // x, y, width, height of the item afterwards
    } const cases[] =
        {
            {"past the right edge", [&] { model.moveItemBy(amount, 5000, 0); }, QRect(1950, 0, 300, 60)},
            {"past the left and top edges", [&] { model.moveItemBy(amount, -900, -30); }, QRect(0, 0, 300, 60)},
            {"higher than the band", [&] { model.resizeItem(amount, QRect(100, 0, 300, 500)); },
             QRect(100, 0, 300, 60)},
            {"wider than the page", [&] { model.resizeItem(amount, QRect(100, 0, 9000, 60)); }, QRect(0, 0, 2250, 60)},
            {"smaller than 1 mm", [&] { model.resizeItemBy(amount, -295, -58); }, QRect(600, 0, 10, 10)},
            {"typed outside",
             [&] {
        // The move of -900 from x 600 would give -300 and is clamped to 0; y -30 becomes 0. Typed
        // values are clamped like dragged ones: y 30 with height 60 would pass the band's 60, so y
        // goes back to 0.
        ReportItem v = *model.item(amount);
        v.x = -40;
        v.y = 30;
        model.setItem(amount, v);
             },
             QRect(0, 0, 300, 60)},
    };
    for (const Case &c : cases) {
        // Each case starts from a fresh half sheet, so the cases do not build on one another.
        model.setTemplate(halfSheet(), QString());
        c.edit();
        const ReportItem *i = model.item(amount);
        EXPECT_EQ(QRect(i->x, i->y, i->width, i->height), c.expected) << c.what;
        // Every clamped result must also pass the template check with no complaints.
        EXPECT_TRUE(CheckTemplate(model.report()).isEmpty()) << c.what;
    }

    // A line keeps its direction and is kept inside by its ends.
    model.setTemplate(halfSheet(), QString());
    // A negative height means the line rises: its ends are (100,90) and (300,10), inside the
    // 100-high footer.
    ReportItem rising;
    rising.type = ItemType::Line;
    rising.x = 100;
    rising.y = 90;
    rising.width = 200;
    rising.height = -80;
    const ItemRef line = model.addItem(footer, rising);
    // Moved by (-500,50) the ends would be (-400,140) and (-200,60); x is clamped to 0 and y
    // pulled back so the lower end lies on the band's bottom edge at 100, keeping the height of
    // -80.
    model.moveItemBy(line, -500, 50);
    EXPECT_EQ(model.item(line)->x, 0);
    EXPECT_EQ(model.item(line)->y, 100);
    EXPECT_EQ(model.item(line)->height, -80);
    // The far end at x 3000 is clamped to the printable width 2250, so the line from x 10 is 2240
    // long and flat.
    model.moveLineEnds(line, QPoint(10, 10), QPoint(3000, 10));
    EXPECT_EQ(model.item(line)->width, 2240);
    EXPECT_EQ(model.item(line)->height, 0);

    // Band heights: not below the lowest item, not beyond the page's room.
    model.setTemplate(halfSheet(), QString());
    // The footer's text ends at 20 + 50 = 70, so a height of 5 is raised to 70.
    model.setBandHeight(footer, 5);
    EXPECT_EQ(model.report().bands[footer].height, 70);
    model.setBandHeight(detail, 100000);
    EXPECT_EQ(model.report().bands[detail].height, model.maximumBandHeight(detail));
    EXPECT_TRUE(CheckTemplate(model.report()).isEmpty());
}

TEST_F(DesignerModelTest, AMoveOntoAnotherBandTakesTheItemThereAndUndoPutsItBack)
{
    const int header = model.bandIndex(BandType::MasterHeader);
    const int footer = model.bandIndex(BandType::MasterFooter);
    const QByteArray before = TemplateToJson(model.report());
    model.select({header, 0});
    // The moved item becomes the footer's third item, index 2. At x 100 its 2250 width would pass
    // 2250, so x goes to 0; at y 30 its 80 height would pass the 100-high band, so y goes to 20.
    const ItemRef moved = model.moveItemTo({header, 0}, footer, QPoint(100, 30));
    EXPECT_EQ(moved, (ItemRef{footer, 2}));
    EXPECT_EQ(model.item(moved)->text, QStringLiteral("[gsmc]"));
    // 2250 wide and 80 high in a 100 high band: pushed back to the left, and up.
    EXPECT_EQ(model.item(moved)->x, 0);
    EXPECT_EQ(model.item(moved)->y, 20);
    EXPECT_EQ(model.report().bands[header].items.size(), 1u);
    EXPECT_EQ(model.report().bands[header].items[0].text, QStringLiteral("客户：[khmc]"));
    // One undo reverses the whole move across bands, restoring both bands and the header's
    // selection.
    model.undoStack()->undo();
    EXPECT_EQ(TemplateToJson(model.report()), before);
    EXPECT_EQ(model.selectedItem(), (ItemRef{header, 0}));
}

TEST_F(DesignerModelTest, RefusedEditsSayWhyAndChangeNothing)
{
    // Every refused edit must throw AppError whose message holds the expected text, leave the
    // template byte for byte as before, and leave no undo step.
    const QByteArray before = TemplateToJson(model.report());
    const int detail = model.bandIndex(BandType::Detail);
    struct Case {
        const char *what;
        std::function<void()> edit;
        const char *message;
    } const cases[] =
        {
            {"page narrower than its items",
             [&] {
        ReportPage p = model.report().page;
        // With 8 mm side margins, a 150 mm page leaves 134 mm, less than the 225 mm the full-width
        // items need.
        p.width = 150;
        model.setPage(p);
             },
             "页面的可打印宽度（134毫米）"},
            {"margins fill the page",
             [&] {
        ReportPage p = model.report().page;
        p.marginTop = 80;
        p.marginBottom = 80;
        model.setPage(p);
             },
             "页边距太大"},
            {"page too low for its bands",
             [&] {
        ReportPage p = model.report().page;
        p.height = 30;
        model.setPage(p);
             },
             "页面的高度放不下这些栏"},
        {"a band twice", [&] { model.addBand(BandType::Detail, 60); }, "报表已经有明细栏。"},
        {"no item chosen", [&] { model.deleteItem(ItemRef()); }, "请先选择一个项目。"},
        {"no band", [&] { model.addNewItem(7, ItemType::Text, QPoint()); }, "请先选择一个栏。"},
        {"padding wider than the text",
         [&] {
        // The item is 300 units wide, and a padding of 200 is refused.
        ReportItem v = *model.item({detail, 1});
        v.padding = 200;
        model.setItem({detail, 1}, v);
         },
         "文字的左右留空太大"},
        {"saving without a file", [&] { model.save(); }, "报表模板还没有文件名"},
        };
    // An edit that returns without throwing is a failure, because each case here must be refused.
    for (const Case &c : cases) {
        try {
            c.edit();
            ADD_FAILURE() << c.what << ": no refusal";
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message)))
                << c.what << ": " << e.message().toStdString();
        }
        EXPECT_EQ(TemplateToJson(model.report()), before) << c.what;
        EXPECT_EQ(model.undoStack()->count(), 0) << c.what;
    }
    // An edit that changes nothing leaves no undo step.
    model.moveItemBy({detail, 0}, 0, 0);
    model.setBandHeight(detail, 60);
    EXPECT_EQ(model.undoStack()->count(), 0);
}

TEST_F(DesignerModelTest, TheEmptyReportGetsBandsAndItemsAndSavesAsALoadableTemplate)
{
    // An empty template has no detail band, so adding an item to it is refused.
    model.setTemplate(ReportTemplate(), QString());
    EXPECT_THROW(model.addNewItem(model.bandIndex(BandType::Detail), ItemType::Text, QPoint()), AppError);
    // addBand returns the index the band got when it was added. Bands are kept sorted in printing
    // order, so the later page header pushes the detail band from 0 to 1.
    const int detail = model.addBand(BandType::Detail, 60);
    const int header = model.addBand(BandType::PageHeader, 150);
    const int footer = model.addBand(BandType::PageFooter, 100);
    // Kept in printing order in the file.
    ASSERT_EQ(model.report().bands.size(), 3u);
    EXPECT_EQ(model.report().bands[0].type, BandType::PageHeader);
    EXPECT_EQ(model.report().bands[1].type, BandType::Detail);
    EXPECT_EQ(header, 0);
    EXPECT_EQ(footer, 2);
    EXPECT_EQ(detail, 0); // its index when it was added, before the header came
    model.addField(1, QStringLiteral("[spmc]"), QPoint(0, 0));
    model.addNewItem(0, ItemType::Rect, QPoint(40, 20));
    model.addNewItem(2, ItemType::Line, QPoint(0, 50));

    // The designer shows the bands from the top margin, the page footer on
    // the bottom margin, as they print.
    const ReportTemplate &t = model.report();
    // Page header and detail are stacked from the top of the content area; the page footer is
    // placed by its height, 100, above the content bottom.
    EXPECT_EQ(model.bandTop(0), t.contentTop());
    EXPECT_EQ(model.bandTop(1), t.contentTop() + 150);
    EXPECT_EQ(model.bandTop(2), t.contentBottom() - 100);
    // Header covers 0 to 150 and detail 150 to 210 below the content top, so 160 falls in band 1
    // and 600 in no band.
    EXPECT_EQ(model.bandAt(t.contentTop() + 160), 1);
    EXPECT_EQ(model.bandAt(t.contentTop() + 600), -1);

    model.saveAs(file(QStringLiteral("new.rmf")));
    const ReportTemplate saved = reload(file(QStringLiteral("new.rmf")));
    EXPECT_EQ(TemplateToJson(saved), TemplateToJson(model.report()));
    QFile raw(file(QStringLiteral("new.rmf")));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray json = raw.readAll();
    // The saved JSON is indented, so a key and its value are separated by ": ".
    EXPECT_TRUE(json.contains("\"format\": \"fabricdesk-report\""));
    EXPECT_TRUE(json.contains("\"version\": 1"));

    // A band that leaves no room for the others is cut to what is left.
    const int tall = model.addBand(BandType::MasterFooter, 100000);
    EXPECT_EQ(model.report().bands[tall].height, model.maximumBandHeight(tall));
    EXPECT_TRUE(CheckTemplate(model.report()).isEmpty());
}

TEST_F(DesignerModelTest, AFailedSaveLeavesTheFileAndTheDocumentAsTheyWere)
{
    // The file's bytes are kept so the end of the test can show a failed save left them unchanged.
    const QString path = file(QStringLiteral("sdg.rmf"));
    SaveTemplateFile(path, halfSheet());
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray onDisk = original.readAll();
    original.close();

    model.setTemplate(reload(path), path);
    // Band 1 of the half sheet is the detail band; its first item moves from x 0 to 100, making
    // the document modified.
    model.moveItemBy({1, 0}, 100, 0);
    // Another file that cannot be written: a missing folder, or a folder
    // where the file should be.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.rmf")));
    for (const QString &target : {file(QStringLiteral("missing/sdg.rmf")), file(QStringLiteral("taken.rmf"))}) {
        try {
            model.saveAs(target);
            ADD_FAILURE() << "saved to " << target.toStdString();
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("报表模板无法保存"))) << e.message().toStdString();
        }
        // A failed save keeps the old path and the modified mark, so a later save still goes to
        // the old file.
        EXPECT_EQ(model.path(), path);
        EXPECT_TRUE(model.isModified());
    }
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), onDisk);
    original.close();

    // A save in place replaces the file whole, leaving nothing else behind.
    model.save();
    EXPECT_FALSE(model.isModified());
    EXPECT_EQ(reload(path).bands[1].items[0].x, 100);
    // Hidden files are listed too, so a leftover temporary file from the save would show up; the
    // folder "taken.rmf" is not a file and is left out.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList{QStringLiteral("sdg.rmf")});
}

TEST_F(DesignerModelTest, SnapTakesTheNearestGridLine)
{
    // Snapping rounds to the nearest multiple of the grid: with grid 10, 4 gives 0 and 5 gives 10,
    // -6 gives -10; with grid 25, 37 is 12 from 25 and 13 from 50. Grids 0 and 1 leave the value
    // as it is.
    const struct {
        int grid, value, expected;
    } cases[] = {{10, 0, 0},    {10, 4, 0},   {10, 5, 10},  {10, 123, 120}, {10, 126, 130}, {10, -4, 0},
                 {10, -6, -10}, {25, 37, 25}, {25, 38, 50}, {0, 123, 123},  {1, 123, 123}};
    for (const auto &c : cases) {
        model.setGridStep(c.grid);
        EXPECT_EQ(model.snap(c.value), c.expected) << "grid " << c.grid << ", value " << c.value;
    }
}

// The shipped templates, saved by the designer without a change, print the
// very same pages; one item moved moves by that distance on every page.
TEST_F(DesignerModelTest, ShippedTemplatesRoundTripAndAMovedItemMovesOnThePrintedPage)
{
    // Only the top folder's .rmf files are tried; each gets its own trace so a failure names the
    // template.
    const QStringList names = QDir(shippedTemplates()).entryList({QStringLiteral("*.rmf")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty()) << "no templates in " << shippedTemplates().toStdString();
    const ReportData data = rows();
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const ReportTemplate original = reload(shippedTemplates() + QLatin1Char('/') + name);
        const QStringList printed = describe(LayoutReport(original, data));
        ASSERT_FALSE(printed.isEmpty());

        const QString copy = file(name);
        model.setTemplate(original, copy);
        // Saving unchanged into the temporary folder must print the same commands as the shipped
        // file, so loading and saving lose nothing the engine uses.
        model.save();
        EXPECT_EQ(describe(LayoutReport(reload(copy), data)), printed);

        // The detail band's first item, 3 mm to the right and 1 mm down
        // when there is room (the grid does not come into an arrow move).
        const int detail = model.bandIndex(BandType::Detail);
        ASSERT_GE(detail, 0);
        const ReportItem item = model.report().bands[detail].items.at(0);
        // 30 units is 3 mm; the item moves left instead when moving right would pass the printable
        // width, and down by 10 only when it still fits in the band.
        const int dx = item.x + item.width + 30 <= model.report().contentWidth() ? 30 : -30;
        const int dy = item.y + item.height + 10 <= model.report().bands[detail].height ? 10 : 0;
        model.moveItemBy({detail, 0}, dx, dy);
        model.save();
        const QStringList moved = describe(LayoutReport(reload(copy), data));
        // Moving one item must not add or remove any drawing command.
        ASSERT_EQ(moved.size(), printed.size());
        int changed = 0;
        for (int i = 0; i < printed.size(); ++i) {
            if (moved[i] == printed[i])
                continue;
            ++changed;
            // Same command but for its position.
            QStringList a = printed[i].split(QLatin1Char('|'));
            QStringList b = moved[i].split(QLatin1Char('|'));
            const QStringList ra = a[2].split(QLatin1Char(','));
            const QStringList rb = b[2].split(QLatin1Char(','));
            // Only x and y may change, by exactly dx and dy; width and height match, and with
            // field 2 blanked every other field must be equal.
            EXPECT_DOUBLE_EQ(rb[0].toDouble() - ra[0].toDouble(), dx);
            EXPECT_DOUBLE_EQ(rb[1].toDouble() - ra[1].toDouble(), dy);
            EXPECT_EQ(rb[2], ra[2]);
            EXPECT_EQ(rb[3], ra[3]);
            a[2] = b[2] = QString();
            EXPECT_EQ(a, b);
        }
        // Once for every detail row printed (and every blank filler row).
        EXPECT_GE(changed, 4);
    }
}
