// Printing a document from the entry page: the page keys of the work lines
// and the refill of the two print staging tables, whose header rows carry
// the party's earlier balance and paid amount (sums over its saved
// documents). Measured for the party with the most documents, whose sums
// read the most rows.
#include "data/datamod.h"
#include "data/query.h"
#include "data/textforms.h"
#include "documents/lineentry.h"
#include "documents/savedocument.h"
#include "documents/documentstaging.h"
#include "documents/pagekeys.h"
#include "services/clock.h"
#include "services/numbers.h"
#include "support/barestmt.h"
#include "support/benchdb.h"
#include "support/figures.h"
#include "support/workdoc.h"

namespace bench {

namespace {

// Times the print preparation for one saved 50-line document of the party with the most '出库单'
// documents. In each iteration the program variant reopens the work lines, numbers their pages and
// fills the staging tables, while the bare variant does the same writes in one transaction.
// savedDocument saves the document but leaves it in the work table, so both variants read those
// work lines, and each benchmark empties the work table when done. A second pair times only the
// fill's two sums for that party, using a number that sorts after every saved one.
const QString kStaging = QStringLiteral("staging_fill");
const QString kSums = QStringLiteral("earlier_sums");

// The two sums of a saved document, as the fill runs them.
const char *const kBalanceSql = "select sum(wfkje) as expr1001 from x_djhzb where djh< ?1 and khmc= ?2 ";
const char *const kPaidSql = "select sum(yfkje) as expr1001 from x_djhzb where djh< ?1 and   khmc= ?2 ";

// The customer with the most saved documents.
PartyRow biggestCustomer(qint64 *documents)
{
    // Counts documents of djlx '出库单' per khmc and keeps the largest; on a tie, limit 1 keeps
    // whichever row the sort puts first.
    Query q(&DemoDM->democnn);
    q.add(QStringLiteral("select khmc, count(*) as n from x_djhzb where djlx = '出库单' group by khmc "
                         "order by n desc limit 1"));
    q.open();
    const QString name = q.text(QStringLiteral("khmc"));
    *documents = q.integer(QStringLiteral("n"));
    Query p(&DemoDM->democnn);
    // Then reads that party's row from x_khmcb to fill the PartyRow fields in their order.
    p.add(QStringLiteral("select khmc, khdh, khdz, pyzjh from x_khmcb where khmc = :khmc"));
    p.setParam(QStringLiteral("khmc"), name);
    p.open();
    return {p.text(QStringLiteral("khmc")), p.text(QStringLiteral("khdh")), p.text(QStringLiteral("khdz")),
            p.text(QStringLiteral("pyzjh"))};
}

// A saved 50-line document of the biggest customer, still in the work
// table as the page holds it after a reload.
struct SavedDocument {
    DocumentCase d;
    QString number;
    // The party's count of '出库单' documents, reported as the docs counter.
    qint64 partyDocuments = 0;
};

// Builds the case for the biggest customer, takes the next number, stages and saves the document,
// and leaves the work table filled.
SavedDocument savedDocument()
{
    SavedDocument s;
    s.d = MakeDocumentCase(77, biggestCustomer(&s.partyDocuments));
    s.number = NextOutboundDocumentNo();
    FillWorkTable(s.d, s.number);
    SaveDocument(SaveInputFor(s.d, s.number));
    return s;
}

EntryPageBoxes boxesFor(const DocumentCase &d, const QString &number)
{
    // The totals come from the work table, so the work lines must be filled before this call.
    const WorkTotals totals = ReadWorkTotals();
    EntryPageBoxes b;
    b.date = DateToText(Today());
    b.number = number;
    b.party = d.party.khmc;
    b.phone = d.party.khdh;
    b.address = d.party.khdz;
    b.handler = QStringLiteral("张敏");
    b.salesperson = QStringLiteral("王强");
    b.paidNow = QStringLiteral("100");
    b.outbound = true;
    b.totalWeight = FormatGeneral(totals.weight);
    b.totalAmount = FormatGeneral(totals.amount);
    return b;
}

// The entry page's work-line list, which the page-key numbering reads.
void openWorkLines(Query &q)
{
    // Closing and clearing before each reopen makes every call run the query afresh instead of
    // reusing an open result.
    q.close();
    q.clear();
    q.add(QStringLiteral("select * from x_djmxlsb order by iid "));
    q.open();
}

} // namespace

void RegisterStagingBenchmarks(const QString &size)
{
    AddFigure(
        TimeFigure(kStaging, QStringLiteral("print staging of a 50-line document"), 0, 0,
                   QStringLiteral("NumberWorkLinePages + FillDocumentStaging, saved document of the customer with the "
                                  "most documents")));
    AddFigure(TimeFigure(
        kSums, QStringLiteral("earlier balance and paid sums (fill)"), 0, 0,
        QStringLiteral("the fill's two sums over x_djhzb for that customer, statement texts copied from the fill "
                       "(docs = its documents)")));

    Register(
        kStaging, size, false,
        [size](benchmark::State &state) {
        UseDatabase(size);
        // Setup outside the loop: the saved document and its boxes are built once and reused by
        // every iteration.
        const SavedDocument s = savedDocument();
        // The boxes take today's date and the work totals read at setup.
        const EntryPageBoxes boxes = boxesFor(s.d, s.number);
        Query lines;
        for (auto _ : state) {
            openWorkLines(lines);
            NumberWorkLinePages(lines);
            FillDocumentStaging(boxes);
        }
        state.counters["docs"] = static_cast<double>(s.partyDocuments);
        // One more run, outside the timed loop, counted for the stmts counter.
        state.counters["stmts"] = CountStatements([&] {
            openWorkLines(lines);
            NumberWorkLinePages(lines);
            FillDocumentStaging(boxes);
        });
        EmptyWorkTable();
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
    // The rows of the fill with bare statements in one transaction: the
    // keys of the lines, the two sums, the staging lines and header rows.
    Register(
        kStaging, size, true,
        [size](benchmark::State &state) {
        UseDatabase(size);
        const SavedDocument s = savedDocument();
        sqlite3 *db = Handle();
        // Selects the columns the fill needs, in the order Row.text stores them after iid.
        BareStmt lines(db, "select iid, djh, khmc, khdh, khdz, drq, jsr, spmc, xhgg, dw, dj, sl, je, mx "
                           "from x_djmxlsb order by iid");
        BareStmt key(db, "update x_djmxlsb set zdjh= ?1 where iid= ?2 ");
        BareStmt balance(db, kBalanceSql), paid(db, kPaidSql);
        BareStmt line(db, "insert into tb_mxb(djh,khmc,khzjh,khdh,khdz,drq,jsr,spmc,spzjh,xhgg,dw,dj,sl,je,jedx,ylk,"
                          "ywy,sccj,jx,ph,zl,yxrq,bz,zdjh,zkdj,sgdh,zd1,zd2,zd3,zd4,zd5,zd6,zd7,zd8,zd9,zd10,ts,mx) "
                          "values(?1,?2,'',?3,?4,?5,?6,?7,'',?8,?9,?10,?11,?12,'','','王强','','','','','','',?13,"
                          "?10,'','25.5','24.5','26','','','','','','','','3',?14)");
        BareStmt header(db, "insert into tb_khb(khmc,khdh,khdz,gsmc,jsr,drq,djh,gsdh,gsdz,ylk,ywy,zjedx,zdjh,zje,zsl,"
                            "sgdh,qcje,bcje,ljje,ljhkje,yhzh,jlz,zbz,zps) values(?1,?2,?3,'销售单',?4,?5,?6,'','',"
                            "'100.00','王强','',?7,'0','0','',?8,'0','0','0','','','',150)");
        // Encoded once; every iteration binds the same number and party.
        const QByteArray number = s.number.toUtf8(), party = s.d.party.khmc.toUtf8();
        for (auto _ : state) {
            // The whole fill runs in one transaction per iteration, so its writes are committed
            // once.
            BareExec(db, "BEGIN IMMEDIATE");
            struct Row {
                qint64 iid;
                QByteArray text[13];
            };
            std::vector<Row> rows;
            // Reads all work lines first, as iid plus the 13 text columns 1 to 13, before any
            // writes.
            for (bool more = lines.first(); more; more = lines.nextRow()) {
                Row r;
                r.iid = lines.columnInteger(0);
                for (int c = 1; c < 14; ++c)
                    r.text[c - 1] = lines.columnText(c);
                rows.push_back(r);
            }
            // Reset so that the next iteration's first() starts the scan again.
            lines.reset();
            std::vector<QByteArray> keys;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const QByteArray k = number + '_' + QByteArray::number(static_cast<int>(i / 10 + 1));
                key.text(1, k).integer(2, rows[i].iid).run();
                // The lines come in iid order, so equal keys are adjacent; comparing with the last
                // key keeps each key once.
                if (keys.empty() || keys.back() != k)
                    keys.push_back(k);
            }
            // ?1 takes the document's own number, so only documents numbered below it count.
            balance.text(1, number).text(2, party);
            balance.first();
            // Each sum is read from the first row, and the statement is reset before reuse.
            const double p = balance.columnNumber(0);
            balance.reset();
            paid.text(1, number).text(2, party);
            paid.first();
            const double y = paid.columnNumber(0);
            paid.reset();
            // Both staging tables are emptied before the refill, inside the transaction.
            BareExec(db, "delete from tb_khb ");
            BareExec(db, "delete from tb_mxb ");
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const Row &r = rows[i];
                for (int c = 0; c < 12; ++c)
                    line.text(c + 1, r.text[c]);
                // Columns djh to je go to ?1..?12; the key is recomputed from i as above, and mx
                // goes to ?14.
                line.text(13, number + '_' + QByteArray::number(static_cast<int>(i / 10 + 1))).text(14, r.text[12]);
                line.run();
            }
            for (const QByteArray &k : keys) {
                // One header row per key, all taken from the first line's party fields, with p + y
                // in ?8; 5 keys give 5 header rows that differ only in zdjh.
                header.text(1, party).text(2, rows[0].text[2]).text(3, rows[0].text[3]).text(4, rows[0].text[5]);
                header.text(5, rows[0].text[4]).text(6, number).text(7, k).number(8, p + y).run();
            }
            BareExec(db, "COMMIT");
        }
        // The saved document's work lines stay until the loop ends and are removed here.
        EmptyWorkTable();
        })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);

    Register(kSums, size, false, [size](benchmark::State &state) {
        UseDatabase(size);
        qint64 documents = 0;
        const PartyRow party = biggestCustomer(&documents);
        // After the last saved number: every document of the party counts.
        const QString number = QStringLiteral("XS991231000001");
        Query q;
        for (auto _ : state) {
            // The statement texts are rebuilt and reopened on each iteration, with :djh and :khmc
            // as named parameters in place of the positional ones in kBalanceSql and kPaidSql.
            for (const char *sql : {"select sum(wfkje) as expr1001 from x_djhzb where djh< :djh and khmc= :khmc ",
                                    "select sum(yfkje) as expr1001 from x_djhzb where djh< :djh and   khmc= :khmc "}) {
                q.close();
                q.clear();
                q.add(QLatin1String(sql));
                q.setParam(QStringLiteral("djh"), number);
                q.setParam(QStringLiteral("khmc"), party.khmc);
                q.open();
                benchmark::DoNotOptimize(q.number(QStringLiteral("expr1001")));
            }
        }
        // Reports the party's document count, the documents the sums range over.
        state.counters["docs"] = static_cast<double>(documents);
    })->Unit(benchmark::kMillisecond);
    Register(kSums, size, true, [size](benchmark::State &state) {
        UseDatabase(size);
        qint64 documents = 0;
        const QByteArray party = biggestCustomer(&documents).khmc.toUtf8();
        BareStmt balance(Handle(), kBalanceSql), paid(Handle(), kPaidSql);
        for (auto _ : state) {
            // Uses the same fixed number as the program variant, so both variants sum over all of
            // the party's documents.
            balance.text(1, "XS991231000001").text(2, party);
            benchmark::DoNotOptimize(balance.readAll());
            paid.text(1, "XS991231000001").text(2, party);
            benchmark::DoNotOptimize(paid.readAll());
        }
    })->Unit(benchmark::kMillisecond);
}

namespace {
const bool registered = AddBenchmarkGroup(50, RegisterStagingBenchmarks);
} // namespace

} // namespace bench
