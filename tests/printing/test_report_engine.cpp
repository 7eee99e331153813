// The report engine: template files, page layout and the shipped templates.
#include "printing/reportengine.h"
#include "printing/reportrenderer.h"
#include "printing/reporttemplate.h"
#include "printing/textfit.h"

#include "data/datamod.h"
#include "data/errors.h"
#include "support/fixtures.h"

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
// the caller's columns and the title its column stands under, the form by
// the words the heads print before the group value. Without a group column
// each master row stands alone.
TEST(ReportLayout, GroupColumnRunsRowNumbersOnAndPlacesTheListsAfterTheGroup)
{
    ReportTemplate t = smallTemplate();
    t.masterNewPage = false;
    t.band(BandType::Detail)->items = {textItem(0, 0, 400, 50, QStringLiteral("行[#row] [name]")),
                                       textItem(400, 0, 60, 30, QStringLiteral("[list]"))};
    t.band(BandType::Detail)->items[1].wrap = true;
    for (ReportItem head : {textItem(370, 0, 120, 30, QStringLiteral("明细重量")),
                            textItem(600, 30, 300, 30, QStringLiteral("单号：[form]"))}) {
        head.shrink = true;
        t.band(BandType::MasterHeader)->items.push_back(head);
    }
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

namespace {

// Every piece of text measured one unit a character.
QStringList brokenAt(const QString &text, double width)
{
    return BreakLines(
        text, [](const QString &t) { return static_cast<double>(t.size()); }, width);
}

// A form of lines with a 20 mm goods cell and a 15 mm remark cell under
// their titles, rows 5 mm high that may grow to 15 mm, and the group value
// in the head after "单号：".
ReportTemplate growingTemplate()
{
    ReportTemplate t;
    t.page = ReportPage{100, 100, 5, 5, 5, 5};
    t.fontSize = 9;
    t.linkColumn = QStringLiteral("key");
    t.masterNewPage = false;
    ReportBand head;
    head.type = BandType::MasterHeader;
    head.height = 100;
    head.items = {textItem(0, 0, 900, 50, QStringLiteral("地址：[address]")), textItem(0, 50, 300, 50, "单号：[form]"),
                  textItem(300, 50, 200, 50, QStringLiteral("品名")),
                  textItem(500, 50, 150, 50, QStringLiteral("备注"))};
    ReportBand line;
    line.type = BandType::Detail;
    line.height = 50;
    line.maxHeight = 150;
    line.items = {textItem(0, 0, 300, 50, QStringLiteral("[#row]")),
                  textItem(300, 0, 200, 50, QStringLiteral("[name]")),
                  textItem(500, 0, 150, 50, QStringLiteral("[remark]"))};
    for (ReportItem &item : line.items) {
        item.wrap = true;
        item.shrink = true;
    }
    ReportItem rule;
    rule.type = ItemType::Line;
    rule.x = 650;
    rule.height = 50; // a vertical rule from the row's top to its bottom
    line.items.push_back(rule);
    t.bands = {head, line};
    return t;
}

const DrawCommand *commandWithText(const PreparedPage &page, const QString &text)
{
    for (const DrawCommand &c : page.commands)
        if (c.type == ItemType::Text && c.text == text)
            return &c;
    return nullptr;
}

} // namespace

// A text wraps only after a ";" or a blank or between Chinese characters,
// never inside a number or a character, never before a closing mark or
// after an opening one.
TEST(ReportText, LinesBreakOnlyBetweenItems)
{
    const struct {
        const char *text;
        double width;
        QStringList lines;
    } cases[] = {
        {"22.5;23;24.5;", 6, {"22.5;", "23;", "24.5;"}},
        {"送货前请先电话联系张经理", 5, {"送货前请先", "电话联系张", "经理"}},
        {"地址：杭州市（西湖）", 2, {"地", "址：", "杭州", "市", "（西", "湖）"}},
        {"ABC 1234567 DEF", 3, {"ABC", "1234567", "DEF"}},
        {"𠮷野家", 2, {"𠮷", "野家"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(brokenAt(QString::fromUtf8(c.text), c.width), c.lines) << c.text;
}

// A text too long for its cell is made smaller, its row grows where the
// band may grow, and what still cannot fit ends with "…" and follows the
// form whole, under the title of its column (a head's text under its own
// words); nothing is smaller than 6 pt, no number is cut.
TEST(ReportLayout, TextsThatDoNotFitShrinkWrapGrowOrFollowTheForm)
{
    const QString fits = QStringLiteral("纯棉布");
    const QString shrinks = QStringLiteral("全棉精梳府绸布");
    const QString grows = QStringLiteral("全棉精梳高支府绸面料加宽幅特供款");
    QString endless;
    for (int i = 1; i <= 40; ++i)
        endless += QStringLiteral("送货前请先电话联系张经理%1，").arg(i);
    const QString number = QStringLiteral("12345678901234567890");
    QString address;
    for (int i = 1; i <= 40; ++i)
        address += QStringLiteral("杭州市中山路%1号 ").arg(i);
    ReportData d;
    d.masters.push_back({{"key", "k"}, {"form", "A"}, {"address", address}});
    for (const QString &name : {fits, shrinks, grows, endless, number})
        d.details.push_back({{"key", "k"}, {"name", name}, {"remark", QString()}});
    const std::vector<PreparedPage> pages = LayoutReport(growingTemplate(), d, {.group = QStringLiteral("form")});
    ASSERT_FALSE(pages.empty());
    const PreparedPage &page = pages[0];

    // Rows from 10 mm below the top margin; the first two keep 5 mm, the
    // third grows and the rows after it move down.
    const DrawCommand *fitted = commandWithText(page, fits);
    const DrawCommand *smaller = commandWithText(page, shrinks);
    const DrawCommand *grown = commandWithText(page, grows);
    ASSERT_TRUE(fitted && smaller && grown);
    EXPECT_EQ(fitted->size, 9);
    EXPECT_EQ(fitted->rect, QRectF(350, 150, 200, 50));
    EXPECT_LT(smaller->size, 9);
    EXPECT_GE(smaller->size, 9 * 0.8);
    EXPECT_EQ(smaller->rect, QRectF(350, 200, 200, 50));
    EXPECT_EQ(grown->rect.top(), 250);
    EXPECT_GT(grown->rect.height(), 50);
    EXPECT_LE(grown->rect.height(), 150);
    const QRectF rule = std::find_if(page.commands.begin(), page.commands.end(), [&](const DrawCommand &c) {
                            return c.type == ItemType::Line && c.rect.top() == 250;
                        })->rect;
    EXPECT_EQ(rule.height(), grown->rect.height());
    EXPECT_EQ(commandWithText(page, QStringLiteral("4"))->rect.top(), grown->rect.bottom());

    // The endless remark and the number end with "…" in their cells, cut
    // between pieces, at 6 pt; the address in the head too.
    QStringList texts;
    for (const PreparedPage &p : pages)
        texts << p.plainText().split(QLatin1Char('\n'));
    for (const QString &whole : {endless, QStringLiteral("地址：") + address}) {
        const auto cell = std::find_if(texts.begin(), texts.end(), [&](const QString &t) {
            return t.endsWith(QStringLiteral("…")) && t.size() > 1 && whole.startsWith(t.chopped(1));
        });
        ASSERT_NE(cell, texts.end()) << whole.left(10).toStdString();
        // Never cut inside a number.
        EXPECT_FALSE(cell->at(cell->size() - 2).isDigit() && whole.at(cell->size() - 1).isDigit())
            << cell->toStdString();
    }
    // The number wider than its cell is not cut: the cell says "…".
    EXPECT_TRUE(texts.contains(QStringLiteral("…")));
    for (const PreparedPage &p : pages)
        for (const DrawCommand &c : p.commands)
            if (c.type == ItemType::Text && !c.text.isEmpty())
                EXPECT_GE(c.size, 6) << c.text.toStdString();

    // After the form: its title, each line's texts under their column's
    // title, the head's text under its own words, each whole once.
    const qsizetype title = texts.indexOf(QStringLiteral("品名（续）　单号：A"));
    ASSERT_GE(title, 0);
    const QString after = texts.mid(title).join(QString());
    EXPECT_TRUE(after.contains(QStringLiteral("序号4　　品名：")));
    EXPECT_TRUE(after.contains(QStringLiteral("序号5　　品名：") + number));
    EXPECT_EQ(after.count(endless), 1);
    // (The blanks a line ends at are not printed.)
    EXPECT_EQ(QString(after).remove(QLatin1Char(' ')).count(QString(address).remove(QLatin1Char(' '))), 1);
}

// With a group column each form begins a page of its own and numbers its
// pages on its own.
TEST(ReportLayout, PagesAreNumberedWithinTheirForm)
{
    ReportTemplate t = smallTemplate();
    t.masterNewPage = false;
    ReportData d;
    d.masters.push_back({{"title", "甲"}, {"key", "k1"}, {"form", "A"}});
    d.masters.push_back({{"title", "乙"}, {"key", "k2"}, {"form", "A"}});
    d.masters.push_back({{"title", "丙"}, {"key", "k3"}, {"form", "B"}});
    for (int i = 1; i <= 9; ++i)
        d.details.push_back({{"key", "k1"}, {"name", QStringLiteral("货%1").arg(i)}, {"qty", "1"}});
    d.details.push_back({{"key", "k2"}, {"name", "单"}, {"qty", "1"}});
    d.details.push_back({{"key", "k3"}, {"name", "另"}, {"qty", "1"}});
    QStringList footers;
    for (const PreparedPage &page : LayoutReport(t, d, {.group = QStringLiteral("form")}))
        footers << textsOf(page).last();
    EXPECT_EQ(footers, (QStringList{"第1页 共2页", "第2页 共2页", "第1页 共1页"}));
}

// The height a row may grow to is kept in the file; a template without it
// (as made before) loads with rows that keep their height, and a negative
// one is refused.
TEST(ReportTemplates, TheHeightARowMayGrowToIsKept)
{
    ReportTemplate t = growingTemplate();
    ReportTemplate loaded;
    ASSERT_TRUE(ParseTemplate(TemplateToJson(t), loaded));
    EXPECT_EQ(loaded.band(BandType::Detail)->maxHeight, 150);
    QByteArray json = TemplateToJson(t);
    ASSERT_TRUE(json.contains("\"maxHeight\": 150"));
    ASSERT_TRUE(ParseTemplate(QByteArray(json).replace("\"maxHeight\": 150,", ""), loaded));
    EXPECT_EQ(loaded.band(BandType::Detail)->maxHeight, 0);
    QString error;
    EXPECT_FALSE(ParseTemplate(QByteArray(json).replace("\"maxHeight\": 150", "\"maxHeight\": -1"), loaded, &error));
    EXPECT_EQ(TemplateProblemText(error), QStringLiteral("明细行可增高到的高度超出范围（0～2000毫米）。"));
}

// A text that names columns none of which holds a value in its row (NULL,
// read as a null text) is left out, words and frame; a column holding an
// empty text, a column the row does not have, or one field with a value
// keeps it. Blank rows keep their words as before.
TEST(ReportLayout, ATextWhoseColumnsHoldNoValueIsLeftOut)
{
    struct Case {
        const char *text;
        const char *printed; // nullptr: left out
    };
    const std::vector<Case> cases = {
        {"上期欠款：[owed]", nullptr},
        {"本次收款：[paid]　累计：[owed]", nullptr},
        {"[owed]", nullptr},
        {"备注：[remark]", "备注："},
        {"本次收款：[paid]　备注：[remark]", "本次收款：　备注："},
        {"客户：[party]　欠款：[owed]", "客户：甲　欠款："},
        {"其它：[nosuch]", "其它："},
        {"第[#page]页[owed]", "第1页"},
        {"合计[sum(qty)][owed]", "合计3"},
        {"已收", "已收"},
    };
    ReportTemplate t = growingTemplate();
    ReportBand &head = *t.band(BandType::MasterHeader);
    head.height = 40 * static_cast<int>(cases.size());
    head.items.clear();
    for (size_t i = 0; i < cases.size(); ++i) {
        head.items.push_back(textItem(0, 40 * static_cast<int>(i), 900, 40, QString::fromUtf8(cases[i].text)));
        head.items.back().frame = QStringLiteral("LTRB");
    }
    ReportBand &line = *t.band(BandType::Detail);
    line.fillRows = 3;
    line.items = {textItem(0, 0, 400, 50, QStringLiteral("行[#row]")),
                  textItem(400, 0, 500, 50, QStringLiteral("重：[weights]"))};
    ReportData d;
    d.masters.push_back({{"key", "k"}, {"party", "甲"}, {"paid", QString()}, {"owed", QString()}, {"remark", ""}});
    d.details.push_back({{"key", "k"}, {"qty", "1"}, {"weights", QString()}});
    d.details.push_back({{"key", "k"}, {"qty", "2"}, {"weights", "22.5;"}});
    const std::vector<PreparedPage> pages = LayoutReport(t, d);
    ASSERT_EQ(pages.size(), 1u);

    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].text);
        const QRectF box(50, 50 + 40 * static_cast<double>(i), 900, 40);
        const auto at = std::find_if(pages[0].commands.begin(), pages[0].commands.end(),
                                     [&](const DrawCommand &c) { return c.rect == box; });
        if (!cases[i].printed) {
            EXPECT_EQ(at, pages[0].commands.end());
            continue;
        }
        ASSERT_NE(at, pages[0].commands.end());
        EXPECT_EQ(at->text, QString::fromUtf8(cases[i].printed));
        EXPECT_EQ(at->frame, QStringLiteral("LTRB"));
    }
    // The first line has no weights; the blank row after the second keeps
    // its words.
    EXPECT_EQ(textsOf(pages[0]).mid(cases.size() - 3), QStringList({"行1", "行2", "重：22.5;", "行", "重："}));
}

// The staging tables read a column that holds no value as a null text,
// and one holding an empty text as an empty text that is not null.
TEST(ReportData, StagingRowsKeepNoValueApartFromAnEmptyText)
{
    ProgramFolder folder;
    folder.exec(QStringLiteral("insert into tb_khb (khmc, zdjh, ylk, zbz, zps) values ('甲', 'A_1', null, '', 3)"));
    folder.exec(QStringLiteral("insert into tb_mxb (zdjh, spmc, bz) values ('A_1', '纯棉布', '')"));
    const ReportData data = ReadStagingTables(DemoDM->democnn);
    ASSERT_EQ(data.masters.size(), 1u);
    ASSERT_EQ(data.details.size(), 1u);
    const ReportRow &head = data.masters[0];
    EXPECT_EQ(head.value("khmc"), QStringLiteral("甲"));
    EXPECT_EQ(head.value("zps"), QStringLiteral("3"));
    EXPECT_TRUE(head.value("ylk").isNull());
    EXPECT_TRUE(head.value("qcje").isNull()); // not written
    EXPECT_TRUE(head.contains("qcje"));
    EXPECT_TRUE(head.value("zbz").isEmpty());
    EXPECT_FALSE(head.value("zbz").isNull());
    EXPECT_FALSE(data.details[0].value("bz").isNull());
    EXPECT_TRUE(data.details[0].value("mx").isNull());
}

namespace {

// The growing template's rows, not growing, ruled and eight to a 100 ×
// 65 mm form that its head, the rows and its foot fill: the cells framed
// 0.2 mm, the table's sides 0.5 mm lines and a thin inner rule.
ReportTemplate ruledTemplate()
{
    ReportTemplate t = growingTemplate();
    t.page.height = 65;
    ReportBand &line = *t.band(BandType::Detail);
    line.maxHeight = 0;
    line.fillRows = 8;
    line.items.pop_back();
    for (ReportItem &item : line.items) {
        item.frame = QStringLiteral("LTRB");
        item.padding = 10;
    }
    for (auto [x, width] : {std::pair{0, 5.0}, std::pair{650, 5.0}, std::pair{300, 1.0}}) {
        ReportItem rule;
        rule.type = ItemType::Line;
        rule.x = x;
        rule.height = 50;
        rule.lineWidth = width;
        line.items.push_back(rule);
    }
    ReportBand foot;
    foot.type = BandType::MasterFooter;
    foot.height = 50;
    foot.items = {textItem(0, 0, 650, 50, QStringLiteral("合计 [sum(qty)]"))};
    t.bands.push_back(foot);
    return t;
}

} // namespace

// The texts a short form cuts take the place of its last page's blank rows:
// one box across the rows, framed as they are (the table's sides, not its
// inner rules), holding the continuation's title and texts; the other
// blank rows follow and the table keeps its length. What does not fit
// follows the form as before, from the first text that does not.
TEST(ReportLayout, TheTextsCutShortFillTheBlankRowsWhereTheyFit)
{
    const QString remark = QStringLiteral("周五上午十点前送到仓库二号门，送货前请先电话联系张经理");
    QString endless;
    for (int i = 1; i <= 30; ++i)
        endless += QStringLiteral("送货前请先电话联系张经理%1，").arg(i);
    struct Case {
        const char *name;
        QStringList remarks; // of lines 1 and 2
        bool boxed; // the box holds the first remark
        bool after; // pages follow the form
    };
    const std::vector<Case> cases = {
        {"one remark", {remark, QStringLiteral("月底")}, true, false},
        {"the second too long", {remark, endless}, true, true},
        {"the first too long", {endless, remark}, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReportData d;
        d.masters.push_back({{"key", "k"}, {"form", "A"}});
        d.details.push_back({{"key", "k"}, {"name", "货1"}, {"qty", "1"}, {"remark", c.remarks[0]}});
        d.details.push_back({{"key", "k"}, {"name", "货2"}, {"qty", "2"}, {"remark", c.remarks[1]}});
        const std::vector<PreparedPage> pages =
            LayoutReport(ruledTemplate(), d, {.group = QStringLiteral("form"), .lineName = {QStringLiteral("name")}});
        ASSERT_EQ(pages.size() > 1, c.after);
        const PreparedPage &page = pages[0];
        // The table ends where eight rows end.
        EXPECT_EQ(commandWithText(page, QStringLiteral("合计 3"))->rect.top(), 150 + 8 * 50);
        const auto box = std::find_if(page.commands.begin(), page.commands.end(),
                                      [](const DrawCommand &cmd) { return cmd.type == ItemType::Rect; });
        int blanks = 0;
        for (const DrawCommand &cmd : page.commands)
            blanks += cmd.type == ItemType::Text && cmd.text.isEmpty() && cmd.rect.width() == 300;
        if (!c.boxed) {
            EXPECT_EQ(box, page.commands.end());
            EXPECT_EQ(blanks, 6);
            EXPECT_EQ(textsOf(pages[1]).first(), QStringLiteral("备注（续）　单号：A"));
            continue;
        }
        ASSERT_NE(box, page.commands.end());
        const int rows = static_cast<int>(box->rect.height()) / 50;
        EXPECT_EQ(box->rect, QRectF(50, 250, 650, rows * 50));
        EXPECT_EQ(box->lineWidth, 2);
        EXPECT_EQ(rows + blanks, 6);
        EXPECT_GE(blanks, 1);
        QList<double> sides;
        for (const DrawCommand &cmd : page.commands)
            if (cmd.type == ItemType::Line && cmd.rect.top() == 250) {
                EXPECT_EQ(cmd.rect.height(), rows * 50);
                EXPECT_EQ(cmd.lineWidth, 5);
                sides << cmd.rect.left();
            }
        EXPECT_EQ(sides, (QList<double>{50, 700}));
        QStringList inside;
        for (const DrawCommand &cmd : page.commands)
            if (cmd.type == ItemType::Text && !cmd.text.isEmpty() && box->rect.contains(cmd.rect))
                inside << cmd.text;
        EXPECT_EQ(inside.mid(0, 2), (QStringList{"备注（续）　单号：A", "序号1　货1　备注："}));
        EXPECT_EQ(inside.mid(2).join(QString()), remark);
        if (c.after) {
            const QStringList next = textsOf(pages[1]);
            EXPECT_EQ(next.mid(0, 2), (QStringList{"备注（续）　单号：A", "序号2　货2　备注："}));
            EXPECT_EQ(next.join(QString()).count(remark), 0);
        }
    }
}
