// The benchmarks of the program against the generated databases.
//   bench [--data=<folder>] [--sizes=small,large] [Google Benchmark options]
// Prints Google Benchmark's own lines while it runs, then one table of the
// figures, their floors, the ratios and the goals.
#include "master/sheetreader.h"
#include "support/benchdb.h"
#include "support/figures.h"

#include <QApplication>
#include <QSysInfo>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

// The figures kept for one benchmark row. When error is set the run failed, ms and rate stay 0,
// and the table prints the error instead of them.
struct Result {
    double ms = 0; // real time per operation
    double rate = 0; // items per second
    std::map<std::string, double> counters;
    std::string error;
};

// Google Benchmark's console lines, and every run kept for the table.
class TableReporter : public benchmark::ConsoleReporter {
public:
    // The console lines are printed first so they appear while the runs go on. Only plain
    // iteration runs and the "median" aggregate reach the table. Results are keyed by function
    // name, so a later run of the same name replaces an earlier one in the map.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // Single runs, and the median of repeated ones (the write
            // benchmarks repeat: their commits wait for the disk, whose
            // latency varies from one second to the next).
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median)
                continue;
            Result r;
            if (run.error_occurred) {
                r.error = run.error_message;
            } else {
                // The adjusted real time is in the run's own unit and is turned into milliseconds
                // here, e.g. 2500 ns × 1e-6 = 0.0025 ms.
                r.ms = run.GetAdjustedRealTime() * msPerUnit(run.time_unit);
                for (const auto &[name, counter] : run.counters)
                    r.counters[name] = counter.value;
                // Only benchmarks that set items per second have this counter. For the others,
                // rate stays 0.
                const auto items = run.counters.find("items_per_second");
                if (items != run.counters.end())
                    r.rate = items->second.value;
            }
            // The name the benchmark was registered with.
            results[run.run_name.function_name] = r;
        }
    }
    std::map<std::string, Result> results;

private:
    // Any unit not listed here falls through to a factor of 1.
    static double msPerUnit(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1e-6;
        case benchmark::kMicrosecond:
            return 1e-3;
        case benchmark::kMillisecond:
            return 1;
        case benchmark::kSecond:
            return 1e3;
        }
        return 1;
    }
};

QString formatMs(double ms)
{
    if (ms >= 100)
        return QString::number(ms, 'f', 0) + QStringLiteral(" ms");
    if (ms >= 1)
        return QString::number(ms, 'f', 2) + QStringLiteral(" ms");
    return QString::number(ms, 'f', 3) + QStringLiteral(" ms");
}

// Large rates are scaled with a letter, e.g. 2 500 000 gives "2.5 M <unit>" and 1500 gives "1.5 k
// <unit>".
QString formatRate(double rate, const QString &unit)
{
    if (rate >= 1e6)
        return QString::number(rate / 1e6, 'f', 1) + QStringLiteral(" M ") + unit;
    if (rate >= 1e3)
        return QString::number(rate / 1e3, 'f', 1) + QStringLiteral(" k ") + unit;
    return QString::number(rate, 'f', 0) + QLatin1Char(' ') + unit;
}

// Pads by display width (a Chinese character takes two columns).
QString pad(const QString &text, int width)
{
    // Every UTF-16 unit at or above U+1100 counts as two columns, so "布料" is 4 wide and padding it
    // to 7 adds 3 spaces. Text wider than the width is left as it is, not cut.
    int w = 0;
    for (QChar c : text)
        w += c.unicode() >= 0x1100 ? 2 : 1;
    return text + QString(std::max(0, width - w), QLatin1Char(' '));
}

void printTable(const TableReporter &reporter)
{
    using namespace bench;
    std::printf("\nFabricDesk benchmarks on %s, %s\n", qPrintable(QSysInfo::prettyProductName()),
                qPrintable(QSysInfo::currentCpuArchitecture()));
    for (const QString &size : Sizes()) {
        // A size that was never opened in this run has an empty census (0 lines) and gets no
        // heading line.
        const Census c = CensusOf(size);
        if (c.lines == 0)
            continue;
        std::printf("  %-6s %s to %s: %lld documents, %lld lines, %lld settlements, %lld parties, %lld goods, "
                    "%lld remembered prices, %.0f MB\n",
                    qPrintable(size), qPrintable(c.firstDay.toString(Qt::ISODate)),
                    qPrintable(c.lastDay.toString(Qt::ISODate)), c.documents, c.lines, c.settlements, c.parties,
                    c.goods, c.prices, c.megabytes);
    }
    // The header widths (46, 7, 34, 12, 8) match the pad widths of the rows below.
    std::printf("\n%s%s%s%s%s%s\n", qPrintable(pad(QStringLiteral("figure"), 46)),
                qPrintable(pad(QStringLiteral("db"), 7)), qPrintable(pad(QStringLiteral("result"), 34)),
                qPrintable(pad(QStringLiteral("floor"), 12)), qPrintable(pad(QStringLiteral("ratio"), 8)), "goal");
    std::printf("%s\n", QString(126, QLatin1Char('-')).toUtf8().constData());
    QStringList notes;
    for (const Figure &f : Figures()) {
        // A figure that is not per database gets one row with an empty size, which prints as "-"
        // in the db column.
        const QStringList sizes = f.perDatabase ? Sizes() : QStringList{QString()};
        // A figure with an absent reason prints one row of explanation and is never looked up in
        // the results. Its note is skipped too, because of the continue.
        const QString absent = AbsentReason(f.key);
        if (!absent.isEmpty()) {
            std::printf("%s%s%s\n", qPrintable(pad(f.title, 46)), qPrintable(pad(QStringLiteral("-"), 7)),
                        qPrintable(QStringLiteral("not measured: ") + absent));
            continue;
        }
        for (const QString &size : sizes) {
            // RunName(..., false) names the measured run, and RunName(..., true) names its floor.
            const auto it = reporter.results.find(RunName(f.key, size, false).toStdString());
            if (it == reporter.results.end())
                continue; // filtered out of this run
            const Result &r = it->second;
            QString result, floor, ratio, goal, verdict;
            if (!r.error.empty()) {
                result = QStringLiteral("error: ") + QString::fromStdString(r.error);
            } else if (f.measure == Measure::Rate) {
                result = formatRate(r.rate, f.rateUnit);
                // For rates the goal is a minimum to beat, e.g. 800 against a goal of 1000 gives
                // "MISSED (80% of the goal)".
                if (f.goal > 0) {
                    goal = QStringLiteral("> ") + formatRate(f.goal, f.rateUnit);
                    verdict = r.rate > f.goal ? QStringLiteral("ok")
                                              : QStringLiteral("MISSED (%1 of the goal)")
                                                    .arg(QString::number(100 * r.rate / f.goal, 'f', 0) + '%');
                }
            } else {
                result = formatMs(r.ms);
                // Without a floor key of its own, the figure uses the floor registered under its
                // own key.
                const auto fl =
                    reporter.results.find(RunName(f.floorKey.isEmpty() ? f.key : f.floorKey, size, true).toStdString());
                double ratioValue = 0;
                // A ratio is only made from a floor that ran without error and took more than 0
                // ms. Otherwise ratioValue stays 0, and the ratio goal below is then never
                // reported as missed.
                if (fl != reporter.results.end() && fl->second.error.empty() && fl->second.ms > 0) {
                    floor = formatMs(fl->second.ms);
                    ratioValue = r.ms / fl->second.ms;
                    ratio = QString::number(ratioValue, 'f', 1) + QStringLiteral("x");
                }
                QStringList goals;
                bool ok = true;
                QStringList misses;
                if (f.goal > 0) {
                    goals << QStringLiteral("< ") + formatMs(f.goal);
                    // Reaching the time goal exactly already counts as missed, e.g. 30 ms against
                    // 20 ms gives "1.5x the time".
                    if (r.ms >= f.goal) {
                        ok = false;
                        misses << QStringLiteral("%1x the time").arg(QString::number(r.ms / f.goal, 'f', 1));
                    }
                }
                if (f.ratioGoal > 0) {
                    goals << QStringLiteral("< %1x floor").arg(f.ratioGoal);
                    // The ratio goal, unlike the time goal, is missed only when the ratio is
                    // strictly above it.
                    if (ratioValue > f.ratioGoal) {
                        ok = false;
                        misses << QStringLiteral("ratio %1").arg(QString::number(ratioValue, 'f', 1));
                    }
                }
                goal = goals.join(QStringLiteral(", "));
                // The verdict is only written when at least one goal is set.
                if (!goals.isEmpty())
                    verdict = ok ? QStringLiteral("ok") : QStringLiteral("MISSED (") + misses.join(", ") + ')';
            }
            // Counters a figure reports beside its time (rows found, bytes).
            QStringList extra;
            // A value below 100 with a fractional part keeps one decimal (12.5 stays "12.5"). Any
            // other value is rounded to a whole number (1234.7 gives "1235").
            for (const auto &[name, value] : r.counters)
                if (name != "items_per_second")
                    extra << QStringLiteral("%1 %2")
                                 .arg(QString::fromStdString(name))
                                 .arg(value, 0, 'f', value < 100 && value != std::floor(value) ? 1 : 0);
            if (!extra.isEmpty())
                result += QStringLiteral(" (") + extra.join(QStringLiteral(", ")) + QLatin1Char(')');
            const QString goalText = goal.isEmpty() ? QString() : goal + QStringLiteral("  ") + verdict;
            std::printf("%s%s%s%s%s%s\n", qPrintable(pad(f.title, 46)),
                        qPrintable(pad(size.isEmpty() ? QStringLiteral("-") : size, 7)), qPrintable(pad(result, 34)),
                        qPrintable(pad(floor, 12)), qPrintable(pad(ratio, 8)), qPrintable(goalText));
        }
        // Each note is listed once per figure, after the table, however many database rows the
        // figure printed.
        if (!f.note.isEmpty())
            notes << f.title + QStringLiteral(": ") + f.note;
    }
    if (!notes.isEmpty()) {
        std::printf("\nnotes:\n");
        for (const QString &n : notes)
            std::printf("  - %s\n", qPrintable(n));
    }
    std::printf("\nfloor: the same rows written or read with bare prepared SQLite statements (one transaction for "
                "writes); ratio = result / floor.\n");
}

} // namespace

int main(int argc, char **argv)
{
    // The export runs on a grid widget: an offscreen platform when none is set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The arguments --data= and --sizes= are taken out here. argv[0] and every other argument go
    // on to Qt and then to Google Benchmark.
    std::vector<char *> rest;
    for (int i = 0; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1String("--data=")))
            bench::SetDataDir(a.mid(7));
        else if (a.startsWith(QLatin1String("--sizes=")))
            bench::SetSizes(a.mid(8).split(QLatin1Char(','), Qt::SkipEmptyParts));
        else
            rest.push_back(argv[i]);
    }
    // The count is passed by reference: QApplication may remove its own options from it, and
    // benchmark::Initialize then receives the shortened list.
    int restCount = static_cast<int>(rest.size());
    QApplication app(restCount, rest.data());
    // The import reads workbooks with the reader program the build makes.
    SetWorkbookReaderPath(QStringLiteral(FABRICDESK_XLSREADER));

    // Registration comes after the sizes are parsed, so the groups can see the sizes chosen on the
    // command line.
    bench::RegisterBenchmarkGroups();

    benchmark::Initialize(&restCount, rest.data());
    // Exit code 2 when any argument is left that neither Qt nor Google Benchmark took.
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data()))
        return 2;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The working copy is closed and removed before the table is printed. The table's headings
    // still come out because CensusOf reads the census map, which closing leaves as it is.
    bench::CloseDatabase();
    printTable(reporter);
    benchmark::Shutdown();
    return 0;
}
