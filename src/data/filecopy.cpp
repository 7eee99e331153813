#include "data/filecopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {
WriteStepHook g_stepHook;
std::function<qint64(const QString &)> g_freeSpaceHook;

// Closes a file descriptor when the copy ends, however it ends.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool writeAll(int fd, const char *data, ssize_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Copies the contents; on failure errno tells why and `readFailed` whether
// reading the source failed (else writing the copy did).
bool copyContents(int from, int to, const QString &target, bool &readFailed)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            readFailed = true;
            return false;
        }
        if (const int injected = WriteStep("write", target)) {
            errno = injected;
            return false;
        }
        if (!writeAll(to, buffer, n))
            return false;
    }
}

// Makes the rename itself durable: the folder's entry reaches the disk.
void syncFolder(const QString &file)
{
    Descriptor dir;
    dir.fd = ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir.fd >= 0)
        ::fsync(dir.fd);
}

bool fail(WriteFailure *failure, int error, const QString &path)
{
    if (failure)
        *failure = {error, path};
    return false;
}
} // namespace

QString CopyTemporaryPath(const QString &target)
{
    return target + QStringLiteral(".tmp");
}

void RemoveLogsBeside(const QString &databasePath)
{
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(databasePath + QLatin1String(suffix));
}

bool CopyFileReplacing(const QString &source, const QString &target, WriteFailure *failure)
{
    const QString temporaryPath = CopyTemporaryPath(target);
    const QByteArray temporary = QFile::encodeName(temporaryPath);
    const QByteArray targetName = QFile::encodeName(target);
    // Whatever a killed copy left under the temporary name (a file or a
    // link) goes first; the new file is then made exclusively, never through
    // a link.
    ::unlink(temporary.constData());
    Descriptor in, out;
    in.fd = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in.fd < 0)
        return fail(failure, errno, source);
    out.fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out.fd < 0)
        return fail(failure, errno, temporaryPath);
    // The mask of the process may take bits away, never add them: set the
    // mode exactly.
    bool readFailed = false;
    const bool copied =
        ::fchmod(out.fd, 0600) == 0 && copyContents(in.fd, out.fd, target, readFailed) && ::fsync(out.fd) == 0;
    int error = copied ? 0 : errno;
    if (::close(out.fd) != 0 && copied)
        error = errno;
    out.fd = -1;
    if (error == 0 && (error = WriteStep("written", target)) == 0) {
        // The file that takes the name takes no other file's journal or log.
        RemoveLogsBeside(target);
        // rename() replaces what stands at the target name (a file or a
        // link) in one step, without following a link.
        if (std::rename(temporary.constData(), targetName.constData()) != 0)
            error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.constData());
        return fail(failure, error, readFailed ? source : temporaryPath);
    }
    syncFolder(target);
    return true;
}

QString WriteFailureCause(int error, const QString &where)
{
    const QString shown = QDir::toNativeSeparators(where);
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("%1 所在的磁盘空间不足。请腾出磁盘空间（例如删除不用的旧备份），然后再试。").arg(shown);
    case EFBIG:
        return QStringLiteral("文件超过了 %1 所在的磁盘允许的大小。请换一个磁盘上的文件夹，然后再试。").arg(shown);
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral(
                   "%1 不能写入（只读或没有权限）。请换一个可以写入的文件夹，或者检查它的写入权限，然后再试。")
            .arg(shown);
    default:
        return QString();
    }
}

QString WriteFailureDetail(const WriteFailure &failure)
{
    return QStringLiteral("（%1: %2）")
        .arg(QDir::toNativeSeparators(failure.path), QString::fromLocal8Bit(std::strerror(failure.error)));
}

qint64 FreeDiskSpace(const QString &folder)
{
    if (g_freeSpaceHook)
        return g_freeSpaceHook(folder);
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(folder).constData(), &s) != 0)
        return -1;
    return static_cast<qint64>(s.f_bavail) * static_cast<qint64>(s.f_frsize);
}

void SetWriteStepHook(WriteStepHook hook)
{
    g_stepHook = std::move(hook);
}

int WriteStep(const char *step, const QString &path)
{
    return g_stepHook ? g_stepHook(step, path) : 0;
}

void SetFreeDiskSpaceHook(std::function<qint64(const QString &folder)> hook)
{
    g_freeSpaceHook = std::move(hook);
}
