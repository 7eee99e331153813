#pragma once
// The figures the benchmarks report, in the order of the table, and the
// registration of their Google Benchmark runs. A figure is measured on each
// database size (or once, for the functions that read no database), and
// where it has one, its floor is measured in the same run: the same rows
// written or read with bare SQLite statements.
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

namespace bench {

enum class Measure {
    Time, // milliseconds per operation (lower is better)
    Rate, // items per second (higher is better)
};

struct Figure {
    QString key;
    QString title;
    Measure measure = Measure::Time;
    QString rateUnit; // for rates: what is counted ("chars/s")
    double goal = 0; // time: at most this many ms; rate: at least this; 0 = none
    double ratioGoal = 0; // at most this many times the floor; 0 = none
    bool perDatabase = true; // measured on each database size
    QString note; // shown under the table
    QString floorKey; // the figure whose floor this one is read against (itself when empty)
};

// A time figure measured on each database; a rate measured once.
Figure TimeFigure(const QString &key, const QString &title, double goalMs, double ratioGoal, const QString &note,
                  const QString &floorKey = QString());
Figure RateFigure(const QString &key, const QString &title, const QString &unit, double goal, const QString &note);

void AddFigure(const Figure &figure);
const std::vector<Figure> &Figures();
// A figure whose function is not in the program yet: the table says so.
void MarkAbsent(const QString &key, const QString &why);
QString AbsentReason(const QString &key);

// Write benchmarks run this many times; the table shows their median.
inline constexpr int kRepetitions = 5;

// The run name: "<size>/<key>" ("<key>" for a size-independent figure),
// with "/floor" for its floor.
QString RunName(const QString &key, const QString &size, bool floor);

// Registers a run. The function's errors (AppError, SilentAbort) end the
// run with an error instead of ending the program.
benchmark::internal::Benchmark *Register(const QString &key, const QString &size, bool floor,
                                         std::function<void(benchmark::State &)> fn);

// The sizes the run covers ("small", "large").
const QStringList &Sizes();
void SetSizes(const QStringList &sizes);

// A group of benchmarks registers itself from its own file:
//   const bool registered = AddBenchmarkGroup(90, RegisterMasterBenchmarks);
// `perSize` registers the group's runs for one database size (all runs of
// one size are registered together, so each database is copied and opened
// once); a group of functions that read no database registers once. The
// rank places the group's figures in the table (lower first; AddFigure keeps
// the first figure of a key). Returns true, for the static it initialises.
bool AddBenchmarkGroup(int rank, void (*perSize)(const QString &size));
bool AddBenchmarkGroup(int rank, void (*once)());
// Registers every group's runs: for each size the groups in rank order, then
// the groups that read no database.
void RegisterBenchmarkGroups();

} // namespace bench
