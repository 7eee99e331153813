/*
 * Runs fn directly when not root. Otherwise it forks a child that becomes "nobody", runs fn and
 * writes its text into a pipe for the parent to read.
 */
#include "support/ordinaryuser.h"

#include <QFile>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

QString AsOrdinaryUser(const std::function<QString()> &fn)
{
    if (::geteuid() != 0)
        return fn();
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return QStringLiteral("pipe failed");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        const passwd *nobody = ::getpwnam("nobody");
        // The group is changed before the user, since after setuid the process can no longer
        // change its group.
        if (!nobody || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
            ::_exit(2);
        const QByteArray text = fn().toUtf8();
        if (::write(pipeFds[1], text.constData(), text.size()) < 0)
            ::_exit(3);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    QByteArray text;
    char buffer[512];
    ssize_t n;
    // Reads until the child exits. A child that fails exits early, which gives an empty or partial
    // text.
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, n);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return QString::fromUtf8(text);
}

bool GiveToOrdinaryUser(const QString &path)
{
    if (::geteuid() != 0)
        return true;
    const passwd *nobody = ::getpwnam("nobody");
    return nobody && ::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) == 0;
}
