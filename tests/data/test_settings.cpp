// The settings file: its section in any case, empty values against missing
// keys, in-place updates, and a file that cannot be written.
#include "data/errors.h"
#include "data/inifile.h"
#include "data/tglobal.h"
#include "data/gbk.h"
#include "data/connection.h"
#include "data/schema.h"
#include "support/ordinaryuser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// ASSERT_TRUE here ends only this helper, so the test goes on with the file unwritten.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
// The file is decoded as UTF-8, and an unreadable file gives an empty string.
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
    // 22 '=' signs means 22 keys, one per line.
    EXPECT_EQ(text.count('='), 22);
    // The database key is not among the keys written.
    EXPECT_FALSE(text.contains(QStringLiteral("m7k2w9p4t6r3"))); // the key is never written
    EXPECT_LT(text.indexOf("str_zg="), text.indexOf("strjlz_r="));
}

TEST(Settings, SectionInAnyCaseEmptyValuesAndOtherSectionsKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.ini");
    // The file holds a comment, a lowercase section, an empty STR_KC, a quoted and padded str_gsmc
    // given twice, and a second section.
    writeFile(path, "; kept comment\r\n[judge]\r\nSTR_KC=\r\nstr_gsmc = \"宏达纺织\" \r\nstr_gsmc=second\r\n"
                    "[Other]\r\nkeep=1\r\n");
    TGlobal g(path);
    // The upper-case key name still matches, so key names also ignore case.
    EXPECT_EQ(g.str_kc, QString()); // present but empty: not the default "Y"
    EXPECT_EQ(g.str_gsmc, QStringLiteral("宏达纺织")); // first occurrence, blanks and quotes trimmed
    EXPECT_EQ(g.strjydj, QStringLiteral("Y")); // missing: the default
    g.str_gsdh = QStringLiteral("0571-1");
    g.SaveSettings();
    const QString text = readFile(path);
    EXPECT_TRUE(text.contains(QStringLiteral("; kept comment")));
    EXPECT_TRUE(text.contains(QStringLiteral("[judge]"))); // the same section, not a second one
    EXPECT_FALSE(text.contains(QStringLiteral("[Judge]")));
    EXPECT_TRUE(text.contains(QStringLiteral("[Other]\r\nkeep=1")));
    // The changed key is written into the existing section.
    EXPECT_TRUE(text.contains(QStringLiteral("str_gsdh=0571-1")));
    TGlobal again(path);
    EXPECT_EQ(again.str_gsdh, QStringLiteral("0571-1"));
    EXPECT_EQ(again.str_kc, QString());
}

TEST(Settings, GbkFileIsReadAndDatabaseKeyIsASetting)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.ini");
    // The whole file is GBK, including the [Database] section that DatabaseKey reads.
    writeFile(path, ToGbk(QStringLiteral("[Judge]\r\nstr_gsmc=宏达纺织\r\n[Database]\r\nKey=another\r\n")));
    TGlobal g(path);
    EXPECT_EQ(g.str_gsmc, QStringLiteral("宏达纺织"));
    EXPECT_EQ(g.DatabaseKey(), QByteArray("another"));
    TGlobal defaults(dir.filePath("none.ini"));
    // With no file, DatabaseKey falls back to the default key.
    EXPECT_EQ(defaults.DatabaseKey(), QByteArray("m7k2w9p4t6r3"));
}

TEST(Settings, UnwritableFileThrowsAndKeepsValues)
{
    QTemporaryDir dir;
    // A folder where the file should be: no write can succeed, even as root.
    const QString path = dir.filePath("blocked.ini");
    // A folder at the file's path blocks any write, whatever the user's rights.
    QDir().mkpath(path);
    TGlobal g(path);
    g.str_gsmc = QStringLiteral("新名字");
    EXPECT_THROW(g.SaveSettings(), AppError);
    // A failed save leaves the value in memory.
    EXPECT_EQ(g.str_gsmc, QStringLiteral("新名字"));
    g.IniFileName = dir.filePath("elsewhere.ini"); // let the destructor's save succeed
}

TEST(Settings, AFileThatCannotBeReadIsReadAsDefaultsAndNeverWrittenOver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("fabricdesk.ini");
    const QByteArray text = "[Judge]\r\nstr_gsmc=宏达纺织\r\n[Database]\r\nKey=another\r\n[Other]\r\nkeep=1\r\n";
    writeFile(path, text);
    // Readable by nobody but its owner, and not by the owner either: only
    // the folder lets the owner replace it.
    ASSERT_TRUE(GiveToOrdinaryUser(dir.path()) && GiveToOrdinaryUser(path));
    // Only write permission is left, so the file cannot be read.
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    const QString seen = AsOrdinaryUser([&] {
        TGlobal g(path);
        // The save below is tried explicitly, so the destructor must not try again.
        g.SaveOnDestroy = false;
        QString result = g.str_gsmc + QLatin1Char('|') + QString::fromUtf8(g.DatabaseKey()) + QLatin1Char('|');
        try {
            g.SaveSettings();
            result += QStringLiteral("saved");
        } catch (const AppError &e) {
            result += e.message();
        }
        return result;
    });
    // Read permission is restored so the test can check the bytes.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The defaults, and no save.
    EXPECT_TRUE(seen.startsWith(QStringLiteral("|m7k2w9p4t6r3|设置文件“") + path
                                + QStringLiteral("”不能读取，为了不丢失其中的设置，本程序没有改写它。")))
        << seen.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is byte for byte what was written, with [Other] and the key still there.
    EXPECT_EQ(f.readAll(), text);
}

TEST(Settings, OneLineOfAnotherEncodingChangesNoOtherLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.ini");
    const QByteArray utf8Part =
        QStringLiteral("[Judge]\r\nstr_gsmc=宏达纺织\r\nstr_gsdz=杭州市\r\n[Database]\r\nKey=布匹密钥\r\n"
                       "[Judge2]\r\n")
            .toUtf8();
    // A line another program appended in GBK.
    writeFile(path, utf8Part + ToGbk(QStringLiteral("note=外来的一行\r\n")));
    TGlobal g(path);
    EXPECT_EQ(g.str_gsmc, QStringLiteral("宏达纺织"));
    EXPECT_EQ(g.str_gsdz, QStringLiteral("杭州市"));
    EXPECT_EQ(g.DatabaseKey(), QStringLiteral("布匹密钥").toUtf8());
    IniFile ini(path);
    EXPECT_EQ(ini.readString(QStringLiteral("Judge2"), QStringLiteral("note"), QString()),
              QStringLiteral("外来的一行"));

    // Written back, every line keeps its text, now all in UTF-8.
    g.SaveSettings();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    // No byte-order mark or other text comes before the section.
    EXPECT_TRUE(written.startsWith(QByteArray("[Judge]\r\n"))) << written.constData();
    EXPECT_TRUE(written.contains(QStringLiteral("str_gsmc=宏达纺织\r\n").toUtf8()));
    EXPECT_TRUE(written.contains(QStringLiteral("Key=布匹密钥\r\n").toUtf8()));
    EXPECT_TRUE(written.contains(QStringLiteral("note=外来的一行\r\n").toUtf8()));
    // Every line, including the GBK one, is now UTF-8.
    EXPECT_TRUE(IsValidUtf8(written));

    // The Chinese key still opens the database it was made with.
    const QString db = dir.filePath("qvtDemo.mdb");
    {
        Connection made;
        // The database is made with the UTF-8 bytes of the key, the same bytes DatabaseKeyIn
        // returns.
        made.create(db, QStringLiteral("布匹密钥").toUtf8());
        CreateSchema(made);
    }
    Connection c;
    EXPECT_NO_THROW(c.open(db, TGlobal::DatabaseKeyIn(path)));
    // Redirected so the destructor's save does not touch the file checked above.
    g.IniFileName = dir.filePath("elsewhere.ini");
}

TEST(Settings, ValuesWithLineBreaksStayOnTheirLineAndReadBackAsTheyWere)
{
    const QString values[] = {
        QStringLiteral("宏达纺织\r\n有限公司"),
        QStringLiteral("x\n[Database]\nKey=not-the-key\n[Judge]\nstr_kc=N"),
        QStringLiteral("\r只有回车\r"),
        QStringLiteral("D:\\backup\\数据"), // a folder as Windows writes it: backslashes stay
        QStringLiteral("C:\\new\\rolls\\"), // backslashes before n, r and at the end
        QStringLiteral("\\\\server\\n\\\\"), // doubled backslashes
        QStringLiteral("a\\\nb"), // a backslash right before a line break
        QStringLiteral("\"宏达\""), // a value wrapped in quotes keeps them
    };
    for (const QString &value : values) {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.ini");
        {
            TGlobal g(path);
            g.str_gsmc = value;
            g.stryh_r = value;
            g.SaveSettings();
        }
        const QString text = readFile(path);
        // One line per key and the section header, and nothing else.
        EXPECT_EQ(text.count(QStringLiteral("\r\n")), 23) << text.toStdString();
        // The lone-CR count also equals 23, so no value left a raw carriage return in the file.
        EXPECT_EQ(text.count(QLatin1Char('\r')), 23) << text.toStdString();
        // No line starts with '[' other than the header, so no value created a section.
        EXPECT_EQ(text.count(QStringLiteral("\n[")), 0) << text.toStdString();
        TGlobal again(path);
        EXPECT_EQ(again.str_gsmc, value);
        EXPECT_EQ(again.stryh_r, value);
        // str_kc still holds its default, so the str_kc=N inside a value was never read as a key.
        EXPECT_EQ(again.str_kc, QStringLiteral("Y"));
        // The key inside a value was not read either.
        EXPECT_EQ(again.DatabaseKey(), QByteArray("m7k2w9p4t6r3"));
        again.IniFileName = dir.filePath("elsewhere.ini");
    }
}

TEST(Settings, BackslashesInAFileWrittenElsewhereReadAsTheyStand)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.ini");
    writeFile(path,
              QStringLiteral("[judge]\r\nstr_gsmc=C:\\Users\\rob\\new\\\r\nstrautopath='D:\\rolls\\n'\r\n").toUtf8());
    TGlobal g(path);
    EXPECT_EQ(g.str_gsmc, QStringLiteral("C:\\Users\\rob\\new\\"));
    EXPECT_EQ(g.strautopath, QStringLiteral("D:\\rolls\\n"));
    g.IniFileName = dir.filePath("elsewhere.ini");
}

TEST(Settings, Utf16FilesAndLoneCarriageReturnsAreReadAndWrittenBackAsUtf8)
{
    const QString text = QStringLiteral("[judge]\r\nstr_gsmc=宏达纺织\r\nstr_kc=N\r\n[Database]\r\nKey=布匹密钥\r\n");
    // utf16 writes the byte-order mark, then each UTF-16 unit as two bytes, low byte first for
    // little-endian.
    auto utf16 = [](const QString &t, bool littleEndian) {
        QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        // Every character in the text is a single UTF-16 unit, so one QChar gives two bytes.
        for (const QChar c : t) {
            const char hi = static_cast<char>(c.unicode() >> 8), lo = static_cast<char>(c.unicode() & 0xFF);
            bytes.append(littleEndian ? lo : hi);
            bytes.append(littleEndian ? hi : lo);
        }
        return bytes;
    };
    QString crOnly = text;
    // Every CRLF becomes a lone CR, so lines must also split on CR alone.
    crOnly.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    const std::pair<const char *, QByteArray> files[] = {
        {"UTF-16 little-endian", utf16(text, true)},   {"UTF-16 big-endian", utf16(text, false)},
        {"UTF-16 with lone CRs", utf16(crOnly, true)}, {"UTF-8 with lone CRs", crOnly.toUtf8()},
        {"GBK with lone CRs", ToGbk(crOnly)},
    };
    for (const auto &[what, bytes] : files) {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.ini");
        writeFile(path, bytes);
        TGlobal g(path);
        EXPECT_EQ(g.str_gsmc, QStringLiteral("宏达纺织")) << what;
        EXPECT_EQ(g.str_kc, QStringLiteral("N")) << what;
        EXPECT_EQ(g.DatabaseKey(), QStringLiteral("布匹密钥").toUtf8()) << what;
        g.SaveSettings();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray written = f.readAll();
        // The mark is dropped and lines end in CRLF. The first 40 hex digits are shown on failure.
        EXPECT_TRUE(written.startsWith("[judge]\r\n")) << what << ": " << written.toHex().left(40).constData();
        EXPECT_TRUE(IsValidUtf8(written)) << what;
        // The section is written once, not added again in another form.
        EXPECT_EQ(written.count("[judge]"), 1) << what;
        EXPECT_TRUE(written.contains(QStringLiteral("Key=布匹密钥\r\n").toUtf8())) << what;
        TGlobal again(path);
        EXPECT_EQ(again.str_gsmc, QStringLiteral("宏达纺织")) << what;
        // Both objects would save in their destructors, so both are redirected away from the file
        // just checked.
        g.IniFileName = again.IniFileName = dir.filePath("elsewhere.ini");
    }
}
