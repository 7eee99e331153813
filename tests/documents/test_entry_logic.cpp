// The entry page's logic without the window: lookups, the stock test, and
// the writes of a work line with its records.
#include "support/fixtures.h"

#include "data/connection.h"
#include "data/query.h"
#include "documents/lineentry.h"
#include "support/seed.h"

namespace {

// Seeds one goods name in two colours plus a second goods, stock rows for two of them, and three
// parties. One party is a supplier and one has a '%' in its name. The header and line texts make a
// valid outbound line of 10 at 12.
class EntryLogic : public ::testing::Test {
protected:
    void SetUp() override
    {
        // dj is the selling price, jhdj the purchase price and dgtcje the commission per unit.
        folder.exec("insert into x_spmcb (spmc, xhgg, dw, dj, jhdj, pyzjh, dgtcje) values "
                    "('全棉布', '红', '公斤', 12, 8, 'qmb', 0.5), ('全棉布', '蓝', '公斤', 13, 9, 'qmb', 0), "
                    "('涤纶', '白', '米', 6, 4, 'dl', 0)");
        folder.exec(
            "insert into x_jxcb (spmc, xhgg, dw, sl) values ('全棉布', '红', '公斤', 50), ('涤纶', '白', '米', 5)");
        folder.exec("insert into x_khmcb (khmc, pyzjh, bz) values ('张三布行', 'zsbh', '客户'), "
                    "('张五供应', 'zwgy', '供应商'), ('百分之%布行', 'bfzbh', '客户')");
        // The kind is left at its default, which the stock test treats as outbound;
        // StockTestAndChecksStopBeforeAnyWrite sets Inbound explicitly.
        header.drq = "2024-05-10";
        header.djh = "XS240510000001";
        header.khmc = "张三布行";
        line.spmc = "全棉布";
        line.xhgg = "红";
        line.sl = "10";
        line.dj = "12";
        line.je = "120";
    }
    int count(const QString &table) { return folder.scalar("select count(*) from " + table).toInt(); }

    ProgramFolder folder;
    DocumentHeader header;
    LineTexts line;
    EntryOptions options{true, true};
};

} // namespace

TEST_F(EntryLogic, Lookups)
{
    Query q(&DemoDM->democnn);
    // The third argument picks customers (true) or suppliers (false). Only one customer name
    // matches "张", because the other match is a supplier.
    FindParties(q, "张", true);
    EXPECT_EQ(q.recordCount(), 1);
    // The code is matched whatever the letter case.
    FindParties(q, "ZW", false);
    EXPECT_EQ(q.text("khmc"), "张五供应");
    // The '%' acts as a wildcard here, so both customer names with 布 match, not only the one that
    // contains a '%'.
    FindParties(q, "%布", true); // a typed "%" is a wildcard
    EXPECT_EQ(q.recordCount(), 2);
    // The lists come in the order of the Chinese names (百 bai before 张
    // zhang, 涤 di before 全 quan), not in the order of their code points.
    FindParties(q, "", true);
    EXPECT_EQ(q.text("khmc"), "百分之%布行");
    FindGoodsInStock(q, "%");
    EXPECT_EQ(q.text("spmc"), "涤纶");

    // Only goods with a stock row are found, so the blue colour, which has none, is left out.
    FindGoodsInStock(q, "%棉%");
    EXPECT_EQ(q.recordCount(), 1) << "goods without a stock row are not found";
    EXPECT_DOUBLE_EQ(q.number("sl"), 50);
    // FindGoodsOnFile ignores stock, so the code prefix finds both colours.
    FindGoodsOnFile(q, "qm");
    EXPECT_EQ(q.recordCount(), 2);

    FindGoodsInStock(q, "%红%");
    // Outbound takes the selling price and the commission per unit; inbound takes the purchase
    // price and no commission.
    const PickedGoods outbound = PickedGoodsOf(q, DocumentKind::Outbound);
    EXPECT_EQ(outbound.dj, "12");
    EXPECT_EQ(outbound.dgtcje, "0.5");
    const PickedGoods inbound = PickedGoodsOf(q, DocumentKind::Inbound);
    EXPECT_EQ(inbound.dj, "8");
    EXPECT_EQ(inbound.dgtcje, "0");

    EXPECT_DOUBLE_EQ(StockWeight("全棉布", "红"), 50);
    // A missing stock row weighs 0.
    EXPECT_DOUBLE_EQ(StockWeight("全棉布", "蓝"), 0);
    EXPECT_DOUBLE_EQ(RememberedPrice("张三布行", "全棉布", "红", DocumentKind::Outbound), 0);
}

TEST_F(EntryLogic, AddWorkLineWritesLinePartyAndPrice)
{
    line.sccj = "华纺";
    const qint64 iid = AddWorkLine(header, line, options);
    Query q(&DemoDM->democnn);
    q.add("select * from x_djmxlsb");
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.integer("iid"), iid);
    EXPECT_DOUBLE_EQ(q.number("jhdj"), 8);
    EXPECT_DOUBLE_EQ(q.number("ts"), 0) << "an empty number counts as 0";
    // The remembered price is the line's price of 12, filed under '销售单'.
    EXPECT_EQ(folder.scalar("select xsdj from x_khdjb where bz = '销售单'"), "12");
    EXPECT_EQ(count("x_sccjb"), 1);
    // There are still three parties: the header's party already existed and gained no second row.
    EXPECT_EQ(count("x_khmcb"), 3);

    // The totals sum the work table: weight 10 and amount 120. Deleting the line brings the amount
    // to 0.
    const WorkTotals totals = ReadWorkTotals();
    EXPECT_DOUBLE_EQ(totals.weight, 10);
    EXPECT_DOUBLE_EQ(totals.amount, 120);
    DeleteWorkLine(iid);
    EXPECT_DOUBLE_EQ(ReadWorkTotals().amount, 0);
}

TEST_F(EntryLogic, StockTestAndChecksStopBeforeAnyWrite)
{
    // 50.5 is above the stock row of 50.
    line.sl = "50.5";
    try {
        AddWorkLine(header, line, options);
        FAIL() << "the stock test passed";
    } catch (const EntryNotice &notice) {
        EXPECT_EQ(notice.message(), "库存不足不能出库！");
    }
    header.kind = DocumentKind::Inbound;
    // An inbound line is not weighed against stock, so this one is written.
    EXPECT_NO_THROW(AddWorkLine(header, line, options));

    LineTexts noColour = line;
    noColour.xhgg.clear();
    // A missing colour raises EntryNotice and a price that does not convert raises ConvertError.
    // Neither writes, so the count stays at the one inbound line.
    EXPECT_THROW(AddWorkLine(header, noColour, options), EntryNotice);
    LineTexts badPrice = line;
    badPrice.dj = "1.2.3";
    EXPECT_THROW(AddWorkLine(header, badPrice, options), ConvertError);
    EXPECT_EQ(count("x_djmxlsb"), 1);
}

TEST_F(EntryLogic, UpdateWorkLineNeedsEveryNumber)
{
    const qint64 iid = AddWorkLine(header, line, options);
    LineTexts changed = line;
    changed.dj = "15";
    changed.je = "150";
    // Unlike adding, updating turns no empty text into 0, so every number is given.
    changed.zkl = changed.zkdj = changed.dgtcje = changed.tcje = changed.ts = "0";
    for (QString &zd : changed.zd)
        zd = "0";
    LineTexts emptyRolls = changed;
    emptyRolls.ts.clear();
    // The update with an empty ts throws before any write, and the price stays 12.
    EXPECT_THROW(UpdateWorkLine(iid, header, emptyRolls), ConvertError);
    EXPECT_EQ(folder.scalar("select dj from x_djmxlsb"), "12");

    header.khmc = "李四商行";
    // A changed header party is carried onto the line, name and code both.
    UpdateWorkLine(iid, header, changed);
    EXPECT_EQ(folder.scalar("select dj || '|' || je || '|' || khmc || '|' || khzjh from x_djmxlsb"),
              "15.0|150.0|李四商行|lssh");
}

// What the stock holds for a document: the stock row, with what the
// document's own saved lines took out put back as its re-save does; the
// weight asked is the goods' weight over every work line.
TEST_F(EntryLogic, StockTestWeighsTheGoodsOverTheWholeDocument)
{
    // The fields describe each case: the stock row, the document's saved line, whether a work line
    // is on the page, and whether the weight replaces that line.
    struct Case {
        const char *name;
        double stock; // the stock row of 全棉布 红
        const char *savedKind; // the kind of the document's saved line of 70.8 ("" none)
        const char *returned; // its header's sfth
        bool lineOnPage; // a work line of 70.8 (for a saved document, its loaded line)
        bool replaceIt; // the weight is that line's new weight, else a line added
        double weight;
        bool refused;
    };
    // Stock 120.5 with a page line of 70.8: adding 60 needs 130.8, which is refused, while 49.7
    // makes exactly 120.5 and passes.
    const Case cases[] = {
        {"a second line over the rest", 120.5, "", "否", true, false, 60, true},
        {"a second line taking the rest, decimals and all", 120.5, "", "否", true, false, 49.7, false},
        {"a changed line counts once", 120.5, "", "否", true, true, 120.5, false},
        {"a changed line beyond the stock", 120.5, "", "否", true, true, 120.6, true},
        {"a saved outbound document puts its weight back", 49.7, "出库单", "否", true, true, 120.5, false},
        {"...but no more than that", 49.7, "出库单", "否", true, true, 120.6, true},
        {"a returned document put its weight back already", 120.5, "出库单", "是", true, true, 120.6, true},
        {"a saved inbound document takes its weight out", 191.3, "入库单", "否", false, false, 120.6, true},
        {"...leaving the rest", 191.3, "入库单", "否", false, false, 120.5, false},
        {"no stock row holds nothing", -1, "", "否", false, false, 0.1, true},
        {"...and a weight of 0 passes", -1, "", "否", false, false, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The four tables are emptied on each pass so cases never see each other's rows.
        for (const char *table : {"x_jxcb", "x_djmxb", "x_djhzb", "x_djmxlsb"})
            folder.exec(QStringLiteral("delete from %1").arg(QLatin1String(table)));
        // A stock of -1 stands for no stock row at all.
        if (c.stock >= 0)
            seed::Add(seed::Stock{.spmc = "全棉布", .xhgg = "红", .sl = c.stock});
        seed::Line saved;
        saved.djh = header.djh;
        saved.spmc = "全棉布";
        saved.xhgg = "红";
        saved.sl = 70.8;
        // An empty savedKind skips both the saved line and its header.
        if (*c.savedKind) {
            saved.djlx = c.savedKind;
            saved.sfth = c.returned;
            seed::Add(saved);
            seed::Add(seed::Header{.djh = header.djh, .djlx = c.savedKind, .sfth = c.returned});
        }
        qint64 onPage = 0;
        if (c.lineOnPage) {
            // The same line is then seeded into the work table, as a loaded document would hold
            // it.
            saved.table = "x_djmxlsb";
            onPage = seed::Add(saved);
        }
        bool refused = false;
        try {
            // The last argument is the iid of the line whose weight is being replaced, or 0 when a
            // line is added.
            CheckGoodsStock(header.djh, "全棉布", "红", c.weight, c.replaceIt ? onPage : 0);
        } catch (const StockRefusal &refusal) {
            refused = true;
            EXPECT_EQ(refusal.message(), "库存不足不能出库！");
        }
        EXPECT_EQ(refused, c.refused);
    }
}
