#include "data/integrity.h"

#include "data/connection.h"
#include "data/errors.h"
#include "data/pagesize.h"
#include "data/vfsshim.h"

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
    return QByteArray::number(qulonglong(s.st_dev)) + ' ' + QByteArray::number(qulonglong(s.st_ino)) + ' '
           + QByteArray::number(qlonglong(s.st_size)) + ' ' + QByteArray::number(qlonglong(s.st_mtim.tv_sec)) + '.'
           + QByteArray::number(qlonglong(s.st_mtim.tv_nsec)) + ' ' + QByteArray::number(qlonglong(s.st_ctim.tv_sec))
           + '.' + QByteArray::number(qlonglong(s.st_ctim.tv_nsec));
}

// The damage check reads every page once, so what it has read tells how
// far it is: its files are opened through a file system that counts the
// bytes read from the files opened while a thread's counter is set.
thread_local std::atomic<qint64> *t_counter = nullptr;

void *countedFileOpened()
{
    return t_counter;
}

void countRead(void *counter, int amount)
{
    if (counter)
        *static_cast<std::atomic<qint64> *>(counter) += amount;
}

// Its name, or none (the default file system, nothing counted) when it
// could not be registered.
const char *countedVfsName()
{
    static const char *name = RegisterVfsShim("fabricdesk-counted", {countedFileOpened, countRead, nullptr});
    return name;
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

QString FileDamage(const QString &path, const QByteArray &key, std::atomic<qint64> *bytesRead)
{
    sqlite3 *db = nullptr;
    t_counter = bytesRead;
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY,
                                       bytesRead ? countedVfsName() : nullptr);
    t_counter = nullptr;
    if (opened != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("cannot open");
        sqlite3_close(db);
        return message;
    }
    sqlite3_busy_timeout(db, 5000);
    QString damage;
    if (sqlite3_key(db, key.constData(), key.size()) != SQLITE_OK)
        damage = QStringLiteral("cannot set the database key");
    else if (SelectPageSize(db) == 0)
        damage = QString::fromUtf8(sqlite3_errmsg(db));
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
    // What a log left beside the file holds was never checked.
    if (LogLeftBeside(path))
        return false;
    QFile file(SoundStampPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray state = fileState(path);
    return !state.isEmpty() && file.readAll().trimmed() == state;
}
