#include "app/login.h"

#include "data/datamod.h"
#include "data/filecopy.h"
#include "data/passwords.h"
#include "data/paths.h"
#include "data/tglobal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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
    return CopyFileReplacing(databasePath, target) ? target : QString();
}

QString LastCloseTimeCopy(const QString &folder)
{
    if (folder.isEmpty())
        return QString();
    static const QRegularExpression name(QStringLiteral("^\\d{10}qvtdemo\\.mdb$"));
    const QStringList files = QDir(folder).entryList({QStringLiteral("*qvtdemo.mdb")}, QDir::Files, QDir::Name);
    for (auto it = files.crbegin(); it != files.crend(); ++it)
        if (name.match(*it).hasMatch())
            return QDir(folder).filePath(*it);
    return QString();
}

QString CloseTimeCopyFolder()
{
    const QString folder = Global ? Global->strautopath : QString();
    return folder.isEmpty() ? ProgramDir() + QStringLiteral("backup") : folder;
}

QString DamagedDatabaseMessage(const QString &databasePath, const QString &damage, bool atClose)
{
    const QString folder = CloseTimeCopyFolder();
    const QString copy = LastCloseTimeCopy(folder);
    QString text = QStringLiteral("数据库文件已损坏：\n%1\n（检查结果：%2）\n\n")
                       .arg(QDir::toNativeSeparators(databasePath), damage.section('\n', 0, 0));
    if (atClose)
        text += QStringLiteral("本次退出没有做自动备份，以前的备份都保留着。\n");
    else
        text += QStringLiteral("为了不在损坏的数据上继续工作，本程序现在退出。\n");
    if (copy.isEmpty())
        text += QStringLiteral("备份文件夹 %1 里没有自动备份。请找到最近一次的数据备份，").arg(QDir::toNativeSeparators(folder));
    else
        text += QStringLiteral("最近一次完好的自动备份是：\n%1\n请").arg(QDir::toNativeSeparators(copy));
    text += QStringLiteral("先把损坏的文件改名留存，再把备份复制为上面的数据库文件，然后重新启动本程序。");
    return text;
}
