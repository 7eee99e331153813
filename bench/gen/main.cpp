// gen: makes a benchmark database.
//   gen --size small|large --out <file> [--seed N] [--force]
//       [--years N] [--parties N] [--goods N] [--docs-per-day N]
//   gen --version
// A database made is stamped with the generator's version in <file>.version.
// The key is that of the settings file fabricdesk.ini beside the output
// file when there is one, else the program's default key (as dbtool does).
#include "data/errors.h"
#include "data/tglobal.h"
#include "gen/generator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

// Prints the usage line to stderr and returns 2, the exit code for bad arguments.
int usage()
{
    std::fprintf(stderr, "usage: gen --size small|large --out <file> [--seed N] [--force] [--years N] "
                         "[--parties N] [--goods N] [--docs-per-day N]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString size = QStringLiteral("small"), out;
    bool force = false;
    GenOptions o;
    QList<std::pair<QString, QString>> overrides;
    // Arguments are only collected here. The size's options are built after the loop, so an
    // override applies whichever side of --size it is given.
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        // Takes the next argument and skips past it, or gives an empty string when the option
        // comes last. An empty --out then fails the check below.
        auto value = [&]() { return i + 1 < args.size() ? args[++i] : QString(); };
        // --version prints and exits at once, even after other options.
        if (a == QLatin1String("--version")) {
            std::printf("%s\n", qPrintable(GeneratorVersion()));
            return 0;
        }
        if (a == QLatin1String("--size"))
            size = value();
        else if (a == QLatin1String("--out"))
            out = value();
        else if (a == QLatin1String("--force"))
            force = true;
        else if (a == QLatin1String("--seed") || a == QLatin1String("--years") || a == QLatin1String("--parties")
                 || a == QLatin1String("--goods") || a == QLatin1String("--docs-per-day"))
            overrides.append({a, value()});
        else
            return usage();
    }
    if (out.isEmpty())
        return usage();
    try {
        o = SizeOptions(size);
        // Every override must parse as an unsigned number, or the run ends with usage. --seed
        // keeps all 64 bits while the others are cast to int, and GenerateDatabase rejects sizes
        // that are too small.
        for (const auto &[name, text] : overrides) {
            bool ok = false;
            const qulonglong n = text.toULongLong(&ok);
            if (!ok)
                return usage();
            if (name == QLatin1String("--seed"))
                o.seed = n;
            else if (name == QLatin1String("--years"))
                o.years = static_cast<int>(n);
            else if (name == QLatin1String("--parties"))
                o.parties = static_cast<int>(n);
            else if (name == QLatin1String("--goods"))
                o.goods = static_cast<int>(n);
            else
                o.docsPerDay = static_cast<int>(n);
        }
        // An existing output needs --force. With it, both the file and its version stamp are
        // removed before generating.
        if (QFileInfo::exists(out)) {
            if (!force) {
                std::fprintf(stderr, "gen: %s exists already (--force replaces it)\n", qPrintable(out));
                return 1;
            }
            QFile::remove(out);
            QFile::remove(out + QStringLiteral(".version"));
        }
        // The key comes from the settings file in the output's directory.
        const QString ini = QFileInfo(out).absolutePath() + QStringLiteral("/fabricdesk.ini");
        // Made under a temporary name: an interrupted run never leaves a
        // half-made database under the real one.
        const QString partial = out + QStringLiteral(".partial");
        // A partial file left by an earlier interrupted run is cleared first, because
        // GenerateDatabase needs a path that does not exist.
        QFile::remove(partial);
        QElapsedTimer clock;
        clock.start();
        std::printf("gen: %s, %d years, %d parties, %d goods, %d documents a day, seed %llu\n", qPrintable(size),
                    o.years, o.parties, o.goods, o.docsPerDay, static_cast<unsigned long long>(o.seed));
        std::fflush(stdout);
        const GenStats s = GenerateDatabase(partial, TGlobal::DatabaseKeyIn(ini), o, [](const QString &line) {
            std::printf("gen:   %s\n", qPrintable(line));
            std::fflush(stdout);
        });
        // Only a database made in full is renamed to the real name. If the rename fails, the
        // partial file is removed as well.
        if (!QFile::rename(partial, out)) {
            QFile::remove(partial);
            throw AppError(QStringLiteral("cannot rename the database to %1").arg(out));
        }
        // The stamp is written after the rename, so a stamp appears only beside a database that
        // was made in full.
        QFile stamp(out + QStringLiteral(".version"));
        if (!stamp.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || stamp.write(GeneratorVersion().toUtf8() + '\n') < 0)
            throw AppError(QStringLiteral("cannot write %1").arg(stamp.fileName()));
        std::printf("gen: made %s in %.1f s: %lld documents, %lld lines, %lld settlements, %lld remembered prices, "
                    "%s to %s, %.0f MB (%lld stock rows below 0)\n",
                    qPrintable(out), clock.elapsed() / 1000.0, s.documents, s.lines, s.settlements, s.rememberedPrices,
                    qPrintable(s.firstDay.toString(Qt::ISODate)), qPrintable(s.lastDay.toString(Qt::ISODate)),
                    QFileInfo(out).size() / 1048576.0, s.negativeStockRows);
    } catch (const AppError &e) {
        // An AppError prints one line and exits with 1.
        std::fprintf(stderr, "gen: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
