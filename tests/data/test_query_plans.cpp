// The statements the entry page, the save, the numbers and the query pages
// run must find their rows through the schema's indexes: on a trader's database of ten
// years a full scan of the saved lines, headers, settlements or remembered
// prices turns a keystroke into seconds. The test runs the real logic on a
// small database step by step, records every statement each step runs
// exactly as it ran (with its values) and asks SQLite for each one's plan:
// no statement reads a large table whole, and the indexes a step needs serve
// its statements, whatever words the statements are written in.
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
#include "master/manufacturers.h"
#include "documents/documentstaging.h"
#include "documents/pagekeys.h"
#include "services/numbers.h"
#include "stock/stock.h"
#include "support/fixtures.h"

#include <QMap>
#include <functional>
#include <QRegularExpression>
#include <sqlite3.h>

namespace {

// The tables that grow with the years or with the master data.
const QStringList kLargeTables = {
    QStringLiteral("x_djmxb"), QStringLiteral("x_djhzb"), QStringLiteral("x_hkb"),
    QStringLiteral("x_jxcb"),  QStringLiteral("x_spmcb"), QStringLiteral("x_khmcb"),
    QStringLiteral("x_khdjb"), QStringLiteral("x_sphzb"), QStringLiteral("x_khhzb"),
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

// What a step of the program must find through the schema's indexes: the
// indexes (as its statements' plans name them) that must serve at least one
// of its statements, and the one large table it may read whole because its
// meaning requires it (empty: none).
struct Uses {
    QStringList indexes;
    QString mayScan;
};

// The plans of every statement a step ran: none reads a large table from
// end to end but the one the step may scan, and each expected index serves
// at least one of them.
void checkPlans(const QStringList &ran, const Uses &uses)
{
    ASSERT_FALSE(ran.isEmpty()) << "no statement ran";
    QMap<QString, QStringList> plans; // statement -> plan, each statement once
    for (const QString &sql : ran)
        if (!plans.contains(sql))
            plans.insert(sql, planOf(sql));
    QString shown; // every statement with its plan, for the messages
    for (auto it = plans.cbegin(); it != plans.cend(); ++it)
        shown += QStringLiteral("\n  %1\n    plan: %2").arg(it.key(), it.value().join(QStringLiteral(" | ")));

    for (auto it = plans.cbegin(); it != plans.cend(); ++it)
        for (const QString &table : scannedLargeTables(it.value()))
            EXPECT_EQ(table, uses.mayScan)
                << "full scan of " << table.toStdString() << " in: " << it.key().toStdString()
                << "\n  plan: " << it.value().join(QStringLiteral(" | ")).toStdString();

    for (const QString &index : uses.indexes) {
        bool used = false;
        for (const QStringList &plan : plans)
            used = used || plan.join(QLatin1Char(' ')).contains(index);
        EXPECT_TRUE(used) << index.toStdString() << " serves none of the statements:" << shown.toStdString();
    }
}

class QueryPlans : public ::testing::Test {
protected:
    ProgramFolder folder;
    QStringList statements;
    // The steps check their statements' plans (otherwise they only run, to
    // fill the database for the steps a test checks).
    bool checking = false;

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

    // Runs one step of the program and, when checking, the plans of the
    // statements it ran (checkPlans).
    void step(const char *what, const std::function<void()> &run, const Uses &uses = {})
    {
        statements.clear();
        run();
        if (checking) {
            SCOPED_TRACE(what);
            checkPlans(statements, uses);
        }
    }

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
        Query parties, goods, goodsOnFile, manufacturers;
        step("next inbound number", [] { NextInboundDocumentNo(); }, {{"ix_djmxb_djh"}});
        step("next settlement number", [] { NextSettlementNo(); }, {{"ix_hkb_zddh"}});
        QString number;
        step("next outbound number", [&] { number = NextOutboundDocumentNo(); }, {{"ix_djmxb_djh"}});
        step(
            "party lookup by name and by code",
            [&] {
            FindParties(parties, QStringLiteral("绍兴"), true);
            FindParties(parties, QStringLiteral("sx"), true);
            },
            {{"ix_khmcb_khmc", "ix_khmcb_pyzjh"}});
        // Any part of the name, code or colour ("%text%") no index can find:
        // the goods index in memory is made from one read of the goods table,
        // once per connection, and every later lookup reads no table whole.
        step("first goods lookup", [&] { FindGoodsInStock(goods, QStringLiteral("%府绸%")); },
             {{"x_spmcb USING INTEGER PRIMARY KEY", "ix_jxcb_goods"}, QStringLiteral("x_spmcb")});
        step("goods lookup", [&] { FindGoodsInStock(goods, QStringLiteral("%府绸%")); },
             {{"x_spmcb USING INTEGER PRIMARY KEY", "ix_jxcb_goods"}});
        step("goods on file by name, code or colour", [&] { FindGoodsOnFile(goodsOnFile, QStringLiteral("全棉")); },
             {{"ix_spmcb_xhgg"}});
        step("manufacturer lookup", [&] { FindManufacturers(manufacturers, QStringLiteral("柯桥")); });
        step(
            "remembered price",
            [] {
            RememberedPrice(QStringLiteral("绍兴恒丰布行"), QStringLiteral("全棉府绸0"), QStringLiteral("藏青"),
                            DocumentKind::Outbound);
            },
            {{"ix_khdjb_key"}});
        step("stock weight", [] { StockWeight(QStringLiteral("全棉府绸0"), QStringLiteral("藏青")); },
             {{"ix_jxcb_goods"}});
        step(
            "three lines added",
            [&] {
            for (int i = 0; i < 3; ++i)
                addLine(number, i);
            },
            {{"ix_spmcb_goods", "ix_khdjb_key", "ix_khmcb_khmc"}});
        step("work totals", [] { ReadWorkTotals(); });
        step("staff names", [] { StaffNameList(); });
        // The unit list of the line boxes lists every distinct unit.
        step("goods units", [] { GoodsUnits(); }, {{"COVERING INDEX ix_spmcb_dw"}, QStringLiteral("x_spmcb")});
        step("header on file", [&] { DocumentHasHeader(number); }, {{"ix_djhzb_djh"}});
        step("lines on file", [&] { DocumentHasSavedLines(number); }, {{"ix_djmxb_djh"}});
        // The first save writes a deposit and closes the sales months two
        // behind its own.
        step("first save", [&] { SaveDocument(saveInput(number)); },
             {{"ix_jxcb_goods", "ix_spmcb_goods", "ix_djmxb_djh", "ix_djhzb_djh", "ix_hkb_qkdh",
               "x_sphzb USING PRIMARY KEY (qj>? AND qj<?)"}});
        step("saved header", [&] { ReadSavedHeader(number); }, {{"ix_djhzb_djh"}});
        step("first settlement", [&] { FirstSettlementAmount(number); }, {{"ix_hkb_qkdh"}});
        // Again: the stock reversed, the lines replaced, the deposit updated.
        step("second save", [&] { SaveDocument(saveInput(number)); },
             {{"ix_jxcb_goods", "ix_djmxb_djh", "ix_djhzb_djh", "ix_hkb_qkdh", "ix_hkb_zddh"}});
        step("settlement sum", [&] { SettlementSum(number); }, {{"ix_hkb_qkdh"}});
        // The earlier balance and paid sums of the party from the index alone:
        // of the documents before a saved number, of all for a new one.
        step("print of the saved document", [&] { printFromThePage(number); },
             {{"COVERING INDEX ix_djhzb_khmc (khmc=? AND djh<?)"}});
        step("print of a new document", [&] { printFromThePage(QStringLiteral("XS240510000099")); },
             {{"COVERING INDEX ix_djhzb_khmc (khmc=?)"}});
    }

    // The preview of the document on the page: page keys, staging rows.
    void printFromThePage(const QString &number)
    {
        // The page-key numbering reads the entry page's work-line list.
        Query lines;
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
    checking = true;
    enterAndSaveADocument();
}

TEST_F(QueryPlans, AccountsAndAnalysisStatementsFindTheirRowsByIndex)
{
    enterAndSaveADocument();
    checking = true;
    Query list, sums;
    step(
        "owed sums",
        [&] {
        for (AccountSide side : {AccountSide::Receivable, AccountSide::Payable}) {
            OpenOwedSums(list, side, QString());
            OpenOwedSums(list, side, QStringLiteral("sx"));
        }
        },
        {{"COVERING INDEX ix_djhzb_owed"}});
    step(
        "settlements of a party",
        [&] {
        OpenSettlements(
            list, {AccountSide::Receivable, QStringLiteral("绍兴"), QStringLiteral("2024-05-01"), QString(), false});
        },
        {{"ix_hkb_khmc"}});
    // A second day of sales, so that a range of part of the month reads
    // lines beside the month's summary rows.
    folder.exec(
        QStringLiteral("insert into x_djmxb (djh, drq, djlx, khmc, spmc, xhgg, dw, ywy, dj, jhdj, sl, je) values "
                       "('XS240520000001', '2024-05-20', '出库单', '绍兴恒丰布行', '全棉府绸1', '藏青', '公斤', "
                       "'王强', 30, 20, 1, 30)"));
    // The analyses and the profit: months and all time from the summaries
    // by their key (the lines they leave out by their months, then each by
    // its iid), the other days' lines by date, the days the lines span from
    // the ends of the date index.
    for (AnalysisGrouping g : {AnalysisGrouping::ByParty, AnalysisGrouping::ByGoods, AnalysisGrouping::BySalesperson}) {
        step("analysis of part of a month", [&] { OpenSalesAnalysis(list, g, QDate(2024, 5, 1), QDate(2024, 5, 15)); },
             {{"COVERING INDEX ix_djmxb_sales (djlx=? AND drq>? AND drq<?)"}});
        step("analysis of ten years", [&] { OpenSalesAnalysis(list, g, QDate(2015, 1, 1), QDate(2024, 5, 31)); },
             {{"USING PRIMARY KEY (qj=?)", "COVERING INDEX ix_djmxb_sales (djlx=?)"}});
    }
    step(
        "analysis summaries of goods and of parties",
        [&] {
        OpenSalesAnalysis(list, AnalysisGrouping::ByGoods, QDate(2015, 1, 1), QDate(2024, 5, 31));
        OpenSalesAnalysis(list, AnalysisGrouping::ByParty, QDate(2015, 1, 1), QDate(2024, 5, 31));
        },
        {{"x_sphzb USING PRIMARY KEY (qj=?)", "x_khhzb USING PRIMARY KEY (qj=?)", "x_hzmxb USING PRIMARY KEY (qj=?)",
          "x_djmxb USING INTEGER PRIMARY KEY (rowid=?)"}});
    // One party's profit from its lines alone.
    step(
        "profit of a party",
        [&] {
        OpenProfit(list, {QString(), QStringLiteral("绍兴恒丰布行"), QStringLiteral("2024-05-01"),
                          QStringLiteral("2024-05-31"), QString()});
        },
        {{"ix_djmxb_party (djlx=? AND khmc=?"}});
    step("profit of a salesperson", [&] {
        OpenProfit(list, {QString(), QString(), QString(), QString(), QStringLiteral("王强")});
    });
    step(
        "profit of goods from a day",
        [&] {
        OpenProfit(list, {QStringLiteral("qm"), QString(), QStringLiteral("2024-05-12"), QString(), QString()});
        },
        {{"COVERING INDEX ix_djmxb_sales (djlx=? AND drq>? AND drq<?)"}});
    step(
        "commission of a month",
        [&] {
        OpenCommission(list, sums, {QString(), QStringLiteral("2024-05-01"), QStringLiteral("2024-05-31")});
        },
        {{"COVERING INDEX ix_djhzb_sales"}});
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
    checking = true;
    Query list, sums;
    DetailQueryFilter detail;
    detail.from = QStringLiteral("2024-04-10");
    detail.to = QStringLiteral("2024-05-10");
    step(
        "detail list of a month, every kind and outbound",
        [&] {
        OpenDetailList(list, detail);
        ReadDetailTotals(sums, detail);
        DetailQueryFilter outbound = detail;
        outbound.kind = DetailQueryFilter::Kind::Outbound;
        OpenDetailList(list, outbound);
        ReadDetailTotals(sums, outbound);
        },
        {{"COVERING INDEX ix_djmxb_sums", "x_djmxb USING INTEGER PRIMARY KEY"}});
    StatementFilter statement;
    statement.from = detail.from;
    statement.to = detail.to;
    step(
        "statement lines of a month",
        [&] {
        OpenStatementLines(list, statement);
        ReadStatementTotals(statement);
        },
        {{"x_djmxb USING INTEGER PRIMARY KEY"}});
    StockFilter stock;
    stock.name = QStringLiteral("全棉");
    step("stock list by name", [&] { OpenStockList(list, stock); }, {{"ix_spmcb_goods"}});
}

} // namespace

namespace {

// The summary list (by range and by party), its sub-pages, and the
// settlements recorded, deleted and batched on it.
TEST_F(QueryPlans, SummaryAndSettlementStatementsFindTheirRowsByIndex)
{
    enterAndSaveADocument();
    checking = true;
    Query list, lines, settlements;
    SummaryFilter month;
    month.dateFrom = QStringLiteral("2024-04-10");
    month.dateTo = QStringLiteral("2024-05-10");
    // The ticks of the range are reset from the date index alone.
    step("summary of a month", [&] { RunSummaryQuery(list, month); },
         {{"COVERING INDEX ix_djhzb_drq", "(djlx=? AND drq>? AND drq<?)"}});
    SummaryFilter party = month;
    party.party = QStringLiteral("绍兴");
    party.dateFrom = QStringLiteral("2014-05-10");
    step("summary of a party over ten years", [&] { RunSummaryQuery(list, party); },
         {{"ix_djhzb_khmc", "ix_djhzb_khzjh"}});
    const QString number = list.text(QStringLiteral("djh"));
    step(
        "a document's lines and settlements",
        [&] {
        LoadDocumentLines(lines, number);
        LoadSettlements(settlements, number, QStringLiteral("应收款"));
        LoadSettlements(settlements, number, QString());
        },
        {{"ix_djmxb_djh", "ix_hkb_qkdh"}});
    SettlementInput in;
    in.zddh = NextSettlementNo();
    in.qkdh = number;
    in.khmc = QStringLiteral("绍兴恒丰布行");
    in.amount = QStringLiteral("10");
    in.date = QStringLiteral("2024-05-10");
    step("a settlement recorded", [&] { RecordSettlement(in); }, {{"ix_djhzb_djh"}});
    step("a settlement deleted", [&] { DeleteSettlement(in.zddh, number); }, {{"ix_hkb_zddh", "ix_djhzb_djh"}});
    step("documents settled in a batch", [&] { SettleDocuments({number}, true, QStringLiteral("001")); },
         {{"ix_djhzb_djh", "ix_hkb_qkdh"}});
}

} // namespace
