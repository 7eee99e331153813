// Backup and restore of the database file, the close-time copy's folder,
// and the clearing of documents.
#include "data/connection.h"
#include "data/datamod.h"
#include "data/filecopy.h"
#include "data/integrity.h"
#include "data/paths.h"
#include "data/salessummary.h"
#include "data/schema.h"
#include "data/supplied.h"
#include "master/backuprestore.h"
#include "master/cleardatadialog.h"
#include "master/backupdialog.h"
#include "services/dialogs.h"
#include "support/fixtures.h"
#include "support/seed.h"
#include "support/mainwindow_fixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <cerrno>
#include <sys/stat.h>

namespace {
// A saved document of one line, 100 owed.
void saveDocument(const QString &djh, const QString &date)
{
    // Header and line share djh, drq and khmc, so they make up one saved document. The line's je
    // of 100 matches the header's zje, and the header's wfkje of 100 leaves the whole amount owed.
    seed::Add(seed::Header{.djh = djh, .drq = date, .khmc = QStringLiteral("甲"), .zje = 100, .wfkje = 100});
    seed::Add(seed::Line{.djh = djh,
                         .drq = date,
                         .khmc = QStringLiteral("甲"),
                         .spmc = QStringLiteral("布"),
                         .xhgg = QStringLiteral("红"),
                         .sl = 10,
                         .je = 100});
}

// Sorting the djh values before group_concat makes the result independent of insertion order, so
// tests can compare whole strings such as "XS240510000001,XS240510000003". With no rows left, the
// tests expect an empty QString.
QString documents(ProgramFolder &folder)
{
    return folder.scalar(QStringLiteral("select group_concat(djh, ',') from (select djh from x_djhzb order by djh)"));
}

// Fills the restore source and answers the question with Yes.
void restoreFrom(TFormxtbf &dialog, ScriptedPrompt &prompt, const QString &file)
{
    // rb3 is checked first so that BitBtn2 acts on the restore source in Edit2. The Yes answer is
    // queued before the click because the question is asked during the click; queued afterwards,
    // it would reach nothing.
    dialog.rb3->setChecked(true);
    dialog.Edit2->setText(file);
    prompt.answer(true);
    dialog.BitBtn2->click();
}

// Only the permission bits are kept: a regular file with mode 0100600 gives 0100600 & 0777 = 0600.
// If stat fails, the zero-initialised struct makes the result 0.
int modeOf(const QString &path)
{
    struct stat s {};
    ::stat(QFile::encodeName(path).constData(), &s);
    return s.st_mode & 0777;
}

// This is the shared start of the refusals for a text file, a file under another key and a damaged
// file. The test of foreign tables expects a different message.
const QString kRefused = QStringLiteral("所选文件不是本系统的数据库");

// The session of the administrator, who alone may restore.
Session &administrator(ProgramFolder &folder)
{
    // The login is repeated for every dialog, so each TFormxtbf is built on the administrator's
    // session whatever an earlier case left behind.
    folder.loginAs(QString::fromLatin1(kAdministratorNo), QStringLiteral("所有|"));
    return folder.session();
}
} // namespace

// A backup is made and another document is saved. Restoring must then bring the live file back to
// the backup's single document and keep the replaced file in the backup folder.
TEST(BackupRestore, RoundTripTakesTheProgramBackToTheBackupAndItWorksOnAtOnce)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    saveDocument(QStringLiteral("XS240510000001"), QStringLiteral("2024-05-10"));
    // This is where the first backup is expected to land when Edit1 keeps its default, the backup
    // folder under the program folder.
    const QString backup = folder.dir() + QStringLiteral("backup/qvtDemo.mdb");
    {
        TFormxtbf dialog(administrator(folder));
        EXPECT_EQ(dialog.Edit1->text(), folder.dir() + QStringLiteral("backup"));
        // Clicking BitBtn1 with the default settings must make the backup, report its path under
        // the caption checked next, and accept the dialog.
        dialog.BitBtn1->click();
        EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("数据备份完毕\n备份文件：") + backup});
        EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("提示")});
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    ASSERT_TRUE(QFileInfo::exists(backup));
    EXPECT_EQ(modeOf(backup), 0600);
    // An empty list from FileDamage means the copy opens under the program's key and shows no
    // damage.
    EXPECT_TRUE(FileDamage(backup, Global->DatabaseKey()).isEmpty());

    // This document exists only in the live file, not in the backup, so its disappearance after
    // the restore proves the backup's contents were taken.
    saveDocument(QStringLiteral("XS240510000002"), QStringLiteral("2024-05-10"));
    prompt.reset();
    {
        TFormxtbf dialog(administrator(folder));
        restoreFrom(dialog, prompt, backup);
        // The restore must ask exactly one question, the one answered Yes by restoreFrom, before
        // reporting success.
        EXPECT_EQ(prompt.questions.size(), 1);
        EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("数据已经恢复!")});
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(documents(folder), QStringLiteral("XS240510000001"));
    // A document saved right after the restore must land in the restored file. This shows the live
    // connection was reopened on it without a restart.
    saveDocument(QStringLiteral("XS240510000003"), QStringLiteral("2024-05-10"));
    EXPECT_EQ(documents(folder), QStringLiteral("XS240510000001,XS240510000003"));
    EXPECT_EQ(modeOf(folder.databasePath()), 0600);
    // The restore copies the chosen file next to the live one under a .restore suffix. That
    // working copy must be gone once the restore has finished.
    EXPECT_FALSE(QFileInfo::exists(folder.databasePath() + QStringLiteral(".restore")));
    // The file as it was before the restore is kept in the close-time copy folder.
    const QStringList kept =
        QDir(folder.dir() + QStringLiteral("backup")).entryList({QStringLiteral("*恢复前qvtdemo.mdb")});
    // The copy of the replaced file is matched by its name's ending, so exactly one such copy must
    // exist after one restore.
    ASSERT_EQ(kept.size(), 1);
    Connection before;
    before.open(folder.dir() + QStringLiteral("backup/") + kept.first(), Global->DatabaseKey());
    Query q(&before);
    q.add(QStringLiteral("select count(*) from x_djhzb"));
    q.open();
    // Two rows prove the kept copy is the file as it stood before the restore, holding both 000001
    // and 000002.
    EXPECT_EQ(q.textAt(0, 0), QStringLiteral("2"));
}

TEST(BackupRestore, ADamagedLiveFileIsNeverCopiedOverTheLastGoodBackup)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    // Forty documents are numbered 01 to 40 by the zero-padded arg; for example, i = 7 gives
    // XS240510000007.
    for (int i = 1; i <= 40; ++i)
        saveDocument(QStringLiteral("XS2405100000%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("2024-05-10"));
    const QString backup = folder.dir() + QStringLiteral("backup/qvtDemo.mdb");
    {
        TFormxtbf dialog(administrator(folder));
        dialog.BitBtn1->click();
        ASSERT_EQ(prompt.messages, QStringList{QStringLiteral("数据备份完毕\n备份文件：") + backup});
    }
    // The bytes of the good backup are kept so that, after the failed second backup, the file can
    // be compared byte for byte.
    QFile good(backup);
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray goodBytes = good.readAll();
    good.close();

    // The live connection is closed before its file is overwritten on disk. It is reopened after
    // the damage so that the next backup reads the damaged file.
    DemoDM->democnn.close();
    {
        QFile live(folder.databasePath());
        ASSERT_TRUE(live.open(QIODevice::ReadWrite));
        // Twenty-one bytes past the middle of the live file are overwritten. The backup must
        // detect this as damage.
        live.seek(live.size() / 2 + 100);
        live.write(QByteArray(21, '\x5a'));
    }
    DemoDM->Reconnect();
    prompt.reset();
    {
        TFormxtbf dialog(administrator(folder));
        dialog.BitBtn1->click();
        // Exactly one message is expected, beginning with the refusal for a damaged file, and the
        // dialog must not be accepted.
        ASSERT_EQ(prompt.messages.size(), 1);
        EXPECT_TRUE(prompt.messages[0].startsWith(QStringLiteral("数据库文件已损坏，不能备份")))
            << prompt.messages[0].toStdString();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    // The earlier backup must be untouched: a damaged file never replaces it.
    EXPECT_EQ(good.readAll(), goodBytes);
}

TEST(BackupRestore, FilesThatAreNotSoundDatabasesOfThisProgramAreRefused)
{
    ProgramFolder folder;
    saveDocument(QStringLiteral("XS240510000001"), QStringLiteral("2024-05-10"));
    QTemporaryDir elsewhere;
    // The file has the right extension but contains plain text, not a database.
    auto textFile = [&] {
        const QString path = elsewhere.filePath("notes.mdb");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("not a database at all");
        return path;
    };
    // The file has the program's schema but is created under a key other than the program's, so
    // opening it with the program's key must fail.
    auto otherKey = [&] {
        const QString path = elsewhere.filePath("otherkey.mdb");
        Connection c;
        c.create(path, "another key");
        CreateSchema(c);
        return path;
    };
    // The file uses the program's key but holds only a table the program never makes. It gets its
    // own refusal, kForeign, not kRefused.
    auto foreign = [&] {
        const QString path = elsewhere.filePath("foreign.mdb");
        Connection c;
        c.create(path, Global->DatabaseKey());
        c.exec(QStringLiteral("create table t (a)"));
        return path;
    };
    // The live file is copied while its connection is closed so the copy holds all written data.
    // The copy, not the live file, is then damaged in the same way as the earlier test.
    auto damaged = [&] {
        const QString path = elsewhere.filePath("damaged.mdb");
        DemoDM->democnn.close();
        QFile::copy(folder.databasePath(), path);
        DemoDM->Reconnect();
        QFile f(path);
        f.open(QIODevice::ReadWrite);
        f.seek(f.size() / 2 + 100);
        f.write(QByteArray(21, '\x5a'));
        return path;
    };
    const QString kForeign = QStringLiteral("所选文件含有本系统没有建立过的数据库对象，不能恢复！");
    const std::tuple<const char *, std::function<QString()>, QString> cases[] = {{"text file", textFile, kRefused},
                                                                                 {"another key", otherKey, kRefused},
                                                                                 {"foreign tables", foreign, kForeign},
                                                                                 {"damaged", damaged, kRefused}};
    // Each case gets a fresh prompt and dialog. Every refusal must leave the connection open, the
    // single document in place and no .restore file behind.
    for (const auto &[what, make, refusal] : cases) {
        const QString source = make();
        ScriptedPrompt prompt;
        TFormxtbf dialog(administrator(folder));
        restoreFrom(dialog, prompt, source);
        ASSERT_EQ(prompt.messages.size(), 1) << what;
        EXPECT_TRUE(prompt.last().startsWith(refusal)) << what << prompt.last().toStdString();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(DemoDM->democnn.isOpen()) << what;
        EXPECT_EQ(documents(folder), QStringLiteral("XS240510000001")) << what;
        EXPECT_FALSE(QFileInfo::exists(folder.databasePath() + QStringLiteral(".restore"))) << what;
    }
}

TEST(BackupRestore, ACopyThatCannotBeMadeChangesNothingAndSaysWhyAndWhatToDo)
{
    ProgramFolder folder;
    saveDocument(QStringLiteral("XS240510000001"), QStringLiteral("2024-05-10"));
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath("good.mdb");
    // The restore source is a sound database of the program's own schema, so any failure comes
    // only from the injected write error or the blocked folder.
    MakeSuppliedDatabase(source, Global->DatabaseKey());
    const QString backupFolder = folder.dir() + QStringLiteral("backup");
    QDir().mkpath(backupFolder);
    // The expected backup file is written in advance so the checks below can tell whether a failed
    // operation overwrote it.
    const QString backup = BackupFilePath(backupFolder);
    {
        QFile earlier(backup);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the earlier backup");
    }
    struct Case {
        const char *what;
        const char *failingFile; // the write that fails, by a part of its name
        int error;
        const char *button; // "备份" or "恢复"
        QString message; // the start of what is said
        QString named; // the folder it names
    };
    // Each case names the failing write by a part of its path, the error number to return, the
    // button to press, and the start of the message expected to name the affected folder.
    const Case cases[] = {
        {"a backup to a full disk", "backup/qvtDemo.mdb", ENOSPC, "备份",
         QStringLiteral("数据备份出错：") + QDir::toNativeSeparators(backupFolder)
             + QStringLiteral(" 所在的磁盘空间不足。请腾出磁盘空间"),
         backupFolder},
        {"a restore whose safety copy's folder cannot be written", "恢复前", EACCES, "恢复",
         QStringLiteral("数据没有恢复：恢复前的数据要先保存到自动备份目录，但是")
             + QDir::toNativeSeparators(backupFolder) + QStringLiteral(" 不能写入（只读或没有权限）。"),
         backupFolder},
        {"a restore on a full disk of the program folder", "qvtDemo.mdb.restore", ENOSPC, "恢复",
         QStringLiteral("数据没有恢复：所选文件要先复制到程序所在的文件夹里检查，但是")
             + QDir::toNativeSeparators(folder.dir()) + QStringLiteral(" 所在的磁盘空间不足。"),
         folder.dir()},
        {"a restore whose safety copy's folder cannot be made", nullptr, 0, "恢复",
         QStringLiteral("数据没有恢复：恢复前的数据要先保存到自动备份目录 ")
             + QDir::toNativeSeparators(folder.dir() + QStringLiteral("blocker/backup"))
             + QStringLiteral("，但是这个文件夹不能建立"),
         QString()},
    };
    for (const Case &c : cases) {
        ScriptedPrompt prompt;
        // A file in the way of the safety copy's folder, or a write that fails.
        Global->strautopath = c.failingFile ? backupFolder : folder.dir() + QStringLiteral("blocker/backup");
        QFile(folder.dir() + QStringLiteral("blocker")).open(QIODevice::WriteOnly);
        // The hook returns the case's error only for a "write" step whose path contains
        // failingFile, and 0 otherwise. For example, a write to ".../backup/qvtDemo.mdb" in the
        // first case gets ENOSPC. With failingFile null, nothing fails.
        SetWriteStepHook([&](const char *step, const QString &path) {
            return c.failingFile && QByteArray(step) == "write" && path.contains(QString::fromUtf8(c.failingFile))
                       ? c.error
                       : 0;
        });
        TFormxtbf dialog(administrator(folder));
        if (QByteArray(c.button) == "备份") {
            dialog.BitBtn1->click();
        } else {
            restoreFrom(dialog, prompt, source);
        }
        // The hook captures c by reference, so it is cleared before any ASSERT can leave the loop
        // early and leave the hook pointing at a destroyed case.
        SetWriteStepHook({});
        ASSERT_EQ(prompt.messages.size(), 1) << c.what;
        EXPECT_TRUE(prompt.last().startsWith(c.message)) << c.what << ": " << prompt.last().toStdString();
        // Every message, whichever step failed, must say the data did not change.
        EXPECT_EQ(prompt.last().contains(QStringLiteral("没有改变")), true) << c.what;
        EXPECT_NE(dialog.result(), QDialog::Accepted) << c.what;
        EXPECT_TRUE(DemoDM->democnn.isOpen()) << c.what;
        EXPECT_EQ(documents(folder), QStringLiteral("XS240510000001")) << c.what;
        QFile earlier(backup);
        ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
        EXPECT_EQ(earlier.readAll(), QByteArray("the earlier backup")) << c.what;
        // Nothing half-written is left.
        EXPECT_EQ(QDir(backupFolder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("qvtDemo.mdb")})
            << c.what;
        // The working copy of the restore source must also be gone after every failure.
        EXPECT_FALSE(QFileInfo::exists(RestoreCopyPath())) << c.what;
    }
}

TEST(BackupRestore, ChecksBeforeAnythingIsCopied)
{
    ProgramFolder folder;
    QTemporaryDir elsewhere;
    const QString link = elsewhere.filePath("LIVE.MDB");
    // The link gives the live database another path with an upper-case name. The restore must
    // still recognise it as the live file.
    QFile::link(folder.databasePath(), link);
    struct Case {
        const char *what;
        std::function<void(TFormxtbf &)> set;
        // This is a pointer to the member button to click, so one loop drives both BitBtn1 and
        // BitBtn2.
        QPushButton *TFormxtbf::*button;
        // This is the number of Yes answers queued. The two cases that need one reach the
        // confirmation question before their check refuses them.
        int answers;
        const char *message;
    };
    const Case cases[] =
        {
            {"backup while restoring", [](TFormxtbf &d) { d.rb3->setChecked(true); }, &TFormxtbf::BitBtn1, 0,
             "请您先选择恢复路径！"},
            {"backup into the program folder",
             [&](TFormxtbf &d) {
        d.RadioButton2->setChecked(true);
        d.Edit1->setText(folder.dir() + QStringLiteral("."));
             },
             &TFormxtbf::BitBtn1, 0, "备份路径不对，不能备份！"},
            {"backup under a missing folder",
             [&](TFormxtbf &d) {
        d.RadioButton2->setChecked(true);
        d.Edit1->setText(folder.dir() + QStringLiteral("no/such"));
             },
             &TFormxtbf::BitBtn1, 0, "路径不存在，不能备份！"},
               {"restore without a file", [](TFormxtbf &d) { d.rb3->setChecked(true); }, &TFormxtbf::BitBtn2, 0,
                "请您先选择需恢复的源数据路径！"},
               {"restore of a missing file",
                [&](TFormxtbf &d) {
        d.rb3->setChecked(true);
        d.Edit2->setText(folder.dir() + QStringLiteral("none.mdb"));
                },
                &TFormxtbf::BitBtn2, 1, "以前备份的路径或文件找不到,不能恢复！"},
        {"restore of the live file by another name",
         [&](TFormxtbf &d) {
        d.rb3->setChecked(true);
        d.Edit2->setText(link);
         },
         &TFormxtbf::BitBtn2, 1, "以前备份的路径或文件不对，不能备份！"},
        };
    // Each case must produce exactly one message while the live connection stays open.
    for (const Case &c : cases) {
        ScriptedPrompt prompt;
        for (int i = 0; i < c.answers; ++i)
            prompt.answer(true);
        TFormxtbf dialog(administrator(folder));
        c.set(dialog);
        (dialog.*c.button)->click();
        ASSERT_EQ(prompt.messages.size(), 1) << c.what;
        // Only the first line of the message is compared, so details added after a newline do not
        // matter.
        EXPECT_EQ(prompt.messages[0].section(QLatin1Char('\n'), 0, 0), QString::fromUtf8(c.message)) << c.what;
        EXPECT_TRUE(DemoDM->democnn.isOpen()) << c.what;
    }
    // None of the cases may have created a backup file in the default folder.
    EXPECT_FALSE(QFileInfo::exists(folder.dir() + QStringLiteral("backup/qvtDemo.mdb")));
}

TEST(BackupRestore, CloseTimeCopyFolderIsChosenTypedOrKept)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    QTemporaryDir chosen;
    // The chooser hook checks the caption it is called with and answers with the temporary folder,
    // standing in for the user's choice.
    SetChooseFolderHook([&](const QString &caption, const QString &) {
        EXPECT_EQ(caption, QStringLiteral("自动备份路径选择"));
        return chosen.path();
    });
    {
        TFormxtbf dialog(administrator(folder));
        EXPECT_EQ(dialog.Edit213->text(), folder.dir() + QStringLiteral("backup"));
        dialog.BitBtn151->click();
        EXPECT_EQ(dialog.Edit213->text(), chosen.path());
        // A fresh TGlobal read from the ini file shows the choice was saved to disk, not only to
        // the global settings object.
        EXPECT_EQ(TGlobal(folder.iniPath()).strautopath, chosen.path());
    }
    // A chosen path that is no writable folder is refused under its chooser's caption.
    SetChooseFolderHook([&](const QString &, const QString &) { return folder.databasePath(); });
    {
        TFormxtbf dialog(administrator(folder));
        dialog.BitBtn151->click();
        // The refusal is reported under the caption checked here, and the box keeps the folder
        // chosen before.
        EXPECT_EQ(prompt.captions.value(0), QStringLiteral("软件提示"));
        EXPECT_EQ(dialog.Edit213->text(), chosen.path());
        // Emptied, the box leaves the setting as it was; typed, it is kept.
        dialog.Edit213->clear();
        dialog.BitBtn3->click();
    }
    EXPECT_EQ(Global->strautopath, chosen.path());
    {
        TFormxtbf dialog(administrator(folder));
        dialog.Edit213->setText(folder.dir() + QStringLiteral("typed"));
        dialog.BitBtn3->click();
    }
    // A typed path, unlike an empty box, is saved to the ini file on BitBtn3.
    EXPECT_EQ(TGlobal(folder.iniPath()).strautopath, folder.dir() + QStringLiteral("typed"));
    SetChooseFolderHook({});
}

TEST(ClearDocuments, RangeGoesWithItsSettlementsAndStockStays)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    saveDocument(QStringLiteral("XS240401000001"), QStringLiteral("2024-04-01"));
    saveDocument(QStringLiteral("XS240410000001"), QStringLiteral("2024-04-10"));
    saveDocument(QStringLiteral("XS240510000001"), QStringLiteral("2024-05-10"));
    // HK1 settles the first document but is dated 2024-06-01, outside any range used below. It
    // must still be deleted with its document, because it is tied to it by qkdh, not by date.
    folder.exec(
        QStringLiteral("insert into x_hkb (zddh, qkdh, hkje, djrq) values ('HK1', 'XS240401000001', 5, '2024-06-01')"));
    folder.exec(
        QStringLiteral("insert into x_hkb (zddh, qkdh, hkje, djrq) values ('HK2', 'XS240510000001', 5, '2024-05-10')"));
    // The x_jxcb row stands for stock. Clearing documents must leave its sl of -30 as it is.
    folder.exec(QStringLiteral("insert into x_jxcb (spmc, xhgg, sl) values ('布', '红', -30)"));

    TFormqcsj dialog;
    // These are the range boxes' initial texts as this test expects them, before any typing.
    EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("2024-04-10"));
    EXPECT_EQ(dialog.Edit2->text(), QStringLiteral("2024-05-10"));

    // Checked before the question: nothing asked, nothing deleted.
    for (const char *bad : {"", "2024-13-01"}) {
        prompt.reset();
        dialog.Edit2->setText(QString::fromLatin1(bad));
        dialog.BitBtn1->click();
        EXPECT_TRUE(prompt.questions.isEmpty()) << bad;
        EXPECT_EQ(prompt.messages.size(), 1) << bad;
    }
    EXPECT_EQ(prompt.messages.size(), 1);
    prompt.reset();
    dialog.Edit1->setText(QStringLiteral("2024-04-01"));
    dialog.Edit2->setText(QStringLiteral("2024-04-10"));
    // Answering No must delete nothing, even with a valid range.
    prompt.answer(false);
    dialog.BitBtn1->click();
    EXPECT_EQ(documents(folder), QStringLiteral("XS240401000001,XS240410000001,XS240510000001"));

    // With Yes, the range 2024-04-01 to 2024-04-10 includes both ends, so 000001 and 000002 of
    // April go, and the May document stays.
    prompt.answer(true);
    dialog.BitBtn1->click();
    EXPECT_EQ(prompt.last(), QStringLiteral("数据清除成功！"));
    EXPECT_EQ(documents(folder), QStringLiteral("XS240510000001"));
    // Only the May document's line remains, so lines go with their documents.
    EXPECT_EQ(folder.scalar(QStringLiteral("select count(*) from x_djmxb")), QStringLiteral("1"));
    // Only HK2 remains: HK1 went with its document despite its June date, and HK2 belongs to the
    // May document.
    EXPECT_EQ(folder.scalar(QStringLiteral("select group_concat(zddh) from x_hkb")), QStringLiteral("HK2"));
    EXPECT_EQ(folder.scalar(QStringLiteral("select sl from x_jxcb")), QStringLiteral("-30"));
}

TEST(ClearDocuments, AFailingStatementDeletesNothing)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    saveDocument(QStringLiteral("XS240501000001"), QStringLiteral("2024-05-01"));
    folder.exec(
        QStringLiteral("insert into x_hkb (zddh, qkdh, hkje, djrq) values ('HK1', 'XS240501000001', 5, '2024-05-01')"));
    // Any statement containing "delete from x_djhzb" fails with a disk I/O error. Every other
    // statement runs normally.
    Connection::setFailHook([](const QString &sql) {
        return sql.contains(QStringLiteral("delete from x_djhzb")) ? QStringLiteral("disk I/O error") : QString();
    });
    // The failure must come out of ClearDocuments as a DbError.
    EXPECT_THROW(ClearDocuments(QDate(2024, 5, 1), QDate(2024, 5, 31)), DbError);
    // The hook is cleared before the checks so later statements and tests run without it.
    Connection::setFailHook(nullptr);
    // No table may have lost rows, whichever deletes ran before the failing one: the document, its
    // settlement and its line all remain.
    EXPECT_EQ(documents(folder), QStringLiteral("XS240501000001"));
    EXPECT_EQ(folder.scalar(QStringLiteral("select count(*) from x_hkb")), QStringLiteral("1"));
    EXPECT_EQ(folder.scalar(QStringLiteral("select count(*) from x_djmxb")), QStringLiteral("1"));
}

namespace {
// A backup of the program's own schema (a copy of `made`, made once when
// missing), changed by the statements given.
QString backupWith(const QString &folder, const QStringList &statements)
{
    // The supplied database is made once per folder and reused, since each case needs only a fresh
    // copy of it.
    const QString made = QDir(folder).filePath(QStringLiteral("made.mdb"));
    if (!QFileInfo::exists(made))
        MakeSuppliedDatabase(made, Global->DatabaseKey());
    const QString path = QDir(folder).filePath(QStringLiteral("backup.mdb"));
    // QFile::copy does not overwrite an existing file, so the previous case's backup.mdb is
    // removed first.
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(made, path));
    Connection c;
    // The statements run on the copy, so the copy differs from the program's own schema exactly as
    // each case describes.
    c.open(path, Global->DatabaseKey());
    for (const QString &sql : statements)
        c.exec(sql);
    return path;
}

// The live database file and its log as they are on the disk.
QList<QByteArray> liveFiles(ProgramFolder &folder)
{
    QList<QByteArray> files;
    for (const QString &path : {folder.databasePath(), folder.databasePath() + QStringLiteral("-wal")}) {
        QFile f(path);
        files << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>"));
    }
    return files;
}

// The result is every schema object as "type name", sorted, so schemas can be compared as lists.
QStringList schemaOf(ProgramFolder &folder)
{
    return folder
        .scalar(QStringLiteral("select group_concat(type||' '||name, ',') from "
                               "(select type, name from sqlite_master order by type, name)"))
        .split(QLatin1Char(','));
}
} // namespace

TEST(RestoreSchema, OnlyTheProgramsOwnObjectsOfThisOrAnEarlierVersionAreRestored)
{
    ProgramFolder folder;
    saveDocument(QStringLiteral("XS240510000001"), QStringLiteral("2024-05-10"));
    // This is the live schema before any case, the baseline that every refused restore must leave
    // unchanged.
    const QStringList liveSchema = schemaOf(folder);
    QTemporaryDir elsewhere;
    const QString liveAsItWas = elsewhere.filePath(QStringLiteral("live.mdb"));
    // The live file is copied with its connection closed. Cases that restore successfully then put
    // it back before the next case.
    DemoDM->democnn.close();
    ASSERT_TRUE(QFile::copy(folder.databasePath(), liveAsItWas));
    DemoDM->Reconnect();
    struct Case {
        const char *what;
        QStringList statements;
        // This is text the refusal message must contain to name the offending object. When null,
        // the case must be restored.
        const char *refusedObject; // nullptr: restored
    };
    const Case cases[] = {
        {"as the program makes it", {}, nullptr},
        {"an earlier version, before two indexes were added",
         {"drop index ix_djmxb_sums", "drop index ix_djhzb_owed"},
         nullptr},
        {"an earlier version's index since retired",
         {"create index ix_djmxb_goods on x_djmxb(djlx, spmc, xhgg, dw, drq, spzjh, khmc, ywy, dj, jhdj, sl, je, tcje)"},
         nullptr},
        {"an earlier version's narrower form of an index",
         {"drop index ix_djhzb_khmc", "create index ix_djhzb_khmc on x_djhzb(khmc)"},
         nullptr},
        {"an index of its name on other columns",
         {"create index ix_djmxb_goods on x_djmxb(djlx, spmc, xhgg)"},
         "index ix_djmxb_goods on x_djmxb"},
        {"a UNIQUE form of one of its indexes",
         {"drop index ix_djmxb_djh", "create unique index ix_djmxb_djh on x_djmxb(djh)"},
         "index ix_djmxb_djh on x_djmxb"},
        {"a trigger named like SQLite's statistics table, written into the schema",
         {"PRAGMA writable_schema=ON",
          "insert into sqlite_master (type, name, tbl_name, rootpage, sql) values ('trigger', 'sqlite_stat1', "
          "'x_djmxb', 0, 'CREATE TRIGGER sqlite_stat1 AFTER INSERT ON x_djmxb BEGIN DELETE FROM x_hkb; END')"},
         "trigger sqlite_stat1 on x_djmxb"},
        {"one of its tables with another default, written into the schema",
         {"PRAGMA writable_schema=ON",
          "update sqlite_master set sql=replace(sql, 'DEFAULT ''否''', 'DEFAULT ''是''') where name='x_djhzb'"},
         "table x_djhzb: column sfth TEXT DEFAULT '是'"},
        {"the query planner's statistics", {"analyze"}, nullptr},
        {"a trigger that deletes saved lines",
         {"create trigger t_hk after insert on x_hkb begin delete from x_djmxb; end"},
         "trigger t_hk on x_hkb"},
        {"one of its trigger names with another body",
         {"drop trigger tr_djmxb_hz_insert",
          "create trigger tr_djmxb_hz_insert after insert on x_djmxb begin delete from x_hkb; end"},
         "trigger tr_djmxb_hz_insert on x_djmxb"},
        {"an earlier version without the sales summaries",
         {"drop trigger tr_djmxb_hz_insert", "drop table x_sphzb"},
         nullptr},
        {"a view", {"create view v_lines as select * from x_djmxb"}, "view v_lines"},
        {"an index the program never made", {"create index ix_other on x_djmxb(khmc, je)"}, "index ix_other"},
        {"a table the program never made", {"create table notes (a)"}, "table notes"},
        {"a column the program never made", {"alter table x_khmcb add column evil text"}, "column evil"},
        {"a column of another type",
         {"drop table x_zyb", "create table x_zyb (iid INTEGER PRIMARY KEY AUTOINCREMENT, zymc BLOB)"},
         "column zymc BLOB"},
        {"one of its index names on another table",
         {"drop index ix_zyb_zymc", "create index ix_zyb_zymc on x_sccjb(sccj)"},
         "index ix_zyb_zymc on x_sccjb"},
    };
    for (const Case &c : cases) {
        QStringList statements;
        for (const QString &sql : c.statements)
            statements << sql;
        const QString source = backupWith(elsewhere.path(), statements);
        // The file on its own, then through the dialog.
        const QStringList foreign = ForeignSchemaObjects(source, Global->DatabaseKey());
        EXPECT_EQ(foreign.isEmpty(), c.refusedObject == nullptr) << c.what << ": " << foreign.join('|').toStdString();
        ScriptedPrompt prompt;
        TFormxtbf dialog(administrator(folder));
        // The live files are read before the restore so a refused restore can be shown to have
        // left them byte for byte.
        const QList<QByteArray> live = liveFiles(folder);
        restoreFrom(dialog, prompt, source);
        ASSERT_EQ(prompt.messages.size(), 1) << c.what;
        if (!c.refusedObject) {
            EXPECT_EQ(prompt.last(), QStringLiteral("数据已经恢复!")) << c.what << prompt.last().toStdString();
            // The supplied database holds no documents, so a successful restore leaves none.
            EXPECT_EQ(documents(folder), QString()) << c.what;
            // Back to the live file of the other cases.
            DemoDM->democnn.close();
            ASSERT_TRUE(QFile::remove(folder.databasePath()));
            ASSERT_TRUE(QFile::copy(liveAsItWas, folder.databasePath()));
            DemoDM->Reconnect();
            continue;
        }
        // A refusal must open with the foreign-objects text and a newline, name the object, and
        // end by saying the original data did not change.
        EXPECT_TRUE(prompt.last().startsWith(QStringLiteral("所选文件含有本系统没有建立过的数据库对象，不能恢复！\n")))
            << c.what << prompt.last().toStdString();
        EXPECT_TRUE(prompt.last().contains(QString::fromUtf8(c.refusedObject)))
            << c.what << prompt.last().toStdString();
        EXPECT_TRUE(prompt.last().endsWith(QStringLiteral("原有的数据没有改变。"))) << c.what;
        EXPECT_EQ(liveFiles(folder), live) << c.what << ": a refused restore never touches the live file";
        EXPECT_NE(dialog.result(), QDialog::Accepted) << c.what;
        // Both the schema and the documents must be those of the live file before the case.
        EXPECT_EQ(schemaOf(folder), liveSchema) << c.what;
        EXPECT_EQ(documents(folder), QStringLiteral("XS240510000001")) << c.what;
    }
    // The triggers never reached the live file: a settlement deletes no
    // line, a saved line no settlement.
    folder.exec(QStringLiteral("insert into x_hkb (zddh, qkdh, hkje) values ('HK1', 'XS240510000001', 5)"));
    EXPECT_EQ(folder.scalar(QStringLiteral("select count(*) from x_djmxb")), QStringLiteral("1"));
    // If the replaced tr_djmxb_hz_insert body had reached the live file, saving a line would empty
    // x_hkb. The count of one settlement shows it did not.
    saveDocument(QStringLiteral("XS240510000002"), QStringLiteral("2024-05-10"));
    EXPECT_EQ(folder.scalar(QStringLiteral("select count(*) from x_hkb")), QStringLiteral("1"));
}

TEST(RestoreSchema, AFileOfANewerVersionIsRefusedSayingSo)
{
    ProgramFolder folder;
    saveDocument(QStringLiteral("XS240510000001"), QStringLiteral("2024-05-10"));
    QTemporaryDir elsewhere;
    // The backup's bb in x_hzbb is set one above kSalesSummaryVersion, making the file look as if
    // written by a newer version.
    const QString source =
        backupWith(elsewhere.path(), {QStringLiteral("update x_hzbb set bb=%1").arg(kSalesSummaryVersion + 1)});
    // ReadFileSchema must report the raised number as the file's summaryVersion.
    EXPECT_EQ(ReadFileSchema(source, Global->DatabaseKey()).summaryVersion, kSalesSummaryVersion + 1);
    ScriptedPrompt prompt;
    TFormxtbf dialog(administrator(folder));
    const QList<QByteArray> live = liveFiles(folder);
    restoreFrom(dialog, prompt, source);
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.last().startsWith(
        QStringLiteral("所选文件是新版本的本系统建立的，本程序不能使用它，不能恢复！\n请先把本程序升级到新版本")))
        << prompt.last().toStdString();
    EXPECT_TRUE(prompt.last().contains(QStringLiteral("原有的数据没有改变。")));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The refusal must leave the live database and its -wal file byte for byte as before.
    EXPECT_EQ(liveFiles(folder), live);
    EXPECT_EQ(documents(folder), QStringLiteral("XS240510000001"));
}

TEST(RestoreSchema, ABackupOfThePreviousReleaseIsTheProgramsOwnAndRestores)
{
    // A database made by the release before the summaries' definition
    // changed: its schema is one this program wrote, and the restore brings
    // its summaries to this version's form.
    ProgramFolder folder;
    saveDocument(QStringLiteral("XS240510000001"), QStringLiteral("2024-05-10"));
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath(QStringLiteral("qvtDemo.mdb"));
    // The stored database is copied out of the source tree first, so the restore works on a copy
    // and the file in the tree stays unchanged.
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("FABRICDESK_SOURCE_DIR")
                                + QStringLiteral("/tests/master/databases/previous-release.mdb"),
                            source));
    const FileSchema schema = ReadFileSchema(source, Global->DatabaseKey());
    // The older file reports summary version 1 and no foreign objects, so it passes as the
    // program's own.
    EXPECT_EQ(schema.summaryVersion, 1);
    EXPECT_EQ(schema.foreign, QStringList());
    ScriptedPrompt prompt;
    TFormxtbf dialog(administrator(folder));
    restoreFrom(dialog, prompt, source);
    EXPECT_EQ(prompt.last(), QStringLiteral("数据已经恢复!"));
    EXPECT_EQ(documents(folder), QString());
    // After the restore, the live connection's summaries must be stamped with this program's
    // kSalesSummaryVersion.
    EXPECT_EQ(SalesSummaryStamp(DemoDM->democnn), kSalesSummaryVersion);
}

TEST(RestoreSchema, TheProgramsOwnObjectsComeFromItsTableAndIndexLists)
{
    const std::vector<SchemaObject> objects = ProgramSchemaObjects();
    // The lambda tells whether the list holds an object of the given type and name on the given
    // table.
    auto has = [&](const char *type, const char *name, const char *table) {
        for (const SchemaObject &o : objects)
            if (o.type == QLatin1String(type) && o.name == QLatin1String(name) && o.table == QLatin1String(table))
                return true;
        return false;
    };
    // Every table the program lists must appear as a table object whose table is itself.
    for (const QString &table : TableNames())
        EXPECT_TRUE(has("table", table.toLatin1().constData(), table.toLatin1().constData())) << table.toStdString();
    EXPECT_TRUE(has("index", "ix_djhzb_owed", "x_djhzb"));
    EXPECT_TRUE(has("index", "ix_tb_mxb_khmc", "tb_mxb"));
    // Every CREATE statement of the schema and of the sales summaries is one
    // object, besides the retired index and the two earlier forms of indexes.
    EXPECT_EQ(objects.size(), static_cast<size_t>(SchemaStatements().size() + SalesSummaryObjects().size()) + 3);
}

TEST(RestoreSchema, WhatAKilledRestoreLeftIsRemovedAtTheNextStartAndBeforeTheNextRestore)
{
    ProgramFolder folder;
    // This is the name the restore's working copy takes next to the live file.
    const QString incoming = folder.databasePath() + QStringLiteral(".restore");
    // These are the leftovers of a killed restore: the working copy, its journal, and temporary
    // files beside the working copy and the live file.
    const QStringList left = {incoming, incoming + QStringLiteral("-journal"), incoming + QStringLiteral(".tmp"),
                              folder.databasePath() + QStringLiteral(".tmp")};
    auto leaveBehind = [&] {
        for (const QString &path : left) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Each leftover is filled with 64 KiB, so it exists with content rather than as an
            // empty file.
            f.write(QByteArray(64 * 1024, 'x'));
        }
    };
    auto remaining = [&] {
        QStringList there;
        for (const QString &path : left)
            if (QFileInfo::exists(path))
                there << QFileInfo(path).fileName();
        return there;
    };

    // The leftovers are written before the window starts, and starting must delete all four.
    leaveBehind();
    {
        ScriptedPrompt prompt;
        LoggedInWindow window(folder);
        ASSERT_TRUE(window.started());
        EXPECT_EQ(remaining(), QStringList()) << "at the start";
    }

    // The leftovers are written again with the program already running, so the next successful
    // restore must delete them before or while it works.
    leaveBehind();
    QTemporaryDir elsewhere;
    const QString source = backupWith(elsewhere.path(), {});
    ScriptedPrompt prompt;
    TFormxtbf dialog(administrator(folder));
    restoreFrom(dialog, prompt, source);
    EXPECT_EQ(prompt.last(), QStringLiteral("数据已经恢复!"));
    EXPECT_EQ(remaining(), QStringList()) << "after a restore";
}
