#include "support/benchdb.h"

#include "data/datamod.h"
#include "data/errors.h"
#include "data/paths.h"
#include "data/query.h"
#include "data/schema.h"
#include "data/textforms.h"
#include "data/tglobal.h"
#include "data/upgrade.h"
#include "gen/random.h"
#include "data/session.h"
#include "services/clock.h"
#include "services/rights.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <unistd.h>

namespace bench {

namespace {

QString g_dataDir = QStringLiteral("bench/data");
QString g_size;
QString g_runDir;
Samples g_samples;
std::map<QString, Census> g_census;

QString scalar(const QString &sql)
{
    Query q(&DemoDM->democnn);
    q.add(sql);
    q.open();
    return q.isEmpty() ? QString() : q.textAt(0, 0);
}

void takeSamples()
{
    g_samples = Samples();
    Random rnd(7);
    {
        Query q(&DemoDM->democnn);
        q.add(QStringLiteral("select khmc, khdh, khdz, pyzjh from x_khmcb where bz = '客户' and iid % 37 = 0 "
                             "order by iid limit 200"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            g_samples.customers.push_back({q.text(QStringLiteral("khmc")), q.text(QStringLiteral("khdh")),
                                           q.text(QStringLiteral("khdz")), q.text(QStringLiteral("pyzjh"))});
    }
    {
        Query q(&DemoDM->democnn);
        q.add(QStringLiteral("select g.spmc, g.xhgg, g.dw, g.pyzjh, g.dj, s.sl from x_jxcb s, x_spmcb g "
                             "where g.spmc = s.spmc and g.xhgg = s.xhgg and s.sl >= 500 and s.iid % 7 = 0 "
                             "order by s.iid limit 500"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            g_samples.goodsInStock.push_back({q.text(QStringLiteral("spmc")), q.text(QStringLiteral("xhgg")),
                                              q.text(QStringLiteral("dw")), q.text(QStringLiteral("pyzjh")),
                                              q.number(QStringLiteral("dj")), q.number(QStringLiteral("sl"))});
    }
    if (g_samples.customers.empty() || g_samples.goodsInStock.empty())
        throw AppError(QStringLiteral("the benchmark database holds no customers or no goods in stock"));
    // What an operator types: the first two characters of a party's name,
    // or the first three letters of its code.
    for (std::size_t i = 0; i < g_samples.customers.size() && g_samples.partyTyped.size() < 64; ++i) {
        const PartyRow &p = g_samples.customers[i];
        if (i % 2 == 1 && p.pyzjh.size() >= 3)
            g_samples.partyTyped << p.pyzjh.left(3);
        else
            g_samples.partyTyped << p.khmc.left(2);
    }
    // Goods are searched by any part: a word from inside a name (two of its
    // Chinese characters), the name without its count, a colour, or the start
    // of a code.
    for (std::size_t i = 0; i < g_samples.goodsInStock.size() && g_samples.goodsTyped.size() < 64; ++i) {
        const GoodsRow &g = g_samples.goodsInStock[i];
        int core = 0; // the leading Chinese characters of the name (fibre and weave)
        while (core < g.spmc.size() && g.spmc[core].unicode() >= 0x4E00)
            ++core;
        switch (i % 4) {
        case 0:
            if (core >= 2) {
                g_samples.goodsTyped << g.spmc.mid(rnd.range(0, core - 2), 2);
                break;
            }
            Q_FALLTHROUGH();
        case 1:
            g_samples.goodsTyped << (core >= 2 ? g.spmc.left(core) : g.spmc);
            break;
        case 2:
            g_samples.goodsTyped << g.xhgg;
            break;
        default:
            g_samples.goodsTyped << (g.pyzjh.size() >= 3 ? g.pyzjh.left(3) : g.spmc.left(2));
        }
    }
    if (qEnvironmentVariableIsSet("FABRICDESK_BENCH_SAMPLES"))
        std::fprintf(stderr, "party texts: %s\ngoods texts: %s\n", qPrintable(g_samples.partyTyped.join(' ')),
                     qPrintable(g_samples.goodsTyped.join(' ')));
}

// The generated file is brought to this version by the program's own upgrade
// (the indexes it lacks, the sales summaries built from its lines), once:
// the copies the benchmarks open are then what a trader's file is after the
// first start of this version.
void upgradeGenerated(const QString &path)
{
    Connection connection;
    // The key the copies are opened with: the default (no settings file).
    connection.open(path, TGlobal::DatabaseKeyIn(QFileInfo(path).absolutePath() + QStringLiteral("/fabricdesk.ini")));
    QElapsedTimer clock;
    clock.start();
    const UpgradeReport report = UpgradeDatabase(connection);
    if (report.changed())
        std::fprintf(stderr, "%s upgraded in %.1f s: %s%s\n", qPrintable(path), clock.elapsed() / 1000.0,
                     qPrintable(report.made.join(QStringLiteral(", "))),
                     report.summariesBuilt ? " (sales summaries built)" : "");
    connection.close();
}

} // namespace

void SetDataDir(const QString &dir)
{
    g_dataDir = dir;
}

QString DataDir()
{
    return g_dataDir;
}

QString SourcePath(const QString &size)
{
    return g_dataDir + QLatin1Char('/') + size + QStringLiteral(".mdb");
}

QString CurrentSize()
{
    return g_size;
}

Session &BenchSession()
{
    static Session session;
    return session;
}

void CloseDatabase()
{
    BenchSession().logOut();
    BenchSession().setSettings(nullptr);
    delete DemoDM;
    DemoDM = nullptr;
    delete Global;
    Global = nullptr;
    // The working copy and what the benchmarks wrote beside it (the export).
    if (!g_runDir.isEmpty())
        QDir(g_dataDir + QStringLiteral("/run")).removeRecursively();
    g_runDir.clear();
    g_size.clear();
    SetFixedNow(QDateTime());
}

void UseDatabase(const QString &size)
{
    if (g_size == size && DemoDM)
        return;
    CloseDatabase();
    const QString source = SourcePath(size);
    if (!QFileInfo(source).isFile())
        throw AppError(QStringLiteral("%1 is missing: make it with gen --size %2").arg(source, size));
    upgradeGenerated(source);
    // The copy lies beside the generated file, on the same disk, so that
    // commits cost what they cost the program.
    g_runDir = g_dataDir + QStringLiteral("/run/") + size;
    QDir(g_runDir).removeRecursively();
    QDir().mkpath(g_runDir);
    const QString copy = g_runDir + QStringLiteral("/qvtDemo.mdb");
    std::filesystem::copy_file(source.toStdString(), copy.toStdString());
    // The copy reaches the disk before any figure is taken, so that its
    // write-back does not run beside the benchmarks.
    {
        QFile f(copy);
        if (f.open(QIODevice::ReadWrite))
            ::fsync(f.handle());
    }

    SetProgramDir(g_runDir);
    Global = new TGlobal(g_runDir + QStringLiteral("/fabricdesk.ini"));
    DemoDM = new TDemoDM();
    DemoDM->Reconnect();
    BenchSession().setSettings(Global);
    BenchSession().logIn(
        {QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("管理员"), QStringLiteral("所有|")});
    g_size = size;

    const QDate last = DateFromStored(scalar(QStringLiteral("select max(drq) from x_djhzb")));
    SetFixedNow(QDateTime(last.isValid() ? last : QDate(2025, 6, 30), QTime(16, 0)));
    takeSamples();

    Census c;
    c.documents = scalar(QStringLiteral("select count(*) from x_djhzb")).toLongLong();
    c.lines = scalar(QStringLiteral("select count(*) from x_djmxb")).toLongLong();
    c.settlements = scalar(QStringLiteral("select count(*) from x_hkb")).toLongLong();
    c.parties = scalar(QStringLiteral("select count(*) from x_khmcb")).toLongLong();
    c.goods = scalar(QStringLiteral("select count(*) from x_spmcb")).toLongLong();
    c.prices = scalar(QStringLiteral("select count(*) from x_khdjb")).toLongLong();
    c.firstDay = DateFromStored(scalar(QStringLiteral("select min(drq) from x_djhzb")));
    c.lastDay = last;
    c.megabytes = QFileInfo(source).size() / 1048576.0;
    g_census[size] = c;
}

sqlite3 *Handle()
{
    return DemoDM->democnn.handle();
}

namespace {
int recordStatement(unsigned type, void *context, void *statement, void *text)
{
    const char *sql = static_cast<const char *>(text);
    if (type != SQLITE_TRACE_STMT || (sql && sql[0] == '-' && sql[1] == '-'))
        return 0;
    char *expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement));
    if (expanded)
        static_cast<std::vector<QByteArray> *>(context)->push_back(QByteArray(expanded));
    sqlite3_free(expanded);
    return 0;
}
} // namespace

std::vector<QByteArray> RecordStatements(const std::function<void()> &fn)
{
    std::vector<QByteArray> statements;
    sqlite3_trace_v2(Handle(), SQLITE_TRACE_STMT, recordStatement, &statements);
    try {
        fn();
    } catch (...) {
        sqlite3_trace_v2(Handle(), 0, nullptr, nullptr);
        throw;
    }
    sqlite3_trace_v2(Handle(), 0, nullptr, nullptr);
    return statements;
}

int CountStatements(const std::function<void()> &fn)
{
    return static_cast<int>(RecordStatements(fn).size());
}

QDate BooksToday()
{
    return Today();
}

Census CensusOf(const QString &size)
{
    const auto it = g_census.find(size);
    return it == g_census.end() ? Census() : it->second;
}

const Samples &CurrentSamples()
{
    return g_samples;
}

} // namespace bench
