// The report engine: template files, page layout and the shipped templates.
#include "printing/reportengine.h"
#include "printing/reportrenderer.h"
#include "printing/reporttemplate.h"

#include "data/errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

ReportItem textItem(int x, int y, int w, int h, const QString &text)
{
    ReportItem item;
    item.type = ItemType::Text;
    item.x = x;
    item.y = y;
    item.width = w;
    item.height = h;
    item.text = text;
    return item;
}

ReportBand band(BandType type, int height, const QString &text)
{
    ReportBand b;
    b.type = type;
    b.height = height;
    b.items.push_back(textItem(0, 0, 900, height, text));
    return b;
}

// A 100 × 60 mm page with 5 mm margins: 500 units of content height, of
// which page header and footer take 90; a master header and seven detail
// rows fill the rest.
ReportTemplate smallTemplate()
{
    ReportTemplate t;
    t.name = QStringLiteral("测试");
    t.page = ReportPage{100, 60, 5, 5, 5, 5};
    t.linkColumn = QStringLiteral("key");
    t.bands.push_back(band(BandType::PageHeader, 50, QStringLiteral("页眉 [#page]/[#pages]")));
    t.bands.push_back(band(BandType::MasterHeader, 60, QStringLiteral("抬头 [title]")));
    t.bands.push_back(band(BandType::Detail, 50, QStringLiteral("行[#row] [name] [qty] [title]")));
    t.bands.push_back(band(BandType::MasterFooter, 50, QStringLiteral("合计 [sum(qty)] 全部 [total(qty)] [nosuch]")));
    t.bands.push_back(band(BandType::PageFooter, 40, QStringLiteral("第[#page]页 共[#pages]页")));
    t.bands[3].items.push_back([] {
        ReportItem line;
        line.type = ItemType::Line;
        line.width = 900;
        return line;
    }());
    return t;
}

ReportData smallData()
{
    ReportData d;
    d.masters.push_back({{"title", "甲"}, {"key", "k1"}, {"party", "A"}});
    d.masters.push_back({{"title", "乙"}, {"key", "K2"}, {"party", "B"}});
    for (int i = 1; i <= 9; ++i)
        d.details.push_back(
            {{"key", "k1"}, {"party", "B"}, {"name", QStringLiteral("货%1").arg(i)}, {"qty", QString::number(i)}});
    d.details.push_back({{"key", "k2"}, {"party", "A"}, {"name", "单"}, {"qty", "5"}});
    d.details.push_back({{"key", "k9"}, {"party", "C"}, {"name", "孤"}, {"qty", "100"}});
    return d;
}

QStringList textsOf(const PreparedPage &page)
{
    return page.plainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void expectInsidePage(const std::vector<PreparedPage> &pages)
{
    for (size_t p = 0; p < pages.size(); ++p)
        for (const DrawCommand &c : pages[p].commands) {
            const QRectF r = c.rect.normalized();
            EXPECT_TRUE(r.left() >= 0 && r.top() >= 0 && r.right() <= pages[p].width && r.bottom() <= pages[p].height)
                << "page " << p + 1 << ": " << c.text.toStdString();
        }
}

TEST(ReportLayout, MasterRowsRunOverPagesWithTheirHeaderRepeated)
{
    const std::vector<PreparedPage> pages = LayoutReport(smallTemplate(), smallData());
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(textsOf(pages[0]),
              QStringList({"页眉 1/3", "抬头 甲", "行1 货1 1 甲", "行2 货2 2 甲", "行3 货3 3 甲", "行4 货4 4 甲",
                           "行5 货5 5 甲", "行6 货6 6 甲", "行7 货7 7 甲", "第1页 共3页"}));
    // The first master row goes on under its header again, then its footer.
    EXPECT_EQ(textsOf(pages[1]),
              QStringList({"页眉 2/3", "抬头 甲", "行8 货8 8 甲", "行9 货9 9 甲", "合计 45 全部 150 ", "第2页 共3页"}));
    // Each master row starts a page; the link ignores letter case; a detail
    // row of no master row is not printed (but counts in the report total).
    EXPECT_EQ(textsOf(pages[2]),
              QStringList({"页眉 3/3", "抬头 乙", "行1 单 5 乙", "合计 5 全部 150 ", "第3页 共3页"}));
    for (const PreparedPage &page : pages) {
        EXPECT_EQ(page.width, 1000);
        EXPECT_EQ(page.height, 600);
    }
    expectInsidePage(pages);
    // Bands stack from the top margin; the page footer sits on the bottom margin.
    EXPECT_EQ(pages[0].commands.front().rect, QRectF(50, 50, 900, 50));
    EXPECT_EQ(pages[0].commands.back().rect, QRectF(50, 510, 900, 40));
}

TEST(ReportLayout, LinkColumnFillRowsAndFlowingMasters)
{
    ReportTemplate t = smallTemplate();
    t.masterNewPage = false;
    t.band(BandType::Detail)->fillRows = 3;
    // Linked by another column: master A gets the one detail row of party A.
    std::vector<PreparedPage> pages = LayoutReport(t, smallData(), {.link = QStringLiteral("party")});
    ASSERT_EQ(pages.size(), 3u);
    QStringList first = textsOf(pages[0]);
    EXPECT_EQ(first.mid(0, 3), QStringList({"页眉 1/3", "抬头 甲", "行1 单 5 甲"}));
    // Two blank rows keep the table at three rows: their fields are empty,
    // their literal text stays.
    EXPECT_EQ(first.mid(3, 2), QStringList({"行   ", "行   "}));
    // The next master row follows on the same page while it fits.
    EXPECT_TRUE(first.contains(QStringLiteral("抬头 乙")));
    expectInsidePage(pages);

    // No master rows: no pages.
    ReportData none;
    EXPECT_TRUE(LayoutReport(t, none).empty());
}

// Master rows of one group are one form: row numbers run on over them, and
// a list cut short in a cell follows the group's last row, its line named by
// the caller's columns. Without a group column each master row stands alone.
TEST(ReportLayout, GroupColumnRunsRowNumbersOnAndPlacesTheListsAfterTheGroup)
{
    ReportTemplate t = smallTemplate();
    t.masterNewPage = false;
    t.band(BandType::Detail)->items = {textItem(0, 0, 400, 50, QStringLiteral("行[#row] [name]")),
                                       textItem(400, 0, 60, 30, QStringLiteral("[list]"))};
    t.band(BandType::Detail)->items[1].wrap = true;
    ReportData d;
    d.masters.push_back({{"key", "p1"}, {"form", "A"}, {"title", "甲"}});
    d.masters.push_back({{"key", "p2"}, {"form", "A"}, {"title", "甲"}});
    d.masters.push_back({{"key", "p3"}, {"form", "B"}, {"title", "乙"}});
    QStringList items;
    for (int i = 0; i < 40; ++i)
        items << QString::number(20 + i);
    const QString longList = items.join(QLatin1Char(';')) + QLatin1Char(';');
    d.details.push_back({{"key", "p1"}, {"name", "货1"}, {"colour", "红"}});
    d.details.push_back({{"key", "p1"}, {"name", "货2"}, {"colour", "蓝"}});
    d.details.push_back({{"key", "p2"}, {"name", "货3"}, {"colour", "白"}, {"list", longList}});
    d.details.push_back({{"key", "p3"}, {"name", "货4"}, {"colour", "黑"}});
    auto texts = [](const std::vector<PreparedPage> &pages) {
        QStringList all;
        for (const PreparedPage &page : pages)
            all << textsOf(page);
        return all;
    };

    const QStringList grouped = texts(LayoutReport(
        t, d, {.group = QStringLiteral("form"), .lineName = {QStringLiteral("name"), QStringLiteral("colour")}}));
    for (const char *row : {"行1 货1", "行2 货2", "行3 货3", "行1 货4"})
        EXPECT_TRUE(grouped.contains(QString::fromUtf8(row))) << row;
    const qsizetype title = grouped.indexOf(QStringLiteral("明细重量（续）　单号：A"));
    ASSERT_GE(title, 0);
    EXPECT_EQ(grouped.value(title + 1), QStringLiteral("序号3　货3 白　明细重量（共40条）："));
    EXPECT_LT(grouped.indexOf(QStringLiteral("行3 货3")), title);
    EXPECT_GT(grouped.indexOf(QStringLiteral("抬头 乙")), title);

    const QStringList alone = texts(LayoutReport(t, d));
    for (const char *row : {"行1 货1", "行2 货2", "行1 货3", "行1 货4"})
        EXPECT_TRUE(alone.contains(QString::fromUtf8(row))) << row;
    const qsizetype plain = alone.indexOf(QStringLiteral("明细重量（续）"));
    ASSERT_GE(plain, 0);
    EXPECT_EQ(alone.value(plain + 1), QStringLiteral("序号1　　明细重量（共40条）："));
}

TEST(ReportTemplates, SaveAndLoadKeepEveryValue)
{
    ReportTemplate t = smallTemplate();
    ReportItem &item = t.bands[2].items[0];
    item.family = QStringLiteral("SimSun");
    item.size = 12.5;
    item.bold = true;
    item.align = HAlign::Right;
    item.valign = VAlign::Bottom;
    item.wrap = true;
    item.shrink = true;
    item.frame = QStringLiteral("LTRB");
    item.lineWidth = 5;
    item.padding = 10;
    ReportItem box;
    box.type = ItemType::Rect;
    box.x = 10;
    box.width = 100;
    box.height = 20;
    box.fill = QStringLiteral("#eeeeee");
    t.bands[1].items.push_back(box);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.rmf"));
    SaveTemplateFile(path, t);
    ReportTemplate loaded;
    QString error;
    ASSERT_TRUE(LoadTemplateFile(path, loaded, &error)) << error.toStdString();
    EXPECT_EQ(TemplateToJson(loaded), TemplateToJson(t));
    EXPECT_EQ(loaded.linkColumn, QStringLiteral("key"));
    EXPECT_EQ(loaded.bands[2].items[0].align, HAlign::Right);
    EXPECT_EQ(loaded.bands[1].items[1].fill, QStringLiteral("#eeeeee"));
}

TEST(ReportTemplates, FilesThatAreNoValidTemplateAreRefused)
{
    const QByteArray good = TemplateToJson(smallTemplate());
    auto edited = [&good](const QByteArray &from, const QByteArray &to) {
        QByteArray text = good;
        EXPECT_TRUE(text.contains(from)) << from.toStdString();
        return text.replace(from, to);
    };
    // Templates that cannot be laid out.
    auto broken = [](const std::function<void(ReportTemplate &)> &change) {
        ReportTemplate t = smallTemplate();
        change(t);
        return TemplateToJson(t);
    };
    const QByteArray cases[] = {
        "",
        "RMF\x01\x02 binary",
        "[1, 2]",
        edited("fabricdesk-report", "other-report"),
        edited("\"version\": 1", "\"version\": 2"),
        edited("\"pageHeader\"", "\"script\""),
        edited("\"bands\": [", "\"bands\": 7, \"x\": ["),
        broken([](ReportTemplate &t) { t.bands[0].type = BandType::Detail; }),
        broken([](ReportTemplate &t) { t.bands[0].items[0].height = 60; }),
        broken([](ReportTemplate &t) { t.bands[0].items[0].x = -1; }),
        broken([](ReportTemplate &t) { t.page.width = 50; }),
        broken([](ReportTemplate &t) { t.page.height = 20; }),
        broken([](ReportTemplate &t) { t.bands[2].height = 0; }),
        broken([](ReportTemplate &t) { t.linkColumn = QStringLiteral("key; drop table x"); }),
        broken([](ReportTemplate &t) { t.bands[0].items[0].frame = QStringLiteral("LX"); }),
    };
    ReportTemplate t;
    QString error;
    ASSERT_TRUE(ParseTemplate(good, t, &error)) << error.toStdString();
    for (const QByteArray &text : cases) {
        ReportTemplate out;
        error.clear();
        EXPECT_FALSE(ParseTemplate(text, out, &error)) << text.left(60).toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(ReportTemplates, LoadTemplateAddsTheExtensionAndKeepsTheTemplateOnFailure)
{
    QTemporaryDir dir;
    SaveTemplateFile(dir.filePath(QStringLiteral("good.rmf")), smallTemplate());
    QFile bad(dir.filePath(QStringLiteral("bad.rmf")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a template");
    bad.close();

    ReportEngine engine;
    EXPECT_TRUE(engine.Template().bands.empty()); // the empty report
    ASSERT_TRUE(engine.LoadTemplate(dir.filePath(QStringLiteral("good"))));
    EXPECT_EQ(engine.TemplatePath(), dir.filePath(QStringLiteral("good.rmf")));
    EXPECT_EQ(engine.Template().name, QStringLiteral("测试"));
    for (const char *name : {"missing", "missing.rmf", "bad"}) {
        EXPECT_FALSE(engine.LoadTemplate(dir.filePath(QLatin1String(name)))) << name;
        EXPECT_EQ(engine.TemplatePath(), dir.filePath(QStringLiteral("good.rmf")));
        EXPECT_EQ(engine.Template().bands.size(), 5u);
    }
}

} // namespace
