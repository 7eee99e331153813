/*
 * Gives the program folder, preferring one set by SetProgramDir over the executable's folder,
 * always with a trailing '/', and builds the database path on it.
 */
#include "data/paths.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString &programDirOverride()
{
    static QString dir;
    return dir;
}
} // namespace

QString ProgramDir()
{
    QString dir = programDirOverride();
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath();
    if (!dir.endsWith('/'))
        dir += '/';
    return dir;
}

void SetProgramDir(const QString &dir)
{
    programDirOverride() = QDir::cleanPath(dir);
}

QString DatabasePath()
{
    return ProgramDir() + QString::fromLatin1(kDatabaseFileName);
}
