// The statements the entry page, the save, the numbers and the query pages
// run must find their rows through the schema's indexes: on a trader's database of ten
// years a full scan of the saved lines, headers, settlements or remembered
// prices turns a keystroke into seconds. The test runs the real logic on a
// small database, records every statement exactly as it ran (with its
// values) and asks SQLite for each one's plan, so that neither a missing
// index nor a statement that cannot use one goes unnoticed.
#include "accounts/receivables.h"
#include "analysis/commission.h"
#include "analysis/profit.h"
#include "accounts/statements.h"
#include "analysis/salesanalysis.h"
#include "data/datamod.h"
#include "data/query.h"
#include "data/salessummary.h"
#include "accounts/settlements.h"
#include "accounts/summary.h"
#include "documents/detailquery.h"
#include "documents/lineentry.h"
#include "documents/postings.h"
#include "documents/savedocument.h"
#include "documents/documentstaging.h"
#include "documents/pagekeys.h"
#include "services/numbers.h"
#include "stock/stock.h"
#include "support/fixtures.h"

#include <QMap>
#include <QRegularExpression>
#include <sqlite3.h>

namespace
{

// The tables that grow with the years or with the master data.
const QStringList kLargeTables = {
    QStringLiteral("x_djmxb"), QStringLiteral("x_djhzb"), QStringLiteral("x_hkb"),   QStringLiteral("x_jxcb"),
    QStringLiteral("x_spmcb"), QStringLiteral("x_khmcb"), QStringLiteral("x_khdjb"), QStringLiteral("x_sphzb"),
    QStringLiteral("x_khhzb"),
};

// Scans that the statement's meaning requires, with the reason.
struct AllowedScan {
    const char *statementPart;
    const char *table;
    const char *reason;
};
const AllowedScan kAllowedScans[] = {
    // The goods lookup matches any part of the name, code or colour
    // ("%text%"), which no index can find: the goods index in memory is
    // made from one read of the goods table, once per connection.
    {"select iid, spmc, pyzjh, xhgg from x_spmcb", "x_spmcb", "the goods index, read once"},
    // The unit list of the line boxes lists every distinct unit.
    {"distinct dw from x_spmcb", "x_spmcb", "distinct over all goods"},
};

// Every data statement run on the connection, as run (values inlined).
int recordStatement(unsigned type, void *context, void *statement, void *text)
{
    if (type != SQLITE_TRACE_STMT)
        return 0;
    const char *unexpanded = static_cast<const char *>(text);
    if (unexpanded && unexpanded[0] == '-' && unexpanded[1] == '-')
        return 0; // a trigger's statement
    char *expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement));
    if (!expanded)
        return 0;
    const QString sql = QString::fromUtf8(expanded).trimmed();
    sqlite3_free(expanded);
    static const QRegularExpression dml(QStringLiteral("^(select|insert|update|delete)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (dml.match(sql).hasMatch())
        static_cast<QStringList *>(context)->append(sql);
    return 0;
}

// The plan's lines for a statement.
QStringList planOf(const QString &sql)
{
    sqlite3 *db = DemoDM->democnn.handle();
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = QByteArray("explain query plan ") + sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot explain: " << sql.toStdString() << ": " << sqlite3_errmsg(db);
        return {};
    }
    QStringList lines;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        lines << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 3)));
    sqlite3_finalize(stmt);
    return lines;
}

// The large tables a plan reads from end to end (a scan in the order of an
// index is still a scan).
QStringList scannedLargeTables(const QStringList &plan)
{
    static const QRegularExpression scan(QStringLiteral("^SCAN TABLE (\\w+)"));
    QStringList tables;
    for (const QString &line : plan) {
        const auto m = scan.match(line);
        if (m.hasMatch() && kLargeTables.contains(m.captured(1), Qt::CaseInsensitive))
            tables << m.captured(1).toLower();
    }
    return tables;
}

bool scanAllowed(const QString &sql, const QString &table)
{
    for (const AllowedScan &a : kAllowedScans)
        if (sql.contains(QString::fromLatin1(a.statementPart), Qt::CaseInsensitive) && table == QLatin1String(a.table))
            return true;
    return false;
}

// A statement part and the index its plan must use.
struct Expected {
    const char *statementPart;
    const char *index;
};

// Every recorded statement finds its rows without scanning a large table,
// and each expected statement ran and uses its index.
void checkPlans(const QStringList &statements, std::initializer_list<Expected> expected)
{
    ASSERT_FALSE(statements.isEmpty());
    QMap<QString, QStringList> plans; // statement -> plan, each statement once
    for (const QString &sql : statements)
        if (!plans.contains(sql))
            plans.insert(sql, planOf(sql));

    for (auto it = plans.cbegin(); it != plans.cend(); ++it)
        for (const QString &table : scannedLargeTables(it.value()))
            EXPECT_TRUE(scanAllowed(it.key(), table))
                << "full scan of " << table.toStdString() << " in: " << it.key().toStdString()
                << "\n  plan: " << it.value().join(QStringLiteral(" | ")).toStdString();

    for (const Expected &e : expected) {
        bool found = false;
        for (auto it = plans.cbegin(); it != plans.cend(); ++it) {
            if (!it.key().contains(QString::fromUtf8(e.statementPart), Qt::CaseInsensitive))
                continue;
            found = true;
            EXPECT_TRUE(it.value().join(QLatin1Char(' ')).contains(QString::fromLatin1(e.index)))
                << it.key().toStdString() << "\n  does not use " << e.index
                << "; plan: " << it.value().join(QStringLiteral(" | ")).toStdString();
        }
        EXPECT_TRUE(found) << "no statement ran that contains: " << e.statementPart;
    }
}

class QueryPlans : public ::testing::Test
{
protected:
    ProgramFolder folder;
    QStringList statements;

    void SetUp() override
    {
        folder.loginAs(QStringLiteral("001"), QStringLiteral("所有|"));
        for (int i = 0; i < 3; ++i) {
            const QString goods = QStringLiteral("全棉府绸%1").arg(i);
            folder.exec(QStringLiteral("insert into x_spmcb (spmc, xhgg, dw, dj, jhdj, pyzjh, jx, dgtcje) values "
                                       "('%1', '藏青', '公斤', 30, 20, 'qmfc', '', 0.1)")
                            .arg(goods));
            folder.exec(QStringLiteral("insert into x_jxcb (spmc, xhgg, dw, jx, sl, je) values "
                                       "('%1', '藏青', '公斤', '', 1000, 20000)")
                            .arg(goods));
        }
        folder.exec(QStringLiteral("insert into x_khmcb (khmc, khdh, khdz, pyzjh, bz, ywy) values "
                                   "('绍兴恒丰布行', '13800000001', '绍兴', 'sxhfbh', '客户', '王强')"));
        sqlite3_trace_v2(DemoDM->democnn.handle(), SQLITE_TRACE_STMT, recordStatement, &statements);
    }
    void TearDown() override { sqlite3_trace_v2(DemoDM->democnn.handle(), 0, nullptr, nullptr); }

    DocumentHeader header(const QString &number) const
    {
        DocumentHeader h;
        h.drq = QStringLiteral("2024-05-10");
        h.djh = number;
        h.khmc = QStringLiteral("绍兴恒丰布行");
        h.khdh = QStringLiteral("13800000001");
        h.khdz = QStringLiteral("绍兴");
        h.jsr = QStringLiteral("张敏");
        h.ywy = QStringLiteral("王强");
        return h;
    }

    void addLine(const QString &number, int goods)
    {
        LineTexts l;
        l.spmc = QStringLiteral("全棉府绸%1").arg(goods);
        l.xhgg = QStringLiteral("藏青");
        l.dw = QStringLiteral("公斤");
        l.dj = QStringLiteral("30");
        l.sl = QStringLiteral("50.5");
        l.je = QStringLiteral("1515");
        l.sccj = QStringLiteral("柯桥华联织造厂");
        l.mx = QStringLiteral("25;25.5;");
        l.ts = QStringLiteral("2");
        l.zd[0] = QStringLiteral("25");
        l.zd[1] = QStringLiteral("25.5");
        AddWorkLine(header(number), l, EntryOptions{true, true});
    }

    SaveDocumentInput saveInput(const QString &number) const
    {
        SaveDocumentInput in;
        in.rights = QStringList{QStringLiteral("所有")};
        in.operatorCode = QStringLiteral("001");
        in.date = QStringLiteral("2024-05-10");
        in.number = number;
        in.party = QStringLiteral("绍兴恒丰布行");
        in.phone = QStringLiteral("13800000001");
        in.address = QStringLiteral("绍兴");
        in.paidNow = QStringLiteral("100");
        return in;
    }

    // What the entry page runs while a document is entered and saved twice.
    void enterAndSaveADocument()
    {
        NextInboundDocumentNo();
        NextSettlementNo();
        const QString number = NextOutboundDocumentNo();
        FindParties(DemoDM->qdckh, QStringLiteral("绍兴"), true);
        FindParties(DemoDM->qdckh, QStringLiteral("sx"), true);
        FindGoodsInStock(DemoDM->qdcsp, QStringLiteral("%府绸%"));
        FindGoodsOnFile(DemoDM->qsp, QStringLiteral("全棉"));
        FindManufacturers(DemoDM->qdccj, QStringLiteral("柯桥"));
        RememberedPrice(QStringLiteral("绍兴恒丰布行"), QStringLiteral("全棉府绸0"), QStringLiteral("藏青"),
                        DocumentKind::Outbound);
        StockWeight(QStringLiteral("全棉府绸0"), QStringLiteral("藏青"));
        for (int i = 0; i < 3; ++i)
            addLine(number, i);
        ReadWorkTotals();
        StaffNameList();
        GoodsUnits();
        DocumentHasHeader(number);
        DocumentHasSavedLines(number);
        SaveDocument(saveInput(number)); // first save, with a deposit
        ReadSavedHeader(number);
        FirstSettlementAmount(number);
        SaveDocument(saveInput(number)); // again: reversal, replace, deposit update
        SettlementSum(number);
        printFromThePage(number);                           // a saved number: the party's earlier documents
        printFromThePage(QStringLiteral("XS240510000099")); // a new one: all of them
    }

    // The preview of the document on the page: page keys, staging rows.
    void printFromThePage(const QString &number)
    {
        Query &lines = DemoDM->qsplsb;
        lines.close();
        lines.clear();
        lines.add(QStringLiteral("select * from x_djmxlsb order by iid "));
        lines.open();
        NumberWorkLinePages(lines);
        EntryPageBoxes boxes;
        boxes.number = number;
        boxes.party = QStringLiteral("绍兴恒丰布行");
        boxes.paidNow = QStringLiteral("0");
        boxes.totalAmount = QStringLiteral("4545");
        boxes.totalWeight = QStringLiteral("151.5");
        FillDocumentStaging(boxes);
    }
};

TEST_F(QueryPlans, EntryAndSaveStatementsFindTheirRowsByIndex)
{
    enterAndSaveADocument();

    // The statements on the large tables that an index must serve, and the
    // index each one uses.
    checkPlans(statements, {
        {"select max(djh) as expr1000 from x_djmxb where djh like 'XS", "ix_djmxb_djh"},
        {"select max(djh) as expr1000 from x_djmxb where djh like 'RK", "ix_djmxb_djh"},
        {"select max(zddh) as expr1000 from x_hkb where zddh like", "ix_hkb_zddh"},
        {"from x_khmcb where (khmc like", "ix_khmcb_khmc"},
        {"from x_khmcb where (khmc like", "ix_khmcb_pyzjh"},
        {"goods_matching(", "x_spmcb USING INTEGER PRIMARY KEY"},
        {"goods_matching(", "ix_jxcb_goods"},
        {"select xsdj from x_khdjb where khmc=", "ix_khdjb_key"},
        {"delete from x_khdjb where khmc=", "ix_khdjb_key"},
        {"select sl from x_jxcb where spmc=", "ix_jxcb_goods"},
        {"update x_jxcb set zd1=zd1+", "ix_jxcb_goods"},
        {"select * from x_spmcb where spmc=", "ix_spmcb_goods"},
        {"from x_khmcb where khmc=", "ix_khmcb_khmc"},
        {"delete from x_djmxb where djh=", "ix_djmxb_djh"},
        {"select * from x_djmxb where djh=", "ix_djmxb_djh"},
        {"delete from x_djhzb where djh=", "ix_djhzb_djh"},
        {"update x_djhzb set yfkje=", "ix_djhzb_djh"},
        {"from x_hkb where qkdh=", "ix_hkb_qkdh"},
        {"update x_hkb set hkje=", "ix_hkb_zddh"},
        {"select * from x_spmcb where spmc like", "ix_spmcb_xhgg"},
        {"distinct dw from x_spmcb", "COVERING INDEX ix_spmcb_dw"},
        {"select sum(wfkje) as expr1001 from x_djhzb where djh<", "COVERING INDEX ix_djhzb_khmc"},
        {"select sum(yfkje) as expr1001 from x_djhzb where djh<", "COVERING INDEX ix_djhzb_khmc"},
        {"select sum(wfkje) as expr1001 from x_djhzb where khmc=", "COVERING INDEX ix_djhzb_khmc"},
        {"select sum(yfkje) as expr1001 from x_djhzb where  khmc=", "COVERING INDEX ix_djhzb_khmc"},
        {"select 1 from x_djhzb where djh=", "ix_djhzb_djh"},
        // The save closes the sales months two behind its own.
        {"from x_sphzb where qj>", "USING PRIMARY KEY (qj>? AND qj<?)"},
    });
}

TEST_F(QueryPlans, AccountsAndAnalysisStatementsFindTheirRowsByIndex)
{
    enterAndSaveADocument();
    statements.clear();
    for (AccountSide side : {AccountSide::Receivable, AccountSide::Payable}) {
        OpenOwedSums(DemoDM->qzqk, DemoDM->qsum, side, QString());
        OpenOwedSums(DemoDM->qzqk, DemoDM->qsum, side, QStringLiteral("sx"));
    }
    OpenSettlements(DemoDM->qhkmx, DemoDM->qsum,
                    {AccountSide::Receivable, QStringLiteral("绍兴"), QStringLiteral("2024-05-01"), QString(), false});
    // A second day of sales, so that a range of part of the month reads
    // lines beside the month's summary rows.
    folder.exec(QStringLiteral("insert into x_djmxb (djh, drq, djlx, khmc, spmc, xhgg, dw, ywy, dj, jhdj, sl, je) values "
                               "('XS240520000001', '2024-05-20', '出库单', '绍兴恒丰布行', '全棉府绸1', '藏青', '公斤', "
                               "'王强', 30, 20, 1, 30)"));
    for (AnalysisGrouping g : {AnalysisGrouping::ByParty, AnalysisGrouping::ByGoods, AnalysisGrouping::BySalesperson}) {
        OpenSalesAnalysis(DemoDM->qfx, g, QDate(2024, 5, 1), QDate(2024, 5, 15));
        OpenSalesAnalysis(DemoDM->qfx, g, QDate(2015, 1, 1), QDate(2024, 5, 31));
    }
    OpenProfit(DemoDM->qllcx, {QString(), QStringLiteral("绍兴恒丰布行"), QStringLiteral("2024-05-01"),
                               QStringLiteral("2024-05-31"), QString()});
    OpenProfit(DemoDM->qllcx, {QString(), QString(), QString(), QString(), QStringLiteral("王强")});
    OpenProfit(DemoDM->qllcx, {QStringLiteral("qm"), QString(), QStringLiteral("2024-05-12"), QString(), QString()});
    OpenCommission(DemoDM->qtc, DemoDM->qsum, {QString(), QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31")});
    checkPlans(statements, {
        {"select khmc ,round(sum(wfkje), 2) as wfkje  from x_djhzb", "COVERING INDEX ix_djhzb_owed"},
        {"select round(sum(wfkje), 2) as wfkje  from x_djhzb", "COVERING INDEX ix_djhzb_owed"},
        {"select * from x_hkb where khmc like", "ix_hkb_khmc"},
        // The analyses and the profit: months and all time from the
        // summaries by their key, the other days' lines by date, the days
        // the lines span from the ends of the date index.
        {"from x_sphzb where qj in", "USING PRIMARY KEY (qj=?)"},
        {"from x_khhzb where qj in", "USING PRIMARY KEY (qj=?)"},
        {"from x_djmxb where djlx= '出库单' and drq>= '2024-05-10' and drq<= '2024-05-15'",
         "COVERING INDEX ix_djmxb_sales (djlx=? AND drq>? AND drq<?)"},
        {"like 'qm%'", "COVERING INDEX ix_djmxb_sales (djlx=? AND drq>? AND drq<?)"},
        {"select min(drq) from x_djmxb where djlx=", "COVERING INDEX ix_djmxb_sales (djlx=?)"},
        // One party's profit from its lines alone.
        {"khmc= '绍兴恒丰布行'", "ix_djmxb_party (djlx=? AND khmc=?"},
        {"from x_djhzb where ywy like", "COVERING INDEX ix_djhzb_sales"},
    });
}

// The triggers keep each summary row by its key: a saved line costs a few
// look-ups, never a scan.
TEST_F(QueryPlans, SummaryUpkeepFindsItsRowsByKey)
{
    // Adding and taking away, the month rows and the closed rows.
    const std::pair<int, bool> parts[] = {{1, false}, {1, true}, {-1, false}, {-1, true}};
    for (const auto &[sign, closed] : parts) {
        const QStringList statements = SummaryUpkeepStatements(
            [](const char *column) {
                const QString c = QString::fromLatin1(column);
                if (c == QLatin1String("drq"))
                    return QStringLiteral("'2024-05-10'");
                if (QStringList{"dj", "jhdj", "sl", "je", "tcje"}.contains(c))
                    return QStringLiteral("1.5");
                return QStringLiteral("'x'");
            },
            sign, closed);
        ASSERT_FALSE(statements.isEmpty());
        for (const QString &sql : statements) {
            const QStringList plan = planOf(sql);
            EXPECT_TRUE(scannedLargeTables(plan).isEmpty()) << sql.toStdString();
            if (sql.startsWith(QLatin1String("update")))
                EXPECT_TRUE(plan.join(QLatin1Char(' ')).contains(QLatin1String("USING PRIMARY KEY (qj=? AND")))
                    << sql.toStdString() << "\n  plan: " << plan.join(QStringLiteral(" | ")).toStdString();
        }
    }
}

// The lists of a month (detail query, statement lines) sort keys read from
// the index that carries their filter, and so do their totals; the stock
// list by name reads its goods by name, never by colour.
TEST_F(QueryPlans, ListsOfAMonthAndTheStockByNameFindTheirRowsByIndex)
{
    enterAndSaveADocument();
    statements.clear();
    DetailQueryFilter detail;
    detail.from = QStringLiteral("2024-04-10");
    detail.to = QStringLiteral("2024-05-10");
    OpenDetailList(DemoDM->qdjcx, detail);
    ReadDetailTotals(DemoDM->qsum, detail);
    detail.kind = DetailQueryFilter::Kind::Outbound;
    OpenDetailList(DemoDM->qdjcx, detail);
    ReadDetailTotals(DemoDM->qsum, detail);
    StatementFilter statement;
    statement.from = detail.from;
    statement.to = detail.to;
    OpenStatementLines(DemoDM->qdzcx, statement);
    ReadStatementTotals(statement);
    StockFilter stock;
    stock.name = QStringLiteral("全棉");
    OpenStockList(DemoDM->qtj, stock);
    checkPlans(statements, {
        {"select iid as k from x_djmxb", "COVERING INDEX ix_djmxb_sums"},
        {"select iid as k from x_djmxb", "x_djmxb USING INTEGER PRIMARY KEY"},
        {"round(sum(sl), 6) as expr1001,sum(je) as expr1002 from x_djmxb", "COVERING INDEX ix_djmxb_sums"},
        {"x_jxcb.xhgg=+x_spmcb.xhgg", "ix_spmcb_goods"},
    });
}

} // namespace

namespace
{

// The summary list (by range and by party), its sub-pages, and the
// settlements recorded, deleted and batched on it.
TEST_F(QueryPlans, SummaryAndSettlementStatementsFindTheirRowsByIndex)
{
    enterAndSaveADocument();
    statements.clear();
    SummaryFilter month;
    month.dateFrom = QStringLiteral("2024-04-10");
    month.dateTo = QStringLiteral("2024-05-10");
    RunSummaryQuery(DemoDM->qdjhz, month);
    SummaryFilter party = month;
    party.party = QStringLiteral("绍兴");
    party.dateFrom = QStringLiteral("2014-05-10");
    RunSummaryQuery(DemoDM->qdjhz, party);
    const QString number = DemoDM->qdjhz.text(QStringLiteral("djh"));
    LoadDocumentLines(DemoDM->qdjcx, number);
    LoadSettlements(DemoDM->qhkmxcx, number, QStringLiteral("应收款"));
    LoadSettlements(DemoDM->qhkmxcx, number, QString());
    SettlementInput in;
    in.zddh = NextSettlementNo();
    in.qkdh = number;
    in.khmc = QStringLiteral("绍兴恒丰布行");
    in.amount = QStringLiteral("10");
    in.date = QStringLiteral("2024-05-10");
    RecordSettlement(in);
    DeleteSettlement(in.zddh, number);
    SettleDocuments({number}, true, QStringLiteral("001"));

    QMap<QString, QStringList> plans;
    for (const QString &sql : statements)
        plans.insert(sql, planOf(sql));
    const QList<QPair<QString, QString>> expected = {
        {QStringLiteral("update x_djhzb set sfxz="), QStringLiteral("COVERING INDEX ix_djhzb_drq")},
        {QStringLiteral("khzjh like '%' ) \n and drq>="), QStringLiteral("(djlx=? AND drq>? AND drq<?)")},
        {QStringLiteral("khzjh like '绍兴%' ) \n and +drq>="), QStringLiteral("ix_djhzb_khmc")},
        {QStringLiteral("khzjh like '绍兴%' ) \n and +drq>="), QStringLiteral("ix_djhzb_khzjh")},
        {QStringLiteral("delete from x_hkb where zddh="), QStringLiteral("ix_hkb_zddh")},
        {QStringLiteral("from x_djhzb where djh="), QStringLiteral("ix_djhzb_djh")},
        {QStringLiteral("from x_hkb where qkdh="), QStringLiteral("ix_hkb_qkdh")},
    };
    for (const auto &e : expected) {
        int matched = 0;
        for (auto it = plans.cbegin(); it != plans.cend(); ++it) {
            if (it.key().contains(e.first, Qt::CaseInsensitive)) {
                ++matched;
                EXPECT_TRUE(it.value().join(QLatin1Char(' ')).contains(e.second))
                    << it.key().toStdString() << " | " << it.value().join(QStringLiteral(" | ")).toStdString();
            }
        }
        EXPECT_GT(matched, 0) << e.first.toStdString();
    }
    for (auto it = plans.cbegin(); it != plans.cend(); ++it)
        EXPECT_TRUE(scannedLargeTables(it.value()).isEmpty())
            << it.key().toStdString() << " | " << it.value().join(QStringLiteral(" | ")).toStdString();
}

} // namespace
