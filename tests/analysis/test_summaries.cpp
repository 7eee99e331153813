// The sales summaries stay equal to a recount of the lines after every kind
// of write the program makes, and after an older backup is restored.
#include "accounts/settlements.h"
#include "data/datamod.h"
#include "data/query.h"
#include "data/salessummary.h"
#include "data/supplied.h"
#include "documents/detailquery_seed.h"
#include "documents/savedlines.h"
#include "master/backuprestore.h"
#include "master/import.h"
#include "services/numbers.h"
#include "stock/stock.h"
#include "support/fixtures.h"
#include "support/summarycheck.h"

#include <QDir>
#include <functional>

namespace {

using savedseed::DocLine;

class SummaryUpkeep : public ::testing::Test {
protected:
    ProgramFolder folder;

    void SetUp() override { folder.loginAs(QStringLiteral("001"), QStringLiteral("所有|")); }

    // Saves the lines as the document through the program's save; goods
    // whose names differ only in letter case are one goods to the lines'
    // grouping and to the summaries.
    void save(const QString &number, const QString &date, const QString &party, const QString &salesperson,
              const QList<DocLine> &lines, bool outbound = true)
    {
        savedseed::saveDocument(number, outbound, lines, QStringLiteral("10"), party, date, salesperson);
    }
};

TEST_F(SummaryUpkeep, EveryWriteLeavesTheSummariesEqualToTheLines)
{
    const QString a = QStringLiteral("XS240430000001"), b = QStringLiteral("XS240501000001"),
                  c = QStringLiteral("XS240510000001"), in = QStringLiteral("RK240510000001");
    struct Step {
        const char *name;
        std::function<void()> write;
    };
    const Step steps[] =
        {
            {"a first save over a month's end",
             [&] {
        save(a, QStringLiteral("2024-04-30"), QStringLiteral("张三布行"), QStringLiteral("王强"),
             {{"全棉府绸", "红", 80.3, 19.99}, {"T恤布", "红", 10.25, 12}, {"t恤布", "红", 1, 12}});
        save(b, QStringLiteral("2024-05-01"), QStringLiteral("张三布行"), QStringLiteral("王强"),
             {{"全棉府绸", "红", -5, 20}, {"涤纶", "红", 3.333, 7.5}});
        save(c, QStringLiteral("2024-05-10"), QStringLiteral("李四纺织"), QString(), {{"涤纶", "红", 12, 7.5}});
             }},
            {"an inbound document",
             [&] {
        save(in, QStringLiteral("2024-05-10"), QStringLiteral("供应商"), QString(), {{"全棉府绸", "红", 500, 20.5}},
             false);
             }},
               {"a save again with other lines and another date",
                [&] {
        LoadSavedLinesIntoWork(b);
        save(b, QStringLiteral("2024-06-02"), QStringLiteral("张三布行"), QStringLiteral("陈静"),
             {{"T恤布", "红", 2, 13}});
                }},
        {"a reload into the work table", [&] { LoadSavedLinesIntoWork(a); }},
        {"a return", [&] { ReturnWholeDocument(a); }},
        {"a save of the returned document",
         [&] {
        save(a, QStringLiteral("2024-04-30"), QStringLiteral("张三布行"), QStringLiteral("王强"),
             {{"全棉府绸", "红", 8, 19.99}});
         }},
        {"a receipt and a batch settlement",
         [&] {
        SettlementInput r;
        r.zddh = NextSettlementNo();
        r.qkdh = c;
        r.khmc = QStringLiteral("李四纺织");
        r.amount = QStringLiteral("5");
        r.date = QStringLiteral("2024-05-10");
        RecordSettlement(r);
        SettleDocuments({a, b, c}, true, QStringLiteral("001"));
         }},
        {"opening stock and a goods import",
         [&] {
        OpeningStock s;
        s.name = QStringLiteral("涤纶");
        s.colour = QStringLiteral("红");
        s.quantity = 77;
        SaveOpeningStock(s);
        SheetRows sheet;
        sheet.rows = {{"名称", "颜色", "单位", "售价", "进价", "库存"}, {"涤纶", "红", "公斤", "8", "6", "40"}};
        ImportGoods(sheet);
         }},
        {"a whole document deleted", [&] { DeleteWholeDocument(c); }},
        {"lines changed in place by a statement",
         [&] {
        // A's line lies in April, a closed month: changed there, then moved
        // to June, an open one.
        folder.exec(QStringLiteral("update x_djmxb set je=je+1, tcje=0.5 where djh='%1'").arg(a));
        folder.exec(QStringLiteral("update x_djmxb set sl=sl+0.5, jhdj=3, drq='2024-06-03' where djh='%1'").arg(a));
        folder.exec(QStringLiteral("update x_djmxb set djlx='入库单' where djh='%1'").arg(b));
        folder.exec(QStringLiteral("update x_djmxb set djlx='出库单', khmc='李四纺织' where djh='%1'").arg(in));
         }},
        {"documents cleared", [&] { ClearDocuments(QDate(2024, 4, 1), QDate(2024, 5, 31)); }},
        };
    ExpectSummariesMatchLines(DemoDM->democnn, QStringLiteral("nothing"));
    for (const Step &step : steps) {
        step.write();
        ExpectSummariesMatchLines(DemoDM->democnn, QString::fromUtf8(step.name));
    }
    // A's line, moved to June, is what is left; the save in June closed
    // April, whose lines the clearing then took out of the closed rows.
    EXPECT_EQ(ClosedSalesMonth(DemoDM->democnn), QStringLiteral("2024-04"));
    EXPECT_EQ(folder.scalar(QStringLiteral("select sum(hs) from x_sphzb where qj='2024-06'")), QStringLiteral("1"));
    EXPECT_EQ(folder.scalar(QStringLiteral("select sum(hs) from x_sphzb where qj=''")), QStringLiteral("0"));
}

TEST_F(SummaryUpkeep, AnOlderBackupRestoredGetsItsSummariesBuilt)
{
    // A backup made before the program kept summaries, holding lines.
    const QString backup = folder.dir() + QStringLiteral("older/qvtDemo.mdb");
    QDir().mkpath(folder.dir() + QStringLiteral("older"));
    MakeSuppliedDatabase(backup, Global->DatabaseKey());
    {
        Connection older;
        older.open(backup, Global->DatabaseKey());
        DropSalesSummaries(older);
        older.exec(QStringLiteral(
            "insert into x_djmxb (djh, drq, djlx, khmc, spmc, xhgg, dw, spzjh, ywy, dj, jhdj, sl, je, "
            "tcje) values ('XS230105000001', '2023-01-05', '出库单', '王五布庄', 'T恤布', '白', '米', "
            "'txb', '王强', 12.5, 9, 40.4, 505, 2), ('XS230105000001', '2023-01-05', '出库单', "
            "'王五布庄', 't恤布', '白', '米', 'txb', '王强', 12.5, 9, 1, 12.5, 0), ('RK230106000001', "
            "'2023-01-06', '入库单', '供应商', 'T恤布', '白', '米', 'txb', '', 9, 0, 100, 900, 0), ('XS000000000001', "
            "null, '出库单', '王五布庄', 'T恤布', '白', '米', 'txb', '王强', 12.5, 9, 3, 37.5, 0)"));
    }
    // The live file has summaries of its own, which the restore replaces.
    save(QStringLiteral("XS240510000001"), QStringLiteral("2024-05-10"), QStringLiteral("张三布行"), QString(),
         {{"涤纶", "红", 12, 7.5}});
    const RestoreOutcome outcome = RestoreDatabase(backup, folder.dir() + QStringLiteral("safety"));
    ASSERT_EQ(outcome.result, RestoreResult::Restored) << outcome.detail.toStdString();
    EXPECT_EQ(SalesSummaryStamp(DemoDM->democnn), kSalesSummaryVersion);
    ExpectSummariesMatchLines(DemoDM->democnn, QStringLiteral("the restore"));
    EXPECT_EQ(folder.scalar(QStringLiteral("select sum(hs) from x_sphzb where qj='2023-01'")), QStringLiteral("2"));
    // Months are closed two behind the newest: the closed rows hold the line
    // without a date.
    EXPECT_EQ(ClosedSalesMonth(DemoDM->democnn), QStringLiteral("2022-11"));
    EXPECT_EQ(folder.scalar(QStringLiteral("select sum(hs) from x_sphzb where qj=''")), QStringLiteral("1"));
    EXPECT_EQ(folder.scalar(QStringLiteral("select count(*) from x_sphzb where qj='2024-05'")), QStringLiteral("0"));
}

} // namespace
