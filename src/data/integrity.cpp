#include "data/integrity.h"

#include "data/connection.h"
#include "data/errors.h"

#include <QFile>
#include <QSaveFile>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {
// What identifies one state of a file: replaced files differ in inode,
// written ones in size or times (the change time cannot be set back).
QByteArray fileState(const QString &path)
{
    struct stat s {};
    if (::stat(QFile::encodeName(path).constData(), &s) != 0)
        return QByteArray();
    return QByteArray::number(qulonglong(s.st_dev)) + ' ' + QByteArray::number(qulonglong(s.st_ino)) + ' ' +
           QByteArray::number(qlonglong(s.st_size)) + ' ' + QByteArray::number(qlonglong(s.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qlonglong(s.st_mtim.tv_nsec)) + ' ' + QByteArray::number(qlonglong(s.st_ctim.tv_sec)) +
           '.' + QByteArray::number(qlonglong(s.st_ctim.tv_nsec));
}

QString quickCheck(sqlite3 *db)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(statement);
        return message;
    }
    QStringList found;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        found << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    if (rc != SQLITE_DONE)
        found << QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    if (found == QStringList{QStringLiteral("ok")})
        return QString();
    return found.isEmpty() ? QStringLiteral("quick_check gave no result") : found.mid(0, 5).join('\n');
}
} // namespace

QString DatabaseDamage(Connection &connection)
{
    return quickCheck(connection.handle());
}

QString FileDamage(const QString &path, const QByteArray &key)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("cannot open");
        sqlite3_close(db);
        return message;
    }
    sqlite3_busy_timeout(db, 5000);
    QString damage;
    if (sqlite3_key(db, key.constData(), key.size()) != SQLITE_OK)
        damage = QStringLiteral("cannot set the database key");
    else
        damage = quickCheck(db);
    sqlite3_close(db);
    return damage;
}

QString SoundStampPath(const QString &path)
{
    return path + QStringLiteral(".checked");
}

void RecordSoundFile(const QString &path)
{
    const QByteArray state = fileState(path);
    if (state.isEmpty())
        return;
    QSaveFile file(SoundStampPath(path));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(state + '\n');
    file.commit();
}

bool UnchangedSinceCheck(const QString &path)
{
    QFile file(SoundStampPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray state = fileState(path);
    return !state.isEmpty() && file.readAll().trimmed() == state;
}
