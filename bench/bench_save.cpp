// Saving a 50-line outbound document with a deposit: the first save of a
// new number, and the re-save of a saved one (the earlier stock effect
// undone, lines and header replaced, the deposit updated). The floor writes
// the same rows with bare statements in one transaction.
#include "data/datamod.h"
#include "data/salessummary.h"
#include "data/textforms.h"
#include "documents/lineentry.h"
#include "documents/savedocument.h"
#include "services/clock.h"
#include "services/numbers.h"
#include "support/barestmt.h"
#include "support/benchdb.h"
#include "support/figures.h"
#include "support/workdoc.h"

#include <chrono>

namespace bench {

namespace {

// Times document saves in three ways: first saves, where each iteration makes a fresh case and
// number; re-saves of one saved number; and the delete-and-reinsert of saved lines inside a
// rolled-back transaction, with and without the summary triggers. The program variants call
// SaveDocument after FillWorkTable has staged the lines, while the bare save variants drive
// SaveFloor, whose save writes every row through prepared statements between BEGIN IMMEDIATE and
// COMMIT. The save pairs use manual time, so only the save call is timed and preparing each case
// is not. Each program save benchmark ends with one counted extra save and then empties the work
// table.
const QString kFirst = QStringLiteral("save_first");
const QString kAgain = QStringLiteral("save_again");
const QString kUpkeep = QStringLiteral("save_summaries");

using Clock = std::chrono::steady_clock;
// Returns the seconds elapsed since from, the unit SetIterationTime expects under UseManualTime.
double seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

void saveFirst(benchmark::State &state, const QString &size)
{
    UseDatabase(size);
    qint64 n = 0;
    for (auto _ : state) {
        // A new case and the next number on each iteration keep every timed call a first save of
        // its number.
        const DocumentCase d = MakeDocumentCase(n++);
        const QString number = NextOutboundDocumentNo();
        FillWorkTable(d, number);
        const SaveDocumentInput in = SaveInputFor(d, number);
        const auto start = Clock::now();
        SaveDocument(in);
        state.SetIterationTime(seconds(start));
    }
    // One more, to count its statements.
    const DocumentCase d = MakeDocumentCase(n++);
    const QString number = NextOutboundDocumentNo();
    FillWorkTable(d, number);
    const SaveDocumentInput in = SaveInputFor(d, number);
    // Counted outside the timed loop, on a fresh number, so the count is that of a first save.
    state.counters["stmts"] = CountStatements([&] { SaveDocument(in); });
    EmptyWorkTable();
}

void saveAgain(benchmark::State &state, const QString &size)
{
    UseDatabase(size);
    const DocumentCase d = MakeDocumentCase(1000);
    const QString number = NextOutboundDocumentNo();
    FillWorkTable(d, number);
    const SaveDocumentInput in = SaveInputFor(d, number);
    // Saving once before the loop makes each timed call a re-save of the same number and input.
    SaveDocument(in);
    for (auto _ : state) {
        const auto start = Clock::now();
        SaveDocument(in);
        state.SetIterationTime(seconds(start));
    }
    state.counters["stmts"] = CountStatements([&] { SaveDocument(in); });
    EmptyWorkTable();
}

// The rows a save writes, with bare statements in one transaction: the
// saved lines, their stock postings (and on a re-save the reversal of the
// earlier ones), the header, the deposit and the balance.
class SaveFloor {
public:
    // Prepares the eight statements once on db; each save rebinds and runs them.
    explicit SaveFloor(sqlite3 *db)
        : m_db(db), m_deleteLines(db, "delete from x_djmxb where djh= ?1 "),
          m_deleteHeader(db, "delete from x_djhzb where djh= ?1 "),
          m_line(db,
                 "insert into x_djmxb(djh,khmc,khzjh,khdh,khdz,drq,jsr,spmc,spzjh,xhgg,dw,dj,sl,je,ylk,ywy,sccj,jx,"
                 "ph,zl,djlx,bz,jhdj,zkl,zkdj,dgtcje,tcje,sgdh,zd1,zd2,zd3,zd4,zd5,zd6,zd7,zd8,zd9,zd10,ts,mx,"
                 "zdjh,iid) values(?1,?2,'',?3,?4,?5,'张敏',?6,'',?7,?8,?9,?10,?11,'','王强','','','','','出库单','',"
                 "?12,1,?9,0,0,'',?13,?14,?15,0,0,0,0,0,0,0,3,?16,'',?17)"),
          m_stock(db, "update x_jxcb set zd1=zd1+ ?1,zd2=zd2+ ?2,zd3=zd3+ ?3,zd4=zd4+ 0,zd5=zd5+ 0,zd6=zd6+ 0,"
                      "zd7=zd7+ 0,zd8=zd8+ 0, sl=sl+ ?4,je=je+ ?5  where spmc= ?6 and xhgg= ?7  "),
          m_header(db, "insert into x_djhzb(djh,khmc,khzjh,khdh,khdz,drq,jsr,zsl,zje,ylk,ywy,djlx,zjedx,yfkje,wfkje,"
                       "tcje,sgdh,zbz,zps ) values(?1,?2,'',?3,?4,?5,'张敏',?6,?7,'','王强','出库单',?8,?9,?10,0,'',"
                       "'',150)"),
          m_deposit(db, "insert into x_hkb(zddh,sddh,qkdh,zy,hkje,djrq,czy,lxdh,khmc,bz,firstxh ) "
                        "values(?1,'',?2,'定金',?3,?4,'001',?5,?6,'应收款',1)"),
          m_updateDeposit(db, "update x_hkb set hkje= ?1 where zddh= ?2 "),
          m_balance(db, "update x_djhzb set yfkje= ?1,wfkje=zje- ?1,sfrq= ?2 where djh= ?3 ")
    {}

    // With again set, post(+1) first reverses the earlier stock postings and post(-1) then applies
    // the new ones, so a re-save leaves stock as a single save would: a line with sl 10 and jhdj 3
    // adds 10 and 30, then subtracts 10 and 30 again. Header parameters ?9 and ?10 get 100 and the
    // total minus 100, so a total of 1234.5 stores 1134.5. A first save inserts the deposit row; a
    // re-save only updates its amount.
    void save(const DocumentCase &d, const QByteArray &number, const QByteArray &depositNo, bool again)
    {
        const QByteArray date = DateToText(Today()).toUtf8();
        // BEGIN IMMEDIATE takes the write lock at once, so the whole save is one transaction
        // committed at the end.
        BareExec(m_db, "BEGIN IMMEDIATE");
        if (again)
            post(d, +1);
        // Deleting by number first lets the inserts below serve both first saves and re-saves.
        m_deleteLines.text(1, number).run();
        m_deleteHeader.text(1, number).run();
        for (const LineValues &l : d.lines) {
            m_line.text(1, number).text(2, d.party.khmc.toUtf8()).text(3, d.party.khdh.toUtf8());
            m_line.text(4, d.party.khdz.toUtf8()).text(5, date).text(6, l.spmc).text(7, l.xhgg).text(8, l.dw);
            m_line.number(9, l.dj).number(10, l.sl).number(11, l.je).number(12, l.jhdj).number(13, l.zd[0]);
            // m_lineId is incremented before binding, so each inserted line gets a new iid.
            m_line.number(14, l.zd[1]).number(15, l.zd[2]).text(16, l.mx).integer(17, ++m_lineId).run();
        }
        post(d, -1);
        m_header.text(1, number).text(2, d.party.khmc.toUtf8()).text(3, d.party.khdh.toUtf8());
        m_header.text(4, d.party.khdz.toUtf8()).text(5, date).number(6, d.weight).number(7, d.total);
        m_header.text(8, "").number(9, 100).number(10, d.total - 100).run();
        if (again)
            m_updateDeposit.number(1, 100).text(2, depositNo).run();
        else
            m_deposit.text(1, depositNo)
                .text(2, number)
                .number(3, 100)
                .text(4, date)
                .text(5, d.party.khdh.toUtf8())
                .text(6, d.party.khmc.toUtf8())
                .run();
        m_balance.number(1, 100).text(2, date + " 金额:100;").text(3, number).run();
        BareExec(m_db, "COMMIT");
    }

private:
    // Adds sign times each line's zd[0..2] and sl, and sign times sl*jhdj for je, to the x_jxcb
    // row that matches spmc and xhgg; sign is -1 for a posting and +1 for its reversal.
    void post(const DocumentCase &d, int sign)
    {
        for (const LineValues &l : d.lines) {
            m_stock.number(1, sign * l.zd[0]).number(2, sign * l.zd[1]).number(3, sign * l.zd[2]);
            m_stock.number(4, sign * l.sl).number(5, sign * l.sl * l.jhdj).text(6, l.spmc).text(7, l.xhgg).run();
        }
    }

    sqlite3 *m_db;
    // The saved lines keep the iid of their work line; the floor's lines take
    // numbers far above the work table's, so they never meet the program's.
    static inline qint64 m_lineId = 1000000000000;
    BareStmt m_deleteLines, m_deleteHeader, m_line, m_stock, m_header, m_deposit, m_updateDeposit, m_balance;
};

// The floor's documents have numbers of their own ("XF"), so that the
// program's next number is not moved by them.
QByteArray floorNumber(qint64 n)
{
    // For example, n = 42 gives "XF", the date as yyMMdd, then "000042"; rightJustified pads but
    // does not cut, so an n above 999999 makes a longer number.
    return "XF" + Today().toString(QStringLiteral("yyMMdd")).toLatin1() + QByteArray::number(n).rightJustified(6, '0');
}
QByteArray floorDepositNumber(qint64 n)
{
    // Same shape, with "HF" and "001" before n padded to five digits: n = 42 ends in "00100042".
    return "HF" + Today().toString(QStringLiteral("yyMMdd")).toLatin1() + "001"
           + QByteArray::number(n).rightJustified(5, '0');
}

// What the sales summaries add to a save again: the saved lines of a
// 50-line document deleted and inserted again, in one transaction that is
// rolled back (so no commit is timed), with the summaries' triggers; the
// floor drops the triggers inside the transaction first.
void summaryUpkeep(benchmark::State &state, const QString &size, bool withoutTriggers)
{
    UseDatabase(size);
    const DocumentCase d = MakeDocumentCase(2000);
    const QString number = NextOutboundDocumentNo();
    FillWorkTable(d, number);
    SaveDocument(SaveInputFor(d, number));
    EmptyWorkTable();
    sqlite3 *db = Handle();
    // Removes a copy left by an earlier run, since create temp table fails when the table already
    // exists.
    BareExec(db, "drop table if exists temp.upkeep_lines");
    {
        // Copies the document's saved lines, which each iteration reinserts after the delete.
        BareStmt copy(db, "create temp table upkeep_lines as select * from x_djmxb where djh= ?1");
        copy.text(1, number.toUtf8()).run();
    }
    BareExec(db, "BEGIN IMMEDIATE");
    // The triggers are dropped inside the open transaction, so the ROLLBACK below restores them;
    // SQLite schema changes are transactional.
    if (withoutTriggers)
        for (const SummaryObject &o : SalesSummaryObjects())
            if (QByteArray(o.type) == "trigger")
                BareExec(db, (QByteArray("drop trigger ") + o.name).constData());
    {
        BareStmt remove(db, "delete from x_djmxb where djh= ?1");
        BareStmt insert(db, "insert into x_djmxb select * from temp.upkeep_lines");
        const QByteArray djh = number.toUtf8();
        // Each iteration deletes and reinserts the same rows, so the table ends every iteration as
        // it began.
        for (auto _ : state) {
            remove.text(1, djh).run();
            insert.run();
        }
    }
    // Rolling back undoes the writes of all iterations and any dropped triggers, leaving the books
    // as they were saved before the loop.
    BareExec(db, "ROLLBACK");
    BareExec(db, "drop table temp.upkeep_lines");
}

} // namespace

void RegisterSaveBenchmarks(const QString &size)
{
    AddFigure(TimeFigure(kFirst, QStringLiteral("save a 50-line document (first save)"), 25.0, 3.0,
                         QStringLiteral("SaveDocument: outbound, deposit 100, one commit")));
    AddFigure(
        TimeFigure(kAgain, QStringLiteral("save a 50-line document again"), 25.0, 3.0,
                   QStringLiteral("SaveDocument of a saved number: stock reversal, replace, posting, one commit")));

    AddFigure(TimeFigure(kUpkeep, QStringLiteral("  of which the sales summaries"), 0, 0,
                         QStringLiteral("the 50 saved lines deleted and inserted again in one transaction (rolled "
                                        "back, no commit) with the summaries' triggers; floor: the same with the "
                                        "triggers dropped first")));

    Register(kFirst, size, false, [size](benchmark::State &state) { saveFirst(state, size); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
    Register(
        kFirst, size, true,
        [size](benchmark::State &state) {
        UseDatabase(size);
        SaveFloor floor(Handle());
        // Numbers go on rising over the repeated calls of this function.
        static qint64 n = 0;
        for (auto _ : state) {
            // The case is made before start so that only the bare save is timed; n rises after the
            // save, giving each iteration its own XF and HF numbers.
            const DocumentCase d = MakeDocumentCase(n);
            const auto start = Clock::now();
            floor.save(d, floorNumber(n), floorDepositNumber(n), false);
            state.SetIterationTime(seconds(start));
            ++n;
        }
        })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);

    Register(kAgain, size, false, [size](benchmark::State &state) { saveAgain(state, size); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
    Register(
        kAgain, size, true,
        [size](benchmark::State &state) {
        UseDatabase(size);
        SaveFloor floor(Handle());
        const DocumentCase d = MakeDocumentCase(1000);
        // One fixed number, saved once with again false so the deposit row is inserted; the timed
        // saves with again true then re-save it.
        const QByteArray number = floorNumber(99999), deposit = floorDepositNumber(99999);
        floor.save(d, number, deposit, false);
        for (auto _ : state) {
            const auto start = Clock::now();
            floor.save(d, number, deposit, true);
            state.SetIterationTime(seconds(start));
        }
        })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);

    // The upkeep pair uses normal timing, since each iteration holds only the delete and the
    // insert.
    Register(kUpkeep, size, false, [size](benchmark::State &state) {
        summaryUpkeep(state, size, false);
    })->Unit(benchmark::kMillisecond);
    Register(kUpkeep, size, true, [size](benchmark::State &state) {
        summaryUpkeep(state, size, true);
    })->Unit(benchmark::kMillisecond);
}

namespace {
const bool registered = AddBenchmarkGroup(40, RegisterSaveBenchmarks);
} // namespace

} // namespace bench
