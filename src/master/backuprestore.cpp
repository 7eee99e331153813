#include "master/backuprestore.h"

#include "data/datamod.h"
#include "data/errors.h"
#include "data/filecopy.h"
#include "data/integrity.h"
#include "data/paths.h"
#include "data/schema.h"
#include "data/tglobal.h"
#include "services/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {
// A journal or log left beside a file name belongs to the file that was
// there: it must never be played back into another file put under that name.
void removeJournal(const QString &databasePath)
{
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(databasePath + QLatin1String(suffix));
}
} // namespace

QString BackupFilePath(const QString &folder)
{
    return QDir(folder).filePath(QString::fromLatin1(kDatabaseFileName));
}

bool BackupDatabase(const QString &folder)
{
    const QString target = BackupFilePath(folder);
    const QString damage = DatabaseDamage(DemoDM->democnn);
    if (!damage.isEmpty())
        throw AppError(QStringLiteral("数据库文件已损坏，不能备份（以前的备份没有改变）：\n%1\n（检查结果：%2）")
                           .arg(QDir::toNativeSeparators(DatabasePath()), damage.section(QLatin1Char('\n'), 0, 0)));
    DemoDM->democnn.close();
    // The closed file is the whole database unless its log could not be
    // merged: then no copy is made.
    const bool copied = !LogLeftBeside(DatabasePath()) && CopyFileReplacing(DatabasePath(), target);
    if (copied)
        removeJournal(target);
    DemoDM->Reconnect();
    return copied;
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
    for (const QString &left : {incoming, incoming + QStringLiteral("-journal"), incoming + QStringLiteral(".tmp"),
                                DatabasePath() + QStringLiteral(".tmp")})
        QFile::remove(left);
}

RestoreOutcome RestoreDatabase(const QString &source, const QString &safetyFolder)
{
    RestoreOutcome outcome;
    const QString live = DatabasePath();
    const QString incoming = RestoreCopyPath();
    DemoDM->democnn.close();
    auto reopenLive = [&] {
        RemoveStaleRestoreCopy();
        DemoDM->Reconnect();
    };

    // The chosen file, copied beside the live one, must be a sound database
    // of this program under the key in use. What a killed restore left goes
    // first: a stale journal must never be played back into the new copy.
    // The live file must be whole (its log merged) to be kept before it is
    // replaced.
    RemoveStaleRestoreCopy();
    if (LogLeftBeside(live) || !CopyFileReplacing(source, incoming)) {
        reopenLive();
        return outcome;
    }
    // Its schema is checked before anything in it can run: a trigger or
    // view the program never made would run inside the program's own writes.
    try {
        const QStringList foreign = ForeignSchemaObjects(incoming, Global->DatabaseKey());
        if (!foreign.isEmpty()) {
            outcome.result = RestoreResult::ForeignSchema;
            outcome.detail = foreign.join(QLatin1Char('\n'));
            reopenLive();
            return outcome;
        }
    } catch (const AppError &e) {
        outcome.result = RestoreResult::NotADatabase;
        outcome.detail = e.message();
        reopenLive();
        return outcome;
    }
    {
        Connection check;
        try {
            check.open(incoming, Global->DatabaseKey(), Connection::OpenFor::Check);
            outcome.detail = DatabaseDamage(check);
        } catch (const AppError &e) {
            outcome.detail = e.message();
        }
    }
    if (!outcome.detail.isEmpty()) {
        outcome.result = RestoreResult::NotADatabase;
        reopenLive();
        return outcome;
    }

    // The live file is kept before it is replaced.
    QDir().mkpath(safetyFolder);
    outcome.safetyCopy =
        QDir(safetyFolder)
            .filePath(Now().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("恢复前qvtdemo.mdb"));
    if (!CopyFileReplacing(live, outcome.safetyCopy)) {
        outcome.safetyCopy.clear();
        reopenLive();
        return outcome;
    }
    QFile::setPermissions(incoming, QFile::permissions(live));
    removeJournal(live);
    if (std::rename(QFile::encodeName(incoming).constData(), QFile::encodeName(live).constData()) != 0) {
        reopenLive();
        return outcome;
    }
    try {
        DemoDM->Reconnect();
    } catch (const AppError &) {
        // Back to the file as it was.
        CopyFileReplacing(outcome.safetyCopy, live);
        reopenLive();
        return outcome;
    }
    // The file just passed the check: the next start need not read it all.
    RecordSoundFile(live);
    outcome.result = RestoreResult::Restored;
    return outcome;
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
