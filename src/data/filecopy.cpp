#include "data/filecopy.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

bool CopyFileReplacing(const QString &source, const QString &target)
{
    const QString temporary = target + QStringLiteral(".tmp");
    QFile::remove(temporary);
    if (!QFile::copy(source, temporary)) {
        QFile::remove(temporary);
        return false;
    }
    QFile::setPermissions(temporary, QFileInfo::exists(target)
                                         ? QFile::permissions(target)
                                         : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // rename() replaces the earlier file in one step.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}
