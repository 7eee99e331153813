#include "app/login.h"

#include "data/connection.h"
#include "data/datamod.h"
#include "data/filecopy.h"
#include "data/integrity.h"
#include "data/passwords.h"
#include "data/paths.h"
#include "data/tglobal.h"
#include "master/backuprestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <system_error>
#include <thread>
#include <unistd.h>

QStringList StaffNumbers()
{
    Query q;
    q.add(QStringLiteral("select py from zgxxb order by iid "));
    q.open();
    QStringList numbers;
    for (q.first(); !q.eof(); q.next())
        numbers << q.text(QStringLiteral("py"));
    return numbers;
}

std::optional<Session::Operator> CheckLogin(const QString &userNo, const QString &password)
{
    Query q;
    // The number matches without regard to letter case; the password is
    // checked against the stored hash of each row of that number.
    q.add(QStringLiteral("select * from zgxxb where py= :py order by iid "));
    q.setParam(QStringLiteral("py"), userNo);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        if (VerifyPassword(password, q.text(QStringLiteral("mm"))))
            return Session::Operator{userNo, q.text(QStringLiteral("py")), q.text(QStringLiteral("zgxm")),
                                     q.text(QStringLiteral("qxmc"))};
    }
    return std::nullopt;
}

namespace {
bool renameFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The hour's copy in the folder (made when missing, one level only: a
// missing parent makes the creation fail), or an empty text when the folder
// is not there.
QString closeTimeCopyPath(const QString &folder, const QDateTime &moment)
{
    if (folder.isEmpty())
        return QString();
    QDir dir(folder);
    if (!dir.exists()) {
        const QFileInfo info(QDir::cleanPath(folder));
        if (!QDir(info.absolutePath()).exists() || !QDir().mkdir(info.absoluteFilePath()))
            return QString();
    }
    return QDir(folder).filePath(moment.toString(QStringLiteral("yyyyMMddHH")) + QStringLiteral("qvtdemo.mdb"));
}
} // namespace

QString MakeCloseTimeCopy(const QString &databasePath, const QString &folder, const QDateTime &moment)
{
    const QString target = closeTimeCopyPath(folder, moment);
    return !target.isEmpty() && CopyFileReplacing(databasePath, target) ? target : QString();
}

void RemoveCloseTimeCopyLeftovers(const QString &folder)
{
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    // A copy that was killed before it was whole or checked.
    for (const QString &left : dir.entryList({QStringLiteral("*qvtdemo.mdb.tmp"), QStringLiteral("*qvtdemo.mdb.new"),
                                              QStringLiteral("*qvtdemo.mdb.new.tmp")},
                                             QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(dir.filePath(left));
    // An hour's earlier copy put aside: it goes once the hour's copy stands
    // in its place, and takes its place back when none does (an earlier
    // version put it aside before the new copy took the name).
    const QString aside = QStringLiteral(".replaced");
    for (const QString &left : dir.entryList({QStringLiteral("*qvtdemo.mdb") + aside}, QDir::Files)) {
        const QString path = dir.filePath(left);
        const QString hours = path.chopped(aside.size());
        if (QFileInfo::exists(hours) || !renameFile(path, hours))
            QFile::remove(path);
    }
}

CloseTimeResult CheckAndCopyAtClose(const QString &databasePath, const QByteArray &key, const QString &folder,
                                    const QDateTime &moment, const std::function<void(double)> &progress)
{
    CloseTimeResult result;
    // A log the close could not merge holds what the file lacks: the file
    // alone is neither copied nor checked (the next start merges it).
    if (LogLeftBeside(databasePath)) {
        if (progress)
            progress(1.0);
        return result;
    }
    const QString target = closeTimeCopyPath(folder, moment);
    // The copy is made under a name of its own while the check reads the
    // file; it takes the hour's name only when the check passed.
    const QString pending = target.isEmpty() ? QString() : target + QStringLiteral(".new");
    // The hour's copy a copy replaces stays under this second name until
    // the next close removes it while that one's check runs: giving the
    // space of a large file back can take the disk a moment, which the
    // close then does not wait for.
    const QString replaced = target.isEmpty() ? QString() : target + QStringLiteral(".replaced");
    const double size = std::max<qint64>(1, QFileInfo(databasePath).size());
    std::atomic<qint64> checked{0};
    std::atomic<bool> checkDone{false}, copyDone{false};
    bool copied = false;
    const auto copy = [&] {
        if (target.isEmpty())
            return;
        RemoveCloseTimeCopyLeftovers(QFileInfo(target).absolutePath());
        copied = CopyFileReplacing(databasePath, pending);
    };
    try {
        std::jthread copier([&] {
            copy();
            copyDone = true;
        });
        std::jthread checker([&] {
            result.damage = FileDamage(databasePath, key, &checked);
            checkDone = true;
        });
        // The check reads every page once: what it has read is the share
        // done (the copy of the same pages runs beside it).
        while (!checkDone || !copyDone) {
            if (progress)
                progress(std::min(0.99, checked / size));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    } catch (const std::system_error &) {
        // No thread to run them on: one after the other.
        if (!checkDone)
            result.damage = FileDamage(databasePath, key);
        if (!copyDone)
            copy();
    }
    if (result.damage.isEmpty()) {
        // The next start need not read the whole file again.
        RecordSoundFile(databasePath);
        if (copied) {
            WriteStep("checked", target);
            // The hour's copy keeps a second name before the checked copy
            // takes its name in one step, so that at every moment the hour
            // has a sound copy under its name. Where the disk has no links
            // the rename alone replaces it. The copy is the owner's only,
            // whatever the hour's copy it replaces was (CopyFileReplacing);
            // a link at its name is replaced, never followed.
            QFile::remove(replaced);
            if (QFileInfo(target).isFile())
                ::link(QFile::encodeName(target).constData(), QFile::encodeName(replaced).constData());
            WriteStep("linked", target);
            if (renameFile(pending, target)) {
                result.copy = target;
                WriteStep("renamed", target);
            }
        }
    }
    // A damaged file's copy, or one that could not take its name, goes.
    if (!pending.isEmpty())
        QFile::remove(pending);
    if (progress)
        progress(1.0);
    return result;
}

void RemoveLeftoversOfKilledCopies()
{
    RemoveStaleRestoreCopy();
    const QString folder = CloseTimeCopyFolder();
    RemoveCloseTimeCopyLeftovers(folder);
    const QString backups = ProgramDir() + QStringLiteral("backup");
    if (!SamePath(folder, backups))
        RemoveCloseTimeCopyLeftovers(backups);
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
        text += QStringLiteral("备份文件夹 %1 里没有自动备份。请找到最近一次的数据备份，")
                    .arg(QDir::toNativeSeparators(folder));
    else
        text += QStringLiteral("最近一次完好的自动备份是：\n%1\n请").arg(QDir::toNativeSeparators(copy));
    text += QStringLiteral("先把损坏的文件改名留存，再把备份复制为上面的数据库文件，然后重新启动本程序。");
    return text;
}

QString PageSizeNotConvertedMessage(const QString &why)
{
    return QStringLiteral("数据库文件没有转换为新的格式，本次照常使用原来的文件（检查和查询慢一些）。\n") + why;
}

QString PageSizeConvertedMessage(const QString &keptCopy)
{
    return QStringLiteral("数据库文件已经转换为新的格式，检查和查询都更快了。\n转换前的文件原样保留在：\n%1")
        .arg(QDir::toNativeSeparators(keptCopy));
}
