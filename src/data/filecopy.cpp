#include "data/filecopy.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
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

bool copyContents(int from, int to)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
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
} // namespace

bool CopyFileReplacing(const QString &source, const QString &target)
{
    const QByteArray temporary = QFile::encodeName(target + QStringLiteral(".tmp"));
    const QByteArray targetName = QFile::encodeName(target);
    // Whatever a killed copy left under the temporary name (a file or a
    // link) goes first; the new file is then made exclusively, never through
    // a link.
    ::unlink(temporary.constData());
    Descriptor in, out;
    in.fd = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in.fd < 0)
        return false;
    out.fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out.fd < 0)
        return false;
    // The mask of the process may take bits away, never add them: set the
    // mode exactly.
    const bool copied = ::fchmod(out.fd, 0600) == 0 && copyContents(in.fd, out.fd) && ::fsync(out.fd) == 0;
    const bool closed = ::close(out.fd) == 0;
    out.fd = -1;
    // rename() replaces what stands at the target name (a file or a link)
    // in one step, without following a link.
    if (!copied || !closed || std::rename(temporary.constData(), targetName.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    syncFolder(target);
    return true;
}
