// The text functions every write of a name and every printed amount go
// through: mnemonic codes (characters a second) and capital numerals
// (amounts a second). They read no database.
#include "data/textforms.h"
#include "gen/names.h"
#include "gen/random.h"
#include "services/capitals.h"
#include "services/pinyin.h"
#include "support/figures.h"

namespace bench {

namespace {

const QString kPinyin = QStringLiteral("pinyin");
const QString kCapitals = QStringLiteral("capitals");

// Party and goods names as the program codes them.
QStringList nameCorpus()
{
    Random rnd(11);
    QStringList corpus;
    for (int i = 0; i < 2000; ++i) {
        if (i % 2 == 0)
            corpus << QString::fromUtf8(rnd.pick(names::towns)) + QString::fromUtf8(rnd.pick(names::shopWords))
                          + QString::fromUtf8(rnd.pick(names::customerKinds));
        else
            corpus << QString::fromUtf8(rnd.pick(names::fibres)) + QString::fromUtf8(rnd.pick(names::weaves))
                          + QString::fromUtf8(rnd.pick(names::counts));
    }
    return corpus;
}

QStringList amountCorpus()
{
    Random rnd(13);
    QStringList corpus;
    for (int i = 0; i < 1000; ++i) {
        // Document totals: mostly thousands to hundreds of thousands, in cents.
        const qint64 cents = static_cast<qint64>(rnd.range(1, 99999)) * rnd.range(1, 1000);
        corpus << FormatGeneral(static_cast<double>(cents) / 100.0);
    }
    return corpus;
}

} // namespace

void RegisterTextBenchmarks()
{
    AddFigure(RateFigure(kPinyin, QStringLiteral("TextToPinyinInitials"), QStringLiteral("chars/s"), 20e6,
                         QStringLiteral("2,000 party and goods names")));
    AddFigure(RateFigure(kCapitals, QStringLiteral("AmountToCapitals"), QStringLiteral("amounts/s"), 0,
                         QStringLiteral("1,000 document totals")));

    Register(kPinyin, QString(), false, [](benchmark::State &state) {
        const QStringList corpus = nameCorpus();
        qint64 chars = 0;
        for (const QString &s : corpus)
            chars += s.size();
        for (auto _ : state)
            for (const QString &s : corpus)
                benchmark::DoNotOptimize(TextToPinyinInitials(s));
        state.SetItemsProcessed(state.iterations() * chars);
    })->Unit(benchmark::kMicrosecond);

    Register(kCapitals, QString(), false, [](benchmark::State &state) {
        const QStringList corpus = amountCorpus();
        for (auto _ : state)
            for (const QString &s : corpus)
                benchmark::DoNotOptimize(AmountToCapitals(s));
        state.SetItemsProcessed(state.iterations() * corpus.size());
    })->Unit(benchmark::kMicrosecond);
}

namespace {
const bool registered = AddBenchmarkGroup(200, RegisterTextBenchmarks);
} // namespace

} // namespace bench
