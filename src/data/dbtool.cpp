// dbtool: makes the supplied database of the program.
//   dbtool --create-if-missing <path>   makes it only when no file is there
//   dbtool --create <path>              makes it, refusing an existing file
// The key is the settings file's database key when one is beside the file,
// else the default key.
#include "data/errors.h"
#include "data/supplied.h"
#include "data/tglobal.h"
#include "data/inifile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != QLatin1String("--create") && args[1] != QLatin1String("--create-if-missing"))) {
        std::fprintf(stderr, "usage: dbtool --create|--create-if-missing <path>\n");
        return 2;
    }
    const QString path = args[2];
    if (QFileInfo::exists(path)) {
        if (args[1] == QLatin1String("--create-if-missing"))
            return 0;
        std::fprintf(stderr, "dbtool: %s exists already\n", qPrintable(path));
        return 1;
    }
    // The settings file beside the database names the key, as the program reads it.
    const QString ini = QFileInfo(path).absolutePath() + QStringLiteral("/fabricdesk.ini");
    try {
        MakeSuppliedDatabase(path, TGlobal::DatabaseKeyIn(ini));
    } catch (const AppError &e) {
        std::fprintf(stderr, "dbtool: %s\n", qPrintable(e.message()));
        return 1;
    }
    std::printf("dbtool: made %s\n", qPrintable(path));
    return 0;
}
