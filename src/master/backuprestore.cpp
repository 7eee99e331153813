#include "master/backuprestore.h"

#include "data/datamod.h"
#include "data/errors.h"
#include "data/filecopy.h"
#include "data/integrity.h"
#include "data/paths.h"
#include "data/salessummary.h"
#include "data/schema.h"
#include "data/tglobal.h"
#include "services/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

namespace {
const QString kHeld = QStringLiteral("出错!系统恢复数据时,应关闭所有数据表,建议您先退出本系统,再登录进行恢复!");
const QString kUnchanged = QStringLiteral("原有的数据没有改变。");

// Checks the chosen file's copy before anything in it can run: a trigger or
// view the program never made would run inside the program's own writes.
// True, with the outcome saying why, when it is refused.
bool incomingRefused(const QString &incoming, RestoreOutcome &outcome)
{
    try {
        const FileSchema schema = ReadFileSchema(incoming, Global->DatabaseKey());
        if (schema.summaryVersion > kSalesSummaryVersion) {
            outcome.result = RestoreResult::NewerVersion;
            outcome.version = schema.summaryVersion;
            return true;
        }
        if (!schema.foreign.isEmpty()) {
            outcome.result = RestoreResult::ForeignSchema;
            outcome.detail = schema.foreign.join(QLatin1Char('\n'));
            return true;
        }
        Connection check;
        check.open(incoming, Global->DatabaseKey(), Connection::OpenFor::Check);
        outcome.detail = DatabaseDamage(check);
    } catch (const AppError &e) {
        outcome.detail = e.message();
    }
    if (outcome.detail.isEmpty())
        return false;
    outcome.result = RestoreResult::NotADatabase;
    return true;
}

bool renameFile(const QString &from, const QString &to, WriteFailure *failure)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *failure = {errno, to};
    return false;
}
} // namespace

QString BackupFilePath(const QString &folder)
{
    return QDir(folder).filePath(QString::fromLatin1(kDatabaseFileName));
}

bool BackupDatabase(const QString &folder, WriteFailure *failure)
{
    const QString target = BackupFilePath(folder);
    const QString damage = DatabaseDamage(DemoDM->democnn);
    if (!damage.isEmpty())
        throw AppError(QStringLiteral("数据库文件已损坏，不能备份（以前的备份没有改变）：\n%1\n（检查结果：%2）")
                           .arg(QDir::toNativeSeparators(DatabasePath()), damage.section(QLatin1Char('\n'), 0, 0)));
    DemoDM->democnn.close();
    // The closed file is the whole database unless its log could not be
    // merged: then no copy is made.
    WriteFailure why;
    const bool copied = !LogLeftBeside(DatabasePath()) && CopyFileReplacing(DatabasePath(), target, &why);
    if (failure)
        *failure = why;
    DemoDM->Reconnect();
    return copied;
}

QString BackupFailureMessage(const QString &folder, const WriteFailure &failure)
{
    const QString cause = WriteFailureCause(failure.error, folder);
    if (cause.isEmpty())
        return failure.error == 0
                   ? QStringLiteral("数据备份出错，请确定退出了所有应用程序！")
                   : QStringLiteral("数据备份出错，请确定退出了所有应用程序！\n") + WriteFailureDetail(failure);
    return QStringLiteral("数据备份出错：%1\n以前的备份没有改变。\n%2").arg(cause, WriteFailureDetail(failure));
}

bool SamePath(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

QString RestoreCopyPath()
{
    return DatabasePath() + QStringLiteral(".restore");
}

void RemoveStaleRestoreCopy()
{
    const QString incoming = RestoreCopyPath();
    QFile::remove(incoming);
    RemoveLogsBeside(incoming);
    QFile::remove(CopyTemporaryPath(incoming));
    QFile::remove(CopyTemporaryPath(DatabasePath()));
}

RestoreOutcome RestoreDatabase(const QString &source, const QString &safetyFolder)
{
    RestoreOutcome outcome;
    const QString live = DatabasePath();
    const QString incoming = RestoreCopyPath();
    auto failed = [&](RestoreStep step) {
        RemoveStaleRestoreCopy();
        outcome.result = RestoreResult::CopyFailed;
        outcome.step = step;
        return outcome;
    };

    // The chosen file, copied beside the live one, must be a sound database
    // of this program under the key in use. What a killed restore left goes
    // first: no journal or log of another file is ever played back into the
    // new copy. The live file and its connection stay as they are until the
    // copy has passed.
    RemoveStaleRestoreCopy();
    if (!CopyFileReplacing(source, incoming, &outcome.failure))
        return failed(outcome.failure.path == source ? RestoreStep::ReadSource : RestoreStep::CopyIn);
    if (incomingRefused(incoming, outcome)) {
        RemoveStaleRestoreCopy();
        return outcome;
    }

    // The live file must be whole (its log merged) to be kept before it is
    // replaced.
    DemoDM->democnn.close();
    auto reopenLive = [&](RestoreStep step) {
        failed(step);
        DemoDM->Reconnect();
        return outcome;
    };
    if (LogLeftBeside(live))
        return reopenLive(RestoreStep::LiveHeld);
    // The live file is kept before it is replaced; what a killed restore
    // left half-written there goes first.
    if (!QDir().mkpath(safetyFolder)) {
        outcome.failure = {0, safetyFolder};
        return reopenLive(RestoreStep::SafetyFolder);
    }
    const QDir safety(safetyFolder);
    for (const QString &left : safety.entryList({QStringLiteral("*恢复前qvtdemo.mdb.tmp")}, QDir::Files))
        QFile::remove(safety.filePath(left));
    outcome.safetyCopy =
        safety.filePath(Now().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("恢复前qvtdemo.mdb"));
    if (!CopyFileReplacing(live, outcome.safetyCopy, &outcome.failure)) {
        outcome.safetyCopy.clear();
        return reopenLive(RestoreStep::SafetyCopy);
    }
    QFile::setPermissions(incoming, QFile::permissions(live));
    RemoveLogsBeside(live);
    if (!renameFile(incoming, live, &outcome.failure))
        return reopenLive(RestoreStep::Replace);
    try {
        DemoDM->Reconnect();
    } catch (const AppError &e) {
        // Back to the file as it was.
        outcome.detail = e.message();
        CopyFileReplacing(outcome.safetyCopy, live);
        return reopenLive(RestoreStep::Reopen);
    }
    // The file just passed the check: the next start need not read it all.
    RecordSoundFile(live);
    outcome.result = RestoreResult::Restored;
    return outcome;
}

QString RestoreFailureMessage(const RestoreOutcome &outcome, const QString &source, const QString &safetyFolder)
{
    const QString detail =
        outcome.failure.error ? QStringLiteral("\n") + WriteFailureDetail(outcome.failure) : QString();
    QString why;
    switch (outcome.step) {
    case RestoreStep::ReadSource:
        why = QStringLiteral("所选文件 %1 不能读取。请检查这个文件的读取权限，或者把它复制到本机后再恢复。")
                  .arg(QDir::toNativeSeparators(source));
        break;
    case RestoreStep::CopyIn: {
        const QString cause = WriteFailureCause(outcome.failure.error, ProgramDir());
        if (!cause.isEmpty())
            why = QStringLiteral("所选文件要先复制到程序所在的文件夹里检查，但是") + cause;
        break;
    }
    case RestoreStep::Replace:
        why = WriteFailureCause(outcome.failure.error, ProgramDir());
        break;
    case RestoreStep::SafetyFolder:
        why = QStringLiteral(
                  "恢复前的数据要先保存到自动备份目录 %1，但是这个文件夹不能建立（路径中有同名的文件，或者没有权限）。"
                  "请在“自动备份目录设置”中选择一个可以写入的文件夹，然后再恢复。")
                  .arg(QDir::toNativeSeparators(safetyFolder));
        break;
    case RestoreStep::SafetyCopy: {
        const QString cause = WriteFailureCause(outcome.failure.error, safetyFolder);
        if (!cause.isEmpty())
            why = QStringLiteral("恢复前的数据要先保存到自动备份目录，但是") + cause;
        break;
    }
    case RestoreStep::Reopen:
        why = QStringLiteral("所选文件复制过来以后不能打开，已经换回原来的文件。（%1）").arg(outcome.detail);
        break;
    case RestoreStep::None:
    case RestoreStep::LiveHeld:
        break;
    }
    if (why.isEmpty())
        return kHeld + detail;
    return QStringLiteral("数据没有恢复：%1\n%2%3").arg(why, kUnchanged, detail);
}

void ClearDocuments(const QDate &from, const QDate &to)
{
    Connection &db = DemoDM->democnn;
    const SqlParams range = {{"rq0", from}, {"rq1", to}};
    Transaction transaction(db);
    Query documents(&db);
    documents.add(QStringLiteral("select djh from x_djhzb  where drq>= :rq0 and drq<= :rq1  "));
    documents.setParam(QStringLiteral("rq0"), from);
    documents.setParam(QStringLiteral("rq1"), to);
    documents.open();
    for (documents.first(); !documents.eof(); documents.next())
        db.exec(QStringLiteral("delete from x_hkb where qkdh= :qkdh "),
                {{"qkdh", documents.text(QStringLiteral("djh"))}});
    for (const char *table : {"x_djmxb", "x_djhzb"})
        db.exec(QStringLiteral("delete from %1 where drq>= :rq0 and drq<= :rq1 ").arg(QLatin1String(table)), range);
    transaction.commit();
}
