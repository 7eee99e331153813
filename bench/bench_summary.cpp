// The document summary and its settlements: the list of one month (the
// start-up range), the list of one party over all the books, recording and
// deleting a receipt, and the batch of 50 ticked documents. Each has its
// floor: the same statements with bare SQLite (the writes in one
// transaction).
#include "accounts/settlements.h"
#include "accounts/summary.h"
#include "data/connection.h"
#include "data/datamod.h"
#include "data/query.h"
#include "data/textforms.h"
#include "services/clock.h"
#include "support/barestmt.h"
#include "support/benchdb.h"
#include "support/figures.h"

#include <chrono>

namespace bench {

namespace {

// Times the document summary list and the settlement writes against bare SQLite floors that run
// the same statements. List runs reset the tick flags in the range, then read the list and its
// sums, either for the last thirty days over every party or over the whole books one customer at a
// time. Write runs use manual timing: documents are picked or made to owe more, and receipts set
// up, outside the measured span, which covers only the call under test and, in the floors, its
// transaction. Static offsets and counters keep picked documents and receipt numbers from
// repeating within one process.
const QString kMonth = QStringLiteral("summary_month");
const QString kParty = QStringLiteral("summary_party");
const QString kRecord = QStringLiteral("settlement_record");
const QString kDelete = QStringLiteral("settlement_delete");
const QString kBatch = QStringLiteral("settlement_batch50");

using Clock = std::chrono::steady_clock;
// Seconds elapsed since from, the unit SetIterationTime takes under manual timing.
double seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// The list query's three statements, as the page runs them for outbound
// documents of every balance state.
const char *const kTickReset = "update x_djhzb set sfxz= ?1 where drq>= ?2 and drq<= ?3 and sfxz<> ?1 ";
// kTickReset binds ?1 once and uses it twice, so only rows whose sfxz differs from it are
// rewritten; the list and kSum bind ?1 and ?2 to the same pattern, ?3 and ?4 to the range ends as
// text, and ?5 to the document type.
const char *const kList = "select * from x_djhzb where (khmc like ?1 or khzjh like ?2 ) \n and drq>= ?3 \n"
                          " and drq<= ?4 \n and djlx= ?5 \n order by djh ";
const char *const kSum = "select sum(zsl) as expr1001,round(sum(zje),2) as expr1002,round(sum(tcje),2) as expr1003 "
                         "from x_djhzb where (khmc like ?1 or khzjh like ?2 ) \n and drq>= ?3 \n and drq<= ?4 \n"
                         " and djlx= ?5 ";
// With a party: the range filters the party's documents.
const char *const kPartyList = "select * from x_djhzb where (khmc like ?1 or khzjh like ?2 ) \n and +drq>= ?3 \n"
                               " and +drq<= ?4 \n and djlx= ?5 \n order by djh ";
// The unary plus on drq keeps SQLite from using an index on drq for the range, so rows are found
// through the name condition and the dates only filter them.
const char *const kPartySum = "select sum(zsl) as expr1001,round(sum(zje),2) as expr1002,round(sum(tcje),2) as "
                              "expr1003 from x_djhzb where (khmc like ?1 or khzjh like ?2 ) \n and +drq>= ?3 \n"
                              " and +drq<= ?4 \n and djlx= ?5 ";

// The dates go in as text through DateToText, the same form the floors bind.
SummaryFilter filterFor(const QString &party, const QDate &from, const QDate &to)
{
    SummaryFilter f;
    f.party = party;
    f.dateFrom = DateToText(from);
    f.dateTo = DateToText(to);
    return f;
}

// Floor of a list run: each iteration resets the ticks, then reads the list and the sums; byParty
// selects the statements with the unary plus.
void listFloor(benchmark::State &state, const QString &size, const std::function<QString(qint64)> &party,
               const QDate &from, const QDate &to, bool byParty)
{
    UseDatabase(size);
    BareStmt reset(Handle(), kTickReset), list(Handle(), byParty ? kPartyList : kList),
        sum(Handle(), byParty ? kPartySum : kSum);
    const QByteArray f = DateToText(from).toUtf8(), t = DateToText(to).toUtf8();
    qint64 n = 0;
    for (auto _ : state) {
        // For the month run party returns an empty name, so the pattern is just "%" and matches
        // every party.
        const QByteArray pattern = party(n++).toUtf8() + '%';
        // Binding 0 clears every tick in the range before the list is read.
        reset.integer(1, 0).text(2, f).text(3, t).run();
        list.text(1, pattern).text(2, pattern).text(3, f).text(4, t).text(5, "出库单");
        benchmark::DoNotOptimize(list.readAll());
        sum.text(1, pattern).text(2, pattern).text(3, f).text(4, t).text(5, "出库单");
        benchmark::DoNotOptimize(sum.readAll());
    }
}

void listRuns(const QString &key, const QString &size, const std::function<QString(qint64)> &party, bool allBooks)
{
    // allBooks spans the census's first to last day; otherwise the thirty days up to BooksToday,
    // e.g. a books day of 31 March gives 1 to 31 March. The range is computed inside each
    // benchmark, after UseDatabase in the page run.
    auto range = [allBooks, size]() {
        const Census c = CensusOf(size);
        return allBooks ? std::make_pair(c.firstDay, c.lastDay)
                        : std::make_pair(BooksToday().addDays(-30), BooksToday());
    };
    Register(key, size, false, [size, party, range](benchmark::State &state) {
        UseDatabase(size);
        const auto [from, to] = range();
        Query list;
        qint64 rows = 0, n = 0;
        for (auto _ : state) {
            RunSummaryQuery(list, filterFor(party(n++), from, to));
            rows += list.recordCount();
        }
        // Mean rows per iteration; max(1, n) keeps the division defined for zero iterations.
        state.counters["rows"] = benchmark::Counter(static_cast<double>(rows) / std::max<qint64>(1, n));
    })->Unit(benchmark::kMillisecond);
    Register(key, size, true, [size, party, range, allBooks](benchmark::State &state) {
        const auto [from, to] = range();
        // allBooks doubles as byParty, so only the all-books party run uses the unary-plus
        // statements.
        listFloor(state, size, party, from, to, allBooks);
    })->Unit(benchmark::kMillisecond);
}

// Outbound documents that still owe something, oldest first, skipping the
// ones taken before.
QStringList owingDocuments(int count)
{
    // The offset is static and advances by count on each call, so successive calls in one process
    // hand out different documents; once none remain the list comes back empty.
    static qint64 offset = 0;
    Query q(&DemoDM->democnn);
    q.add(
        QStringLiteral("select djh from x_djhzb where djlx='出库单' and wfkje>0 order by drq, djh limit :n offset :o"));
    q.setParam(QStringLiteral("n"), count);
    q.setParam(QStringLiteral("o"), offset);
    q.open();
    offset += count;
    QStringList numbers;
    for (q.first(); !q.eof(); q.next())
        numbers << q.text(QStringLiteral("djh"));
    return numbers;
}

// Outbound documents not taken before, each made to owe 100 more.
QStringList oweMore(int count)
{
    // A static offset of its own, separate from owingDocuments'; the highest document numbers come
    // first.
    static qint64 offset = 0;
    Query q(&DemoDM->democnn);
    q.add(QStringLiteral("select djh from x_djhzb where djlx='出库单' order by djh desc limit :n offset :o"));
    q.setParam(QStringLiteral("n"), count);
    q.setParam(QStringLiteral("o"), offset);
    q.open();
    offset += count;
    QStringList numbers;
    // All the +100 updates commit together, before any of the returned documents is settled.
    Transaction transaction(DemoDM->democnn);
    Query up(&DemoDM->democnn);
    up.add(QStringLiteral("update x_djhzb set wfkje=wfkje+100 where djh= :djh"));
    for (q.first(); !q.eof(); q.next()) {
        numbers << q.text(QStringLiteral("djh"));
        up.setParam(QStringLiteral("djh"), numbers.last());
        up.execSQL();
    }
    transaction.commit();
    return numbers;
}

SettlementInput receiptOf(const QString &djh, qint64 n)
{
    SettlementInput in;
    // Receipt number: HB, today as yyMMdd, 001, then n padded to five digits, e.g. n 42 gives HB,
    // the date and 00100042; rightJustified does not truncate, so n of 100000 or more gives six
    // digits.
    in.zddh = QStringLiteral("HB") + Today().toString(QStringLiteral("yyMMdd")) + QStringLiteral("001")
              + QString::number(n).rightJustified(5, QLatin1Char('0'));
    in.qkdh = djh;
    in.khmc = QStringLiteral("客户");
    in.amount = QStringLiteral("10");
    in.date = DateToText(Today());
    in.czy = QStringLiteral("001");
    return in;
}

// What a recorded or deleted settlement writes, bare: the row, the sum and
// history read of its document's settlements, the header update.
class SettlementFloor {
public:
    // Prepares the six statements once; the insert fixes sddh and lxdh as empty, czy as 001 and
    // bz, leaving zddh, qkdh, zy, hkje, djrq and khmc to the binds.
    explicit SettlementFloor(sqlite3 *db)
        : m_db(db), m_insert(db, "insert into x_hkb(zddh,sddh,qkdh,zy,hkje,djrq,czy,lxdh,khmc,bz ) "
                                 "values(?1,'',?2,?3,?4,?5,'001','',?6,'应收款')"),
          m_delete(db, "delete from x_hkb where zddh= ?1 "),
          m_header(db, "select djh,khmc,khdh,djlx,wfkje from x_djhzb where djh= ?1 "),
          m_sum(db, "select sum(hkje) as expr1001 from x_hkb where qkdh= ?1 "),
          m_history(db, "select * from x_hkb where qkdh= ?1  order by zddh "),
          m_balance(db, "update x_djhzb set yfkje= ?1,wfkje=round(zje- ?1,2),sfrq= ?2 where djh= ?3 ")
    {}
    void begin() { BareExec(m_db, "BEGIN IMMEDIATE"); }
    void commit() { BareExec(m_db, "COMMIT"); }
    // Inserts the receipt, then recomputes its document, so a caller's begin and commit frame both
    // writes.
    void record(const QByteArray &zddh, const QByteArray &djh, double amount, const QByteArray &date)
    {
        m_insert.text(1, zddh).text(2, djh).text(3, "").number(4, amount).text(5, date).text(6, "客户").run();
        recompute(djh, date);
    }
    void remove(const QByteArray &zddh, const QByteArray &djh, const QByteArray &date)
    {
        m_delete.text(1, zddh).run();
        recompute(djh, date);
    }
    // The document's wfkje, or 0 when no header has that number; the reset frees the statement for
    // the next call.
    double owed(const QByteArray &djh)
    {
        m_header.text(1, djh);
        const double w = m_header.first() ? m_header.columnNumber(4) : 0;
        m_header.reset();
        return w;
    }

private:
    // Sums the document's settlements, builds the history from each remaining row, and writes the
    // paid total, the balance round(zje - paid, 2) and the history; e.g. zje 300 with receipts of
    // 100 and 10 gives yfkje 110 and wfkje 190.
    void recompute(const QByteArray &djh, const QByteArray &date)
    {
        m_sum.text(1, djh);
        const double paid = m_sum.first() ? m_sum.columnNumber(0) : 0;
        m_sum.reset();
        m_history.text(1, djh);
        QByteArray history;
        // Every line carries the date passed in, not the row's own, followed by the row's column 4
        // and a semicolon.
        while (m_history.nextRow())
            history += date + " 金额:" + QByteArray::number(m_history.columnNumber(4)) + ';';
        m_history.reset();
        // sfrq receives the history text built above.
        m_balance.number(1, paid).text(2, history).text(3, djh).run();
    }
    sqlite3 *m_db;
    BareStmt m_insert, m_delete, m_header, m_sum, m_history, m_balance;
};

template <typename Fn>
benchmark::internal::Benchmark *writeRun(const QString &key, const QString &size, bool floor, Fn fn)
{
    // With manual time only what each body passes to SetIterationTime is measured, so untimed
    // setup can sit inside the loop.
    return Register(key, size, floor, fn)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
}

} // namespace

void RegisterSummaryBenchmarks(const QString &size)
{
    AddFigure(TimeFigure(kMonth, QStringLiteral("summary list of one month"), 20.0, 2.0,
                         QStringLiteral("RunSummaryQuery: the start-up range, outbound, every party; rows = listed")));
    AddFigure(TimeFigure(kParty, QStringLiteral("summary list of one party, all years"), 50.0, 2.0,
                         QStringLiteral("RunSummaryQuery: a customer's full name over the books; rows = listed")));
    AddFigure(TimeFigure(kRecord, QStringLiteral("record a receipt"), 0, 0,
                         QStringLiteral("RecordSettlement: insert, balance and history, one commit")));
    AddFigure(TimeFigure(kDelete, QStringLiteral("delete a receipt"), 0, 0,
                         QStringLiteral("DeleteSettlement: delete, balance and history, one commit")));
    AddFigure(TimeFigure(kBatch, QStringLiteral("batch settlement of 50 documents"), 50.0, 0,
                         QStringLiteral("SettleDocuments: 50 owing outbound documents, one commit")));

    // An empty party lists every party over the last thirty days.
    listRuns(
        kMonth, size, [](qint64) { return QString(); }, false);
    listRuns(
        kParty, size,
        [](qint64 n) {
        // Cycles through the sample customers by iteration; customers must not be empty, since the
        // modulo would divide by zero.
        const auto &customers = CurrentSamples().customers;
        return customers[static_cast<std::size_t>(n) % customers.size()].khmc;
        },
        true);

    writeRun(kRecord, size, false, [size](benchmark::State &state) {
        UseDatabase(size);
        // Static so receipt numbers keep rising across repetitions; the record, delete and batch
        // counters start at 0, 20000, 50000, 70000 and 90000, so their numbers stay apart while
        // each produces fewer than the gap to the next.
        static qint64 n = 0;
        // One owing document per run; every iteration records another receipt of 10 against it.
        const QStringList docs = owingDocuments(1);
        for (auto _ : state) {
            const SettlementInput in = receiptOf(docs.value(0), ++n);
            // Building the input stays out of the measured span.
            const auto start = Clock::now();
            RecordSettlement(in);
            state.SetIterationTime(seconds(start));
        }
    });
    writeRun(kRecord, size, true, [size](benchmark::State &state) {
        UseDatabase(size);
        SettlementFloor floor(Handle());
        static qint64 n = 50000;
        // The floor takes its own document from the shared offset, so it never writes to the
        // document the page run used.
        const QByteArray djh = owingDocuments(1).value(0).toUtf8();
        const QByteArray date = DateToText(Today()).toUtf8();
        for (auto _ : state) {
            const QByteArray zddh = receiptOf(QString(), ++n).zddh.toUtf8();
            const auto start = Clock::now();
            floor.begin();
            floor.record(zddh, djh, 10, date);
            floor.commit();
            state.SetIterationTime(seconds(start));
        }
    });

    writeRun(kDelete, size, false, [size](benchmark::State &state) {
        UseDatabase(size);
        static qint64 n = 20000;
        const QStringList docs = owingDocuments(1);
        for (auto _ : state) {
            // The receipt is recorded untimed within the iteration; only its deletion is measured.
            const SettlementInput in = receiptOf(docs.value(0), ++n);
            RecordSettlement(in);
            const auto start = Clock::now();
            DeleteSettlement(in.zddh, in.qkdh);
            state.SetIterationTime(seconds(start));
        }
    });
    writeRun(kDelete, size, true, [size](benchmark::State &state) {
        UseDatabase(size);
        SettlementFloor floor(Handle());
        static qint64 n = 70000;
        const QByteArray djh = owingDocuments(1).value(0).toUtf8();
        const QByteArray date = DateToText(Today()).toUtf8();
        for (auto _ : state) {
            const QByteArray zddh = receiptOf(QString(), ++n).zddh.toUtf8();
            floor.begin();
            floor.record(zddh, djh, 10, date);
            floor.commit();
            const auto start = Clock::now();
            floor.begin();
            // remove deletes by zddh, then recomputes the document from the settlements left.
            floor.remove(zddh, djh, date);
            floor.commit();
            state.SetIterationTime(seconds(start));
        }
    });

    // Each run takes 50 outbound documents not taken before and makes each
    // owe 100 more (not timed), then settles them.
    writeRun(kBatch, size, false, [size](benchmark::State &state) {
        UseDatabase(size);
        qint64 settled = 0;
        for (auto _ : state) {
            // Fresh documents every iteration, made to owe 100 more before the clock starts.
            const QStringList docs = oweMore(50);
            const auto start = Clock::now();
            settled += SettleDocuments(docs, true, QStringLiteral("001"));
            state.SetIterationTime(seconds(start));
        }
        // Mean documents settled per iteration; Iterations(4) fixes the count, so each repetition
        // consumes 200 documents.
        state.counters["docs"] = benchmark::Counter(static_cast<double>(settled) / state.iterations());
    })->Iterations(4);
    writeRun(kBatch, size, true, [size](benchmark::State &state) {
        UseDatabase(size);
        SettlementFloor floor(Handle());
        static qint64 n = 90000;
        const QByteArray date = DateToText(Today()).toUtf8();
        for (auto _ : state) {
            const QStringList docs = oweMore(50);
            const auto start = Clock::now();
            floor.begin();
            for (const QString &d : docs) {
                const QByteArray djh = d.toUtf8();
                // Documents owing nothing are skipped; the rest get one receipt for exactly what
                // they owe, after which recompute sets wfkje to round(zje - paid, 2).
                const double owed = floor.owed(djh);
                if (owed > 0)
                    floor.record(receiptOf(QString(), ++n).zddh.toUtf8(), djh, owed, date);
            }
            floor.commit();
            state.SetIterationTime(seconds(start));
        }
    })->Iterations(4);
}

namespace {
// Runs at load, handing RegisterSummaryBenchmarks to AddBenchmarkGroup.
const bool registered = AddBenchmarkGroup(140, RegisterSummaryBenchmarks);
} // namespace

} // namespace bench
