// The settings file: its section in any case, empty values against missing
// keys, in-place updates, and a file that cannot be written.
#include "data/errors.h"
#include "data/inifile.h"
#include "data/tglobal.h"
#include "data/gbk.h"
#include "data/connection.h"
#include "data/schema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
QString readFile(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}
} // namespace

TEST(Settings, DefaultsWithoutAFileAndAllKeysWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("fabricdesk.ini");
    TGlobal g(path);
    EXPECT_EQ(g.strdyf, QStringLiteral("N"));
    EXPECT_EQ(g.strdyhs, QStringLiteral("5"));
    EXPECT_EQ(g.stra2, QStringLiteral("Y"));
    EXPECT_EQ(g.strdykh, QStringLiteral("是"));
    EXPECT_EQ(g.strjczy, QStringLiteral("001"));
    EXPECT_EQ(g.strjlz_r, QStringLiteral("１、白色联留底 2、红色联客户 ３、黄色联对账"));
    g.SaveSettings();
    const QString text = readFile(path);
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Judge]")));
    EXPECT_EQ(text.count('='), 22);
    EXPECT_FALSE(text.contains(QStringLiteral("m7k2w9p4t6r3"))); // the key is never written
    EXPECT_LT(text.indexOf("str_zg="), text.indexOf("strjlz_r="));
}

TEST(Settings, SectionInAnyCaseEmptyValuesAndOtherSectionsKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.ini");
    writeFile(path, "; kept comment\r\n[judge]\r\nSTR_KC=\r\nstr_gsmc = \"宏达纺织\" \r\nstr_gsmc=second\r\n"
                    "[Other]\r\nkeep=1\r\n");
    TGlobal g(path);
    EXPECT_EQ(g.str_kc, QString());                 // present but empty: not the default "Y"
    EXPECT_EQ(g.str_gsmc, QStringLiteral("宏达纺织")); // first occurrence, blanks and quotes trimmed
    EXPECT_EQ(g.strjydj, QStringLiteral("Y"));       // missing: the default
    g.str_gsdh = QStringLiteral("0571-1");
    g.SaveSettings();
    const QString text = readFile(path);
    EXPECT_TRUE(text.contains(QStringLiteral("; kept comment")));
    EXPECT_TRUE(text.contains(QStringLiteral("[judge]")));   // the same section, not a second one
    EXPECT_FALSE(text.contains(QStringLiteral("[Judge]")));
    EXPECT_TRUE(text.contains(QStringLiteral("[Other]\r\nkeep=1")));
    EXPECT_TRUE(text.contains(QStringLiteral("str_gsdh=0571-1")));
    TGlobal again(path);
    EXPECT_EQ(again.str_gsdh, QStringLiteral("0571-1"));
    EXPECT_EQ(again.str_kc, QString());
}

TEST(Settings, GbkFileIsReadAndDatabaseKeyIsASetting)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.ini");
    writeFile(path, ToGbk(QStringLiteral("[Judge]\r\nstr_gsmc=宏达纺织\r\n[Database]\r\nKey=another\r\n")));
    TGlobal g(path);
    EXPECT_EQ(g.str_gsmc, QStringLiteral("宏达纺织"));
    EXPECT_EQ(g.DatabaseKey(), QByteArray("another"));
    TGlobal defaults(dir.filePath("none.ini"));
    EXPECT_EQ(defaults.DatabaseKey(), QByteArray("m7k2w9p4t6r3"));
}

TEST(Settings, UnwritableFileThrowsAndKeepsValues)
{
    QTemporaryDir dir;
    // A folder where the file should be: no write can succeed, even as root.
    const QString path = dir.filePath("blocked.ini");
    QDir().mkpath(path);
    TGlobal g(path);
    g.str_gsmc = QStringLiteral("新名字");
    EXPECT_THROW(g.SaveSettings(), AppError);
    EXPECT_EQ(g.str_gsmc, QStringLiteral("新名字"));
    g.IniFileName = dir.filePath("elsewhere.ini"); // let the destructor's save succeed
}

TEST(Settings, OneLineOfAnotherEncodingChangesNoOtherLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.ini");
    const QByteArray utf8Part = QStringLiteral("[Judge]\r\nstr_gsmc=宏达纺织\r\nstr_gsdz=杭州市\r\n[Database]\r\nKey=布匹密钥\r\n"
                                               "[Judge2]\r\n")
                                    .toUtf8();
    // A line another program appended in GBK.
    writeFile(path, utf8Part + ToGbk(QStringLiteral("note=外来的一行\r\n")));
    TGlobal g(path);
    EXPECT_EQ(g.str_gsmc, QStringLiteral("宏达纺织"));
    EXPECT_EQ(g.str_gsdz, QStringLiteral("杭州市"));
    EXPECT_EQ(g.DatabaseKey(), QStringLiteral("布匹密钥").toUtf8());
    IniFile ini(path);
    EXPECT_EQ(ini.readString(QStringLiteral("Judge2"), QStringLiteral("note"), QString()), QStringLiteral("外来的一行"));

    // Written back, every line keeps its text, now all in UTF-8.
    g.SaveSettings();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    EXPECT_TRUE(written.startsWith(QByteArray("[Judge]\r\n"))) << written.constData();
    EXPECT_TRUE(written.contains(QStringLiteral("str_gsmc=宏达纺织\r\n").toUtf8()));
    EXPECT_TRUE(written.contains(QStringLiteral("Key=布匹密钥\r\n").toUtf8()));
    EXPECT_TRUE(written.contains(QStringLiteral("note=外来的一行\r\n").toUtf8()));
    EXPECT_TRUE(IsValidUtf8(written));

    // The Chinese key still opens the database it was made with.
    const QString db = dir.filePath("qvtDemo.mdb");
    {
        Connection made;
        made.create(db, QStringLiteral("布匹密钥").toUtf8());
        CreateSchema(made);
    }
    Connection c;
    EXPECT_NO_THROW(c.open(db, TGlobal::DatabaseKeyIn(path)));
    g.IniFileName = dir.filePath("elsewhere.ini");
}
