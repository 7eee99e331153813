/*
 * Changes a database file's key by setting the new key on a copy and swapping the copy in, keeping
 * the key in the settings file in step. RekeyDatabase first refuses unless the file exists, the
 * program lock on it can be taken, the new key passes keyRefusal against the key the settings file
 * gives, and the file opens soundly under that key with no schema objects beyond the program's
 * own. It then copies the file to a .rekey name, rekeys the copy through a connection opened with
 * the current key, and checks the copy under the new key. Only then is the settings file saved and
 * the copy renamed over the database; a failed rename writes the old key back, and each failure
 * after copying removes the copy.
 */
#include "data/rekey.h"

#include "data/connection.h"
#include "data/errors.h"
#include "data/filecopy.h"
#include "data/inifile.h"
#include "data/integrity.h"
#include "data/programlock.h"
#include "data/schema.h"
#include "data/tglobal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sqlite3.h>

namespace {
const QString kSection = QStringLiteral("Database");
const QString kKey = QStringLiteral("Key");

// A key the settings file gives back exactly as written: no outer blanks
// or quotes (a value is read trimmed, one pair of quotes taken off), no
// control characters.
QString keyRefusal(const QByteArray &key, const QByteArray &current)
{
    const QString text = QString::fromUtf8(key);
    if (text.isEmpty())
        return QStringLiteral("新密钥不能为空。");
    // Comparing with the trimmed text catches a leading or trailing blank, so " abc" is refused; a
    // quote of either kind at either end is refused too.
    if (text != text.trimmed() || text.startsWith(QLatin1Char('"')) || text.startsWith(QLatin1Char('\''))
        || text.endsWith(QLatin1Char('"')) || text.endsWith(QLatin1Char('\'')))
        return QStringLiteral("新密钥的开头和结尾不能是空格或引号。");
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("新密钥不能含有控制字符。");
    // Compared as raw bytes with the key the settings file holds now.
    if (key == current)
        return QStringLiteral("新密钥与现在的密钥相同，没有更换。");
    return QString();
}
} // namespace

QString SettingsFileBeside(const QString &databasePath)
{
    // The settings file name is fixed; only its directory follows the database.
    return QFileInfo(databasePath).absolutePath() + QStringLiteral("/fabricdesk.ini");
}

void RekeyDatabase(const QString &databasePath, const QString &iniPath, const QByteArray &newKey)
{
    const QString shown = QDir::toNativeSeparators(databasePath);
    if (!QFileInfo(databasePath).isFile())
        throw AppError(QStringLiteral("数据库文件 %1 不存在。").arg(shown));
    ProgramLock lock(databasePath);
    switch (lock.acquire()) {
    case ProgramLock::Acquired:
        break;
    case ProgramLock::HeldByAnother:
        throw AppError(QStringLiteral("本程序正在使用数据库文件 %1，请先退出程序再更换密钥。").arg(shown));
    case ProgramLock::Failed:
        throw AppError(lock.errorMessage());
    }
    // The current key comes from the settings file, so every check below opens the file under
    // exactly that key.
    const QByteArray current = TGlobal::DatabaseKeyIn(iniPath);
    const QString refusal = keyRefusal(newKey, current);
    if (!refusal.isEmpty())
        throw AppError(refusal);

    // The file as it is: ours, sound, under the key the settings name.
    const QString damage = FileDamage(databasePath, current);
    if (!damage.isEmpty())
        throw AppError(QStringLiteral("数据库文件 %1 不能用设置文件中的密钥打开，或者已经损坏，没有更换密钥。\n%2")
                           .arg(shown, damage.section(QLatin1Char('\n'), 0, 0)));
    const QStringList foreign = ForeignSchemaObjects(databasePath, current);
    if (!foreign.isEmpty())
        throw AppError(QStringLiteral("数据库文件 %1 含有本系统没有建立过的数据库对象，没有更换密钥。\n%2")
                           .arg(shown, foreign.mid(0, 5).join(QLatin1Char('\n'))));

    // The new key is set on a copy, which must then open under it.
    const QString copy = databasePath + QStringLiteral(".rekey");
    // A journal left beside the copy by an earlier run is removed before the copy is written, so
    // it cannot be taken as belonging to the fresh copy.
    QFile::remove(copy + QStringLiteral("-journal"));
    if (!CopyFileReplacing(databasePath, copy))
        throw AppError(QStringLiteral("不能在 %1 旁边写入副本，没有更换密钥。").arg(shown));
    auto dropCopy = [&] {
        QFile::remove(copy);
        QFile::remove(copy + QStringLiteral("-journal"));
    };
    try {
        // The connection is scoped to the try block, so it is gone before the copy is checked and
        // renamed.
        Connection c;
        c.open(copy, current);
        if (sqlite3_rekey(c.handle(), newKey.constData(), static_cast<int>(newKey.size())) != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(c.handle())));
    } catch (const AppError &e) {
        dropCopy();
        throw AppError(QStringLiteral("更换密钥失败，数据库没有改变。\n%1").arg(e.message()));
    }
    // The copy is checked under the new key while the database itself is still untouched, so this
    // failure leaves nothing changed.
    const QString check = FileDamage(copy, newKey);
    if (!check.isEmpty()) {
        dropCopy();
        throw AppError(QStringLiteral("更换密钥后的检查没有通过，数据库没有改变。\n%1").arg(check));
    }

    // The settings first, then the file: each step undone if the next fails.
    IniFile ini(iniPath);
    // The settings go first: if saving fails, the database still has its old key and only the copy
    // is removed.
    ini.writeString(kSection, kKey, QString::fromUtf8(newKey));
    try {
        ini.save();
    } catch (const AppError &) {
        dropCopy();
        throw;
    }
    if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(databasePath).constData()) != 0) {
        // The rename failed, so the old key is written back to match the unchanged database.
        ini.writeString(kSection, kKey, QString::fromUtf8(current));
        ini.save();
        dropCopy();
        throw AppError(QStringLiteral("不能用新副本替换数据库文件 %1，数据库和设置文件都没有改变。").arg(shown));
    }
    QFile::remove(databasePath + QStringLiteral("-journal"));
}
