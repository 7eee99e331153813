/*
 * Keeps the benchmark registry in function-local statics (figures, absent reasons, groups, sizes),
 * each built on first use, so static initialisers in any file can add to them regardless of
 * initialisation order. AddFigure keeps the first figure of each key, which fixes the table order.
 * RegisterBenchmarkGroups later sorts the groups by rank and calls them: every per-size group for
 * each size, then the once-only groups. Register wraps each run so that a thrown error ends only
 * that run.
 */
#include "support/figures.h"

#include "data/errors.h"

#include <algorithm>
#include <map>

namespace bench {

namespace {

// The figures in the order AddFigure accepted them, which is the order of the table.
std::vector<Figure> &figures()
{
    static std::vector<Figure> f;
    return f;
}

std::map<QString, QString> &absent()
{
    static std::map<QString, QString> a;
    return a;
}

// Each AddBenchmarkGroup overload sets one of perSize and once and leaves the other null;
// RegisterBenchmarkGroups tests which is set.
struct Group {
    int rank;
    void (*perSize)(const QString &size);
    void (*once)();
};

std::vector<Group> &groups()
{
    static std::vector<Group> g;
    return g;
}

QStringList &sizes()
{
    // The default list, used until SetSizes replaces it.
    static QStringList s = {QStringLiteral("small"), QStringLiteral("large")};
    return s;
}

} // namespace

Figure TimeFigure(const QString &key, const QString &title, double goalMs, double ratioGoal, const QString &note,
                  const QString &floorKey)
{
    Figure f;
    f.key = key;
    f.title = title;
    // goalMs lands in the shared goal field; measure stays Time and perDatabase stays true from
    // the defaults.
    f.goal = goalMs;
    f.ratioGoal = ratioGoal;
    f.note = note;
    f.floorKey = floorKey;
    return f;
}

Figure RateFigure(const QString &key, const QString &title, const QString &unit, double goal, const QString &note)
{
    Figure f;
    f.key = key;
    f.title = title;
    f.measure = Measure::Rate;
    f.rateUnit = unit;
    f.goal = goal;
    f.perDatabase = false;
    f.note = note;
    return f;
}

void AddFigure(const Figure &figure)
{
    // A duplicate key is ignored, so the first registration wins and keeps its place in the table.
    for (const Figure &f : figures())
        if (f.key == figure.key)
            return;
    figures().push_back(figure);
}

const std::vector<Figure> &Figures()
{
    return figures();
}

void MarkAbsent(const QString &key, const QString &why)
{
    // Marking a key again replaces its earlier reason.
    absent()[key] = why;
}

QString AbsentReason(const QString &key)
{
    const auto it = absent().find(key);
    // An unknown key gives an empty QString.
    return it == absent().end() ? QString() : it->second;
}

QString RunName(const QString &key, const QString &size, bool floor)
{
    // Example: key "save", size "large", floor true gives "large/save/floor"; an empty size gives
    // just "save".
    QString name = size.isEmpty() ? key : size + QLatin1Char('/') + key;
    if (floor)
        name += QStringLiteral("/floor");
    return name;
}

benchmark::internal::Benchmark *Register(const QString &key, const QString &size, bool floor,
                                         std::function<void(benchmark::State &)> fn)
{
    const std::string name = RunName(key, size, floor).toStdString();
    // fn is captured by value, so the run owns its own copy after Register returns.
    return benchmark::RegisterBenchmark(name.c_str(), [fn](benchmark::State &state) {
        // Exceptions of other types are not caught here.
        try {
            fn(state);
        } catch (const AppError &e) {
            state.SkipWithError(e.message().toStdString().c_str());
        } catch (const SilentAbort &) {
            state.SkipWithError("stopped silently");
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
        }
    });
}

const QStringList &Sizes()
{
    return sizes();
}

void SetSizes(const QStringList &list)
{
    sizes() = list;
}

bool AddBenchmarkGroup(int rank, void (*perSize)(const QString &size))
{
    groups().push_back({rank, perSize, nullptr});
    return true;
}

bool AddBenchmarkGroup(int rank, void (*once)())
{
    groups().push_back({rank, nullptr, once});
    return true;
}

void RegisterBenchmarkGroups()
{
    // Sorting a copy leaves groups() in registration order; stable_sort keeps groups of equal rank
    // in the order they registered.
    std::vector<Group> ordered = groups();
    std::stable_sort(ordered.begin(), ordered.end(), [](const Group &a, const Group &b) { return a.rank < b.rank; });
    // Sizes are the outer loop: with sizes small and large and groups ranked 10 and 90, the order
    // is small/10, small/90, large/10, large/90.
    for (const QString &size : Sizes())
        for (const Group &g : ordered)
            if (g.perSize)
                g.perSize(size);
    // The groups that read no database come after every size.
    for (const Group &g : ordered)
        if (g.once)
            g.once();
}

} // namespace bench
