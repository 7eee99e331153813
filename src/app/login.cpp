#include "app/login.h"

#include "data/datamod.h"
#include "data/passwords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

QStringList StaffNumbers()
{
    Query &q = DemoDM->qcx;
    q.close();
    q.clear();
    q.add(QStringLiteral("select * from zgxxb order by iid "));
    q.open();
    QStringList numbers;
    for (q.first(); !q.eof(); q.next())
        numbers << q.text(QStringLiteral("py"));
    q.close();
    return numbers;
}

bool CheckLogin(const QString &userNo, const QString &password)
{
    CurrentUserName.clear();
    Query &q = DemoDM->qcx;
    q.close();
    q.clear();
    // The number matches without regard to letter case; the password is
    // checked against the stored hash of each row of that number.
    q.add(QStringLiteral("select * from zgxxb where py= :py order by iid "));
    q.setParam(QStringLiteral("py"), userNo);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        if (VerifyPassword(password, q.text(QStringLiteral("mm")))) {
            CurrentUserCode = userNo;
            CurrentStaffNo = q.text(QStringLiteral("py"));
            CurrentUserName = q.text(QStringLiteral("zgxm"));
            CurrentRights = q.text(QStringLiteral("qxmc"));
            return true;
        }
    }
    q.close();
    return false;
}

QString MakeCloseTimeCopy(const QString &databasePath, const QString &folder, const QDateTime &moment)
{
    if (folder.isEmpty())
        return QString();
    QDir dir(folder);
    if (!dir.exists()) {
        // One level only: a missing parent makes the creation fail.
        const QFileInfo info(QDir::cleanPath(folder));
        if (!QDir(info.absolutePath()).exists() || !QDir().mkdir(info.absoluteFilePath()))
            return QString();
    }
    const QString target =
        QDir(folder).filePath(moment.toString(QStringLiteral("yyyyMMddHH")) + QStringLiteral("qvtdemo.mdb"));
    const QString temporary = target + QStringLiteral(".tmp");
    QFile::remove(temporary);
    if (!QFile::copy(databasePath, temporary)) {
        QFile::remove(temporary);
        return QString();
    }
    // rename() replaces the hour's earlier copy in one step.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(temporary);
        return QString();
    }
    return target;
}
