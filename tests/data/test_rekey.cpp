// A database key of one's own: dbtool --rekey checks the file, changes its
// key on a copy, writes the new key into the settings file and only then
// puts the copy in place; every refusal changes nothing.
#include "data/connection.h"
#include "data/errors.h"
#include "data/inifile.h"
#include "data/programlock.h"
#include "data/query.h"
#include "data/rekey.h"
#include "data/supplied.h"
#include "data/tglobal.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {
// A file that cannot be opened reads as empty bytes. The refusal checks compare these bytes before
// and after.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening with a key the file does not take throws DbError, as the rekey tests expect, so this
// count also proves which key works.
int staffRows(const QString &path, const QByteArray &key)
{
    Connection c;
    c.open(path, key);
    Query q(&c);
    q.add(QStringLiteral("select count(*) as n from zgxxb"));
    q.open();
    return static_cast<int>(q.integer(QStringLiteral("n")));
}

// This is the key DatabaseKeyIn returns when no settings file is named. Every supplied database
// here is made with it, and rekeying to it is refused as the key in use.
const QByteArray kDefaultKey = TGlobal::DatabaseKeyIn(QString());
} // namespace

TEST(Rekey, TheDatabaseOpensWithTheNewKeyTheSettingsFileNames)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("qvtDemo.mdb"));
    const QString ini = SettingsFileBeside(db);
    MakeSuppliedDatabase(db, kDefaultKey);

    // A blank inside the key is allowed; the refusal cases reject blanks only at the start and
    // end.
    const QByteArray key = QStringLiteral("布匹 密钥-2024").toUtf8();
    RekeyDatabase(db, ini, key);
    EXPECT_EQ(TGlobal::DatabaseKeyIn(ini), key);
    EXPECT_EQ(staffRows(db, key), 1);
    Connection old;
    EXPECT_THROW(old.open(db, kDefaultKey), DbError);
    // The .rekey copy was moved into place, so none is left beside the database.
    EXPECT_FALSE(QFile::exists(db + QStringLiteral(".rekey")));
    // The settings file now names the key: its owner's only.
    EXPECT_FALSE(QFile::permissions(ini)
                 & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther));

    // Again, from the key the settings file now names; other settings stay.
    IniFile settings(ini);
    settings.writeString(QStringLiteral("Judge"), QStringLiteral("str_gsmc"), QStringLiteral("宏达纺织"));
    settings.save();
    // The database now opens only with the first new key, so this succeeds only if rekey reads the
    // old key from the settings file.
    RekeyDatabase(db, ini, "second");
    EXPECT_EQ(staffRows(db, "second"), 1);
    EXPECT_EQ(TGlobal(ini).str_gsmc, QStringLiteral("宏达纺织"));
}

TEST(Rekey, ARefusalChangesNeitherTheDatabaseNorTheSettingsFile)
{
    struct Case {
        const char *what;
        QByteArray key;
        // before, when set, runs after the database is made and before the bytes are snapshotted,
        // so the damage it does is part of the starting state.
        std::function<void(const QString &db, const QString &ini)> before;
        // says is a fragment that the error message must contain.
        const char *says;
    };
    const Case cases[] =
        {
            {"an empty key", "", {}, "新密钥不能为空"},
            {"a blank at the start", " abc", {}, "开头和结尾不能是空格或引号"},
            {"quotes", "\"abc\"", {}, "开头和结尾不能是空格或引号"},
            {"a line break", "ab\ncd", {}, "控制字符"},
            {"the key in use", kDefaultKey, {}, "与现在的密钥相同"},
            {"another key in the settings", "new",
             [](const QString &, const QString &ini) {
        IniFile f(ini);
        f.writeString(QStringLiteral("Database"), QStringLiteral("Key"), QStringLiteral("not-this-one"));
        f.save();
             },
             "不能用设置文件中的密钥打开"},
            {"a trigger the program never made", "new",
             [](const QString &db, const QString &) {
        Connection c;
        c.open(db, kDefaultKey);
        c.exec(QStringLiteral("create trigger t after insert on x_hkb begin delete from x_djmxb; end"));
             },
             "本系统没有建立过的数据库对象"},
               };
    for (const Case &c : cases) {
        // Each case gets its own folder, so one case's files cannot affect the next.
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("qvtDemo.mdb"));
        const QString ini = SettingsFileBeside(db);
        MakeSuppliedDatabase(db, kDefaultKey);
        if (c.before)
            c.before(db, ini);
        const QByteArray dbBefore = bytesOf(db), iniBefore = bytesOf(ini);
        try {
            RekeyDatabase(db, ini, c.key);
            // Reaching this line means RekeyDatabase returned instead of refusing.
            ADD_FAILURE() << c.what << ": changed";
        } catch (const AppError &e) {
            // Only containment is checked, so the message may carry more detail.
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says))) << c.what << ": " << e.message().toStdString();
        }
        EXPECT_EQ(bytesOf(db), dbBefore) << c.what;
        EXPECT_EQ(bytesOf(ini), iniBefore) << c.what;
        EXPECT_FALSE(QFile::exists(db + QStringLiteral(".rekey"))) << c.what;
    }

    // While the program runs on the file, nothing is touched.
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("qvtDemo.mdb"));
    MakeSuppliedDatabase(db, kDefaultKey);
    // The lock is held until the end of the test, across the rekey attempt.
    ProgramLock running(db);
    ASSERT_EQ(running.acquire(), ProgramLock::Acquired);
    EXPECT_THROW(RekeyDatabase(db, SettingsFileBeside(db), "new"), AppError);
    // The database still opens with the old key.
    EXPECT_EQ(staffRows(db, kDefaultKey), 1);
}

TEST(Rekey, DbtoolReadsTheNewKeyTwiceFromItsInput)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("qvtDemo.mdb"));
    MakeSuppliedDatabase(db, kDefaultKey);
    auto run = [&](const QByteArray &input) {
        QProcess dbtool;
        dbtool.start(QStringLiteral(FABRICDESK_DBTOOL), {QStringLiteral("--rekey"), db});
        dbtool.write(input);
        // Closing the write channel gives dbtool end of input after the given lines. The wait
        // allows up to 60 seconds.
        dbtool.closeWriteChannel();
        EXPECT_TRUE(dbtool.waitForFinished(60000));
        return dbtool.exitCode();
    };
    // The two lines differ, so dbtool exits with 1 and the key stays as it was.
    EXPECT_EQ(run("one\ntwo\n"), 1) << "two different keys";
    EXPECT_EQ(staffRows(db, kDefaultKey), 1);
    EXPECT_EQ(run("mine\nmine\n"), 0);
    EXPECT_EQ(staffRows(db, "mine"), 1);
    // No settings path was passed, yet the file beside the database now names the new key.
    EXPECT_EQ(TGlobal::DatabaseKeyIn(SettingsFileBeside(db)), QByteArray("mine"));
}
