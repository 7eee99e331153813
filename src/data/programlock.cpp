#include "data/programlock.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

ProgramLock::ProgramLock(const QString &databasePath)
{
    // A database that does not exist (yet) has no canonical path; its start
    // ends at the login with "data error" anyway.
    const QString canonical = QFileInfo(databasePath).canonicalFilePath();
    m_lockPath = (canonical.isEmpty() ? databasePath : canonical) + QStringLiteral(".lock");
}

ProgramLock::~ProgramLock()
{
    if (m_fd < 0)
        return;
    // Removed while still locked: a program that opened the file meanwhile
    // sees that its lock is on a removed file and starts over (acquire).
    ::unlink(QFile::encodeName(m_lockPath).constData());
    ::close(m_fd);
}

ProgramLock::Result ProgramLock::acquire()
{
    if (m_fd >= 0)
        return Acquired;
    const QByteArray path = QFile::encodeName(m_lockPath);
    for (;;) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            m_error = QStringLiteral("不能创建程序锁文件 %1：%2")
                          .arg(m_lockPath, QString::fromLocal8Bit(std::strerror(errno)));
            return Failed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                return HeldByAnother;
            m_error = QStringLiteral("不能锁定程序锁文件 %1：%2")
                          .arg(m_lockPath, QString::fromLocal8Bit(std::strerror(error)));
            return Failed;
        }
        // The program that held the lock may have removed the file between
        // our open and our lock: then the lock is on a file nobody else
        // sees, and the one under the name must be taken instead.
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
            && opened.st_ino == named.st_ino) {
            m_fd = fd;
            return Acquired;
        }
        ::close(fd);
    }
}

QString SecondStartMessage()
{
    return QStringLiteral("本程序已经在运行（同一数据库只能由一个程序打开），请不要重复启动。");
}
