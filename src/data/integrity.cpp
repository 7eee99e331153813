#include "data/integrity.h"

#include "data/connection.h"
#include "data/errors.h"
#include "data/pagesize.h"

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

// A file system that passes everything to the default one and counts the
// bytes read from the files opened while a thread's counter is set: the
// damage check reads every page once, so what it has read tells how far it
// is.
thread_local std::atomic<qint64> *t_counter = nullptr;

struct CountedFile {
    sqlite3_file base;
    sqlite3_file *real;
    std::atomic<qint64> *counter;
};

sqlite3_file *realOf(sqlite3_file *file)
{
    return reinterpret_cast<CountedFile *>(file)->real;
}

int countedClose(sqlite3_file *f)
{
    return realOf(f)->pMethods->xClose(realOf(f));
}
int countedRead(sqlite3_file *f, void *buffer, int amount, sqlite3_int64 offset)
{
    const int rc = realOf(f)->pMethods->xRead(realOf(f), buffer, amount, offset);
    if (std::atomic<qint64> *counter = reinterpret_cast<CountedFile *>(f)->counter)
        *counter += amount;
    return rc;
}
int countedWrite(sqlite3_file *f, const void *buffer, int amount, sqlite3_int64 offset)
{
    return realOf(f)->pMethods->xWrite(realOf(f), buffer, amount, offset);
}
int countedTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int countedSync(sqlite3_file *f, int flags)
{
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int countedFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
int countedLock(sqlite3_file *f, int lock)
{
    return realOf(f)->pMethods->xLock(realOf(f), lock);
}
int countedUnlock(sqlite3_file *f, int lock)
{
    return realOf(f)->pMethods->xUnlock(realOf(f), lock);
}
int countedCheckReservedLock(sqlite3_file *f, int *out)
{
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int countedFileControl(sqlite3_file *f, int op, void *arg)
{
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int countedSectorSize(sqlite3_file *f)
{
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}
int countedDeviceCharacteristics(sqlite3_file *f)
{
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}

// Version 1 of the file methods: no shared memory and no memory mapping,
// which a read-only connection to a rollback-journal file never asks for.
const sqlite3_io_methods kCountedMethods = {
    1,
    countedClose,
    countedRead,
    countedWrite,
    countedTruncate,
    countedSync,
    countedFileSize,
    countedLock,
    countedUnlock,
    countedCheckReservedLock,
    countedFileControl,
    countedSectorSize,
    countedDeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int countedOpen(sqlite3_vfs *vfs, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *real = static_cast<sqlite3_vfs *>(vfs->pAppData);
    auto *counted = reinterpret_cast<CountedFile *>(file);
    counted->real = reinterpret_cast<sqlite3_file *>(counted + 1);
    counted->counter = t_counter;
    const int rc = real->xOpen(real, name, counted->real, flags, outFlags);
    file->pMethods = counted->real->pMethods ? &kCountedMethods : nullptr;
    return rc;
}

// The default file system's own functions serve everything but opening.
sqlite3_vfs makeCountedVfs()
{
    sqlite3_vfs *real = sqlite3_vfs_find(nullptr);
    sqlite3_vfs v = *real;
    v.iVersion = 1;
    v.szOsFile = static_cast<int>(sizeof(CountedFile)) + real->szOsFile;
    v.pNext = nullptr;
    v.zName = "fabricdesk-counted";
    v.pAppData = real;
    v.xOpen = countedOpen;
    return v;
}

// Its name, or none (the default file system, nothing counted) when it
// could not be registered.
const char *countedVfsName()
{
    static sqlite3_vfs vfs = makeCountedVfs();
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    return registered ? vfs.zName : nullptr;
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
