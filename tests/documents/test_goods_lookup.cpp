// The goods lookup of the entry page and of the goods picker finds its
// goods through the goods index in memory: it must list exactly the rows the
// LIKE search over the goods table lists, in the same order, for every
// pattern an operator can type, and stay in step with every write to the
// goods.
#include "data/connection.h"
#include "data/datamod.h"
#include "data/errors.h"
#include "data/query.h"
#include "data/supplied.h"
#include "documents/lineentry.h"
#include "documents/savedocument.h"
#include "master/goods.h"
#include "master/import.h"
#include "save_seed.h"
#include "support/fixtures.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace saveseed;

namespace {

// Every row of a result, each cell as text.
QStringList rowsOf(const Query &q)
{
    // Each row becomes one string with its cells joined by "|", so the two searches compare equal
    // only when they have the same rows, columns, cell texts and row order.
    QStringList rows;
    for (int r = 0; r < q.recordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < q.fieldCount(); ++c)
            cells << q.textAt(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The search as it was: three LIKE patterns on every goods row.
QStringList likeSearch(const QString &pattern)
{
    // The reference search joins goods to stock on name and colour, so goods with no stock row
    // never appear and goods with two stock rows appear once per row, sorted by name and then
    // colour under the GBK collation.
    Query q(&DemoDM->democnn);
    q.add(QStringLiteral(
        "select x_spmcb.dgtcje,  x_spmcb.jx,x_spmcb.pyzjh,x_spmcb.spmc,x_spmcb.xhgg,x_spmcb.dw,x_spmcb.dj,x_jxcb.sl,"
        "x_spmcb.jhdj,x_jxcb.zd1,x_jxcb.zd2,x_jxcb.zd3,x_jxcb.zd4,x_jxcb.zd5,x_jxcb.zd6,x_jxcb.zd7,x_jxcb.zd8 "
        " from x_spmcb,x_jxcb where x_spmcb.spmc=x_jxcb.spmc and  x_spmcb.xhgg=x_jxcb.xhgg and  (x_spmcb.spmc like "
        ":spmc or x_spmcb.pyzjh like :pyzjh or x_spmcb.xhgg like :xhgg) "
        " order by x_spmcb.spmc collate GBK ,x_spmcb.xhgg collate GBK "));
    // The one pattern is bound to all three parameters, so a row is listed when its name, its
    // pyzjh code or its colour matches.
    q.setParam(QStringLiteral("spmc"), pattern);
    q.setParam(QStringLiteral("pyzjh"), pattern);
    q.setParam(QStringLiteral("xhgg"), pattern);
    q.open();
    return rowsOf(q);
}

QStringList lookup(const QString &pattern)
{
    // The index-backed search fills a Query the same way the reference does, so rowsOf reads both
    // through the same column and row accessors.
    Query found;
    FindGoodsInStock(found, pattern);
    return rowsOf(found);
}

void goodsWithStock(const QString &spmc, const QString &xhgg, const QVariant &pyzjh, int stockRows = 1)
{
    run(QStringLiteral("insert into x_spmcb (spmc, xhgg, dw, dj, jhdj, pyzjh, jx, dgtcje) "
                       "values (:spmc, :xhgg, '米', 10, 8, :pyzjh, '', 0)"),
        {{"spmc", spmc}, {"xhgg", xhgg}, {"pyzjh", pyzjh}});
    // Every stock row its own quantity, so the order of rows tied on name
    // and colour shows.
    static int quantity = 100;
    // The counter is static, so it keeps rising across calls and across both tests: the first
    // stock row made in a process gets 101, and the two rows of 双库存布 get consecutive values.
    for (int i = 0; i < stockRows; ++i)
        addStock(spmc, xhgg, QStringLiteral("米"), ++quantity, 800);
}

// Goods whose texts try the matching: letters in either case, "%" and "_"
// in the texts themselves, names differing only in letter case, letters
// beyond ASCII, an empty and a missing text, goods without a stock row and
// goods with two.
void seedGoods()
{
    goodsWithStock(QStringLiteral("全棉平纹"), QStringLiteral("大红"), QStringLiteral("qmpw"));
    goodsWithStock(QStringLiteral("全棉斜纹"), QStringLiteral("Red"), QStringLiteral("QMXW"));
    goodsWithStock(QStringLiteral("涤棉50%混纺"), QStringLiteral("藏青"), QStringLiteral("dm50%hf"));
    goodsWithStock(QStringLiteral("A_B布"), QStringLiteral("red"), QStringLiteral("a_bb"));
    goodsWithStock(QStringLiteral("abc"), QStringLiteral("红"), QStringLiteral("abc"));
    goodsWithStock(QStringLiteral("ABC"), QStringLiteral("红"), QStringLiteral("ABC"));
    goodsWithStock(QStringLiteral("双库存布"), QStringLiteral("灰"), QStringLiteral("skcb"), 2);
    goodsWithStock(QStringLiteral("Éclair"), QString(), QVariant());
    goodsWithStock(QStringLiteral("ß布"), QStringLiteral("é色"), QString());
    goodsWithStock(QString(), QStringLiteral("空名"), QString());
    // This row is inserted with no stock row, so both searches must leave it out, and the %无库存%
    // pattern must give an empty list on both sides.
    run(QStringLiteral("insert into x_spmcb (spmc, xhgg, pyzjh) values ('无库存布', '白', 'wkcb')"));
}

// The patterns cover match-all forms, the empty pattern, "_" wildcards, "%" both as a wildcard and
// as a literal character in a text, letter case, letters beyond ASCII, a quote, and anchored
// prefixes and suffixes.
const char *const kPatterns[] = {
    "%",        "%%",   "",      "%_%",   "_",    "%a_b%",  "%A%B%", "%50%",   "%50%%",   "%\\%",
    "qm%",      "QM%",  "%棉%",  "%RED%", "%é%",  "%É%",    "%ß%",   "%纹",    "全棉%纹", "%'%",
    "%无库存%", "%灰%", "%abc%", "ab%",   "%红%", "%空名%", "a_b%",  "%%棉%%", "%_红",    "%lair%",
};

} // namespace

TEST(GoodsIndexLookup, ListsWhatTheLikeSearchListsInItsOrder)
{
    ProgramFolder folder;
    seedGoods();
    for (const char *p : kPatterns) {
        const QString pattern = QString::fromUtf8(p);
        // Each failure message names its pattern, so one mismatch does not hide which of the
        // thirty patterns failed.
        EXPECT_EQ(lookup(pattern), likeSearch(pattern)) << p;
    }
    // The fixed counts keep the comparison honest, because two empty lists would also pass it; %棉%
    // matches 全棉平纹, 全棉斜纹 and 涤棉50%混纺, one stock row each.
    EXPECT_EQ(lookup(QStringLiteral("%棉%")).size(), 3);
    EXPECT_EQ(lookup(QStringLiteral("%abc%")).size(), 4); // each of the two joins both stock rows
}

TEST(GoodsIndexLookup, KeepsInStepWithEveryWriteToTheGoods)
{
    ProgramFolder folder;
    seedGoods();
    ASSERT_FALSE(lookup(QStringLiteral("%")).isEmpty()); // the index is built here

    // Each write is followed by the patterns that should feel its effect, and each pattern is
    // checked against the LIKE search again.
    struct Write {
        const char *what;
        std::function<void()> write;
        QStringList patterns;
    };
    const std::vector<Write> writes =
        {
            {"added in the goods group",
             [] {
        // A second save under the same name and colour changes the unit and price, so the lookup
        // must show the new values rather than a stale or doubled row.
        SaveGoods({QStringLiteral("新品缎纹"), QStringLiteral("Navy"), QStringLiteral("米"), QStringLiteral("20"),
                   QStringLiteral("15"), QStringLiteral("0")});
             },
             {QStringLiteral("%缎纹%"), QStringLiteral("%navy%"), QStringLiteral("xpdw%")}},
            {"saved again under its key",
             [] {
        SaveGoods({QStringLiteral("新品缎纹"), QStringLiteral("Navy"), QStringLiteral("码"), QStringLiteral("21"),
                   QStringLiteral("15"), QStringLiteral("0")});
             },
             {QStringLiteral("%缎纹%")}},
                             {"repriced",
                              [] {
        // The iid is read back here because this step relies on the goods added by the first
        // write.
        Query q(&DemoDM->democnn);
        q.add(QStringLiteral("select iid from x_spmcb where spmc='新品缎纹'"));
        q.open();
        UpdateGoodsPrices(q.integer(QStringLiteral("iid")), QStringLiteral("23.5"), QStringLiteral("16"),
                          QStringLiteral("0.5"));
                              },
                              {QStringLiteral("%缎纹%")}},
        {"deleted",
         [] {
        Query q(&DemoDM->democnn);
        q.add(QStringLiteral("select iid from x_spmcb where spmc='全棉平纹'"));
        q.open();
        DeleteGoods(q.integer(QStringLiteral("iid")), QStringLiteral("全棉平纹"), QStringLiteral("大红"));
         },
         {QStringLiteral("%平纹%"), QStringLiteral("%棉%")}},
        {"ticked and deleted",
         [] {
        // Ticking through sfxz and then deleting the ticked goods is a separate path from deleting
        // a single row by its iid.
        run(QStringLiteral("update x_spmcb set sfxz=1 where spmc='全棉斜纹'"));
        Query list(&DemoDM->democnn);
        OpenAllGoods(list);
        DeleteTickedGoods(list);
         },
         {QStringLiteral("%斜纹%"), QStringLiteral("%red%")}},
        {"imported",
         [] {
        SheetRows sheet;
        sheet.rows = {{"名称", "颜色", "单位", "单价", "进价", "库存"},
                      {"进口天丝", "墨绿", "米", "30", "20", "5"},
                      {"双库存布", "灰", "米", "12", "9", "7"}};
        // The import adds new goods and also includes 双库存布, which already has two stock rows, so
        // the "%" pattern checks the whole list afterwards.
        ImportGoods(sheet);
         },
         {QStringLiteral("%天丝%"), QStringLiteral("%灰%"), QStringLiteral("%")}},
        {"made by the save of an inbound document",
         [] {
        Line a;
        a.spmc = QStringLiteral("亚麻布");
        a.xhgg = QStringLiteral("米白");
        a.dj = 9.5;
        a.sl = 10;
        a.je = 95;
        a.khmc = QStringLiteral("张氏供应");
        addWorkLine(a);
        SaveDocumentInput in;
        in.rights = {QStringLiteral("单据录入保存"), QString()};
        in.operatorCode = QStringLiteral("001");
        in.outbound = false;
        in.date = QStringLiteral("2024-05-10");
        in.number = QStringLiteral("RK240510000001");
        in.party = QStringLiteral("张氏供应");
        in.paidNow = QStringLiteral("0");
        SaveDocument(in);
         },
         {QStringLiteral("%亚麻%"), QStringLiteral("%米白%")}},
        {"written and rolled back",
         [] {
        // No commit is called before t leaves the lambda, and the checks that follow expect the
        // lookup to agree with the LIKE search over the rows as they then stand.
        Transaction t(DemoDM->democnn);
        run(QStringLiteral("update x_spmcb set spmc='回滚布' where spmc='abc'"));
        run(QStringLiteral("update x_jxcb set spmc='回滚布' where spmc='abc'"));
         },
         {QStringLiteral("%回滚%"), QStringLiteral("%abc%")}},
        {"written through another connection",
         [] {
        // These updates bypass DemoDM's connection, so the lookup has to reflect changes its own
        // connection never made.
        Connection other;
        other.open(DemoDM->democnn.path(), Global->DatabaseKey());
        other.exec(QStringLiteral("update x_spmcb set xhgg='旁改' where spmc='ß布'"));
        other.exec(QStringLiteral("update x_jxcb set xhgg='旁改' where spmc='ß布'"));
         },
         {QStringLiteral("%旁改%"), QStringLiteral("%é色%")}},
        {"another file put in place",
         [] {
        // The database file is deleted and rebuilt under the same path, so the index must not keep
        // serving goods from the removed file.
        const QString path = DemoDM->democnn.path();
        DemoDM->democnn.close();
        QFile::remove(path);
        MakeSuppliedDatabase(path, Global->DatabaseKey());
        DemoDM->Reconnect();
        goodsWithStock(QStringLiteral("换库新布"), QStringLiteral("橙"), QStringLiteral("hkxb"));
         },
         {QStringLiteral("%"), QStringLiteral("%新布%")}},
        };
    // The writes run in their listed order and build on one another, for example the reprice finds
    // goods the first write added, so reordering them changes what is tested.
    for (const Write &w : writes) {
        w.write();
        for (const QString &pattern : w.patterns)
            EXPECT_EQ(lookup(pattern), likeSearch(pattern)) << w.what << " " << pattern.toStdString();
    }
    // Exactly one row for %新布% shows that goods added after the reconnect reach the lookup.
    EXPECT_EQ(lookup(QStringLiteral("%新布%")).size(), 1);
}
