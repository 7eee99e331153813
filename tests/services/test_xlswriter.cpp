// The worksheet writer: the exact bytes of its records, the cut of long
// texts, the buffered output and the failures of the file.
#include "data/errors.h"
#include "services/xlswriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text); // spaces are skipped
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Writes a file: the opening records, whatever `body` writes, then EOF.
QByteArray written(const std::function<void(XlsFile &)> &body)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.xls"));
    XlsHandle h = XlsOpen(path);
    body(*h);
    XlsClose(h);
    return fileBytes(path);
}

// The records `body` writes, without the opening records and EOF.
QByteArray bodyRecords(const std::function<void(XlsFile &)> &body)
{
    const qsizetype opening = written([](XlsFile &) {}).size() - 4;
    const QByteArray all = written(body);
    EXPECT_EQ(all.right(4), hex("0a00 0000"));
    return all.mid(opening, all.size() - opening - 4);
}

QString spaced(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

} // namespace

TEST(XlsWriter, OpeningRecordsHaveTheirExactBytes)
{
    const QByteArray bytes = written([](XlsFile &h) { XlsWriteFormat(h, "yyyy-mm-dd hh:mm:ss"); });

    QByteArray expected = hex("0900 0400 0500 1000") // BOF: version 5, worksheet
                          + hex("4200 0200 a803") // code page 936 (GBK)
                          + hex("1f00 0200 1500"); // FORMATCOUNT 21
    const struct {
        int length;
        const char *text;
    } formats[] = {
        {7, "General"},
        {1, "0"},
        {4, "0.00"},
        {5, "#,##0"},
        {8, "#,##0.00"},
        {29, "/\"$/\"#,##0_);//(/\"$/\"#,##0//)"},
        {34, "/\"$/\"#,##0_);[Red]//(/\"$/\"#,##0//)"},
        {35, "/\"$/\"#,##0.00_);//(/\"$/\"#,##0.00//)"},
        {40, "/\"$/\"#,##0.00_);[Red]//(/\"$/\"#,##0.00//)"},
        {2, "0%"},
        {5, "0.00%"},
        {8, "0.00E+00"},
        {6, "m/d/yy"},
        {12, "d//-mmm//-yy"},
        {7, "d//-mmm"},
        {8, "mmm//-yy"},
        {12, "h:mm// AM/PM"},
        {15, "h:mm:ss// AM/PM"},
        {4, "h:mm"},
        {7, "h:mm:ss"},
        {13, "m/d/yy// h:mm"},
        {19, "yyyy-mm-dd hh:mm:ss"}, // the export's own further format
    };
    for (const auto &f : formats) {
        ASSERT_EQ(std::strlen(f.text), static_cast<size_t>(f.length)) << f.text;
        expected += hex("1e00");
        expected += static_cast<char>(f.length + 1);
        expected += '\0';
        expected += static_cast<char>(f.length);
        expected += f.text;
    }
    expected += hex("0a00 0000"); // EOF
    EXPECT_EQ(spaced(bytes), spaced(expected));
}

TEST(XlsWriter, CellRecordsHaveTheirExactBytes)
{
    const QByteArray records = bodyRecords([](XlsFile &h) {
        XlsWriteLabel(h, 1, 2, QStringLiteral("布匹A"));
        XlsWriteInteger(h, 3, 4, 7);
        XlsWriteNumber(h, 5, 6, 12.5);
        XlsWriteInteger(h, 0xFFFF, 0x0102, 65535);
    });
    const QByteArray expected = hex("0400 0d00 0100 0200 000000 05 b2bc c6a5 41") // LABEL 布匹A in GBK
                                + hex("0200 0900 0300 0400 000000 0700") // INTEGER 7
                                + hex("0300 0f00 0500 0600 000000 0000000000002940") // NUMBER 12.5
                                + hex("0200 0900 ffff 0201 000000 ffff"); // last row, word order
    EXPECT_EQ(spaced(records), spaced(expected));
}

TEST(XlsWriter, AttributeBytesFollowTheSetters)
{
    const struct {
        std::function<void(XlsFile &)> set;
        const char *attributes;
    } cases[] = {
        {[](XlsFile &) {}, "000000"},
        {[](XlsFile &h) { XlsSetCellProtection(h, true, false); }, "800000"},
        {[](XlsFile &h) { XlsSetCellProtection(h, true, true); }, "c00000"},
        {[](XlsFile &h) { XlsSetCellFontFormat(h, 2, 3); }, "008300"},
        {[](XlsFile &h) { XlsSetCellStyle(h, 1, 1, 0, 1, 0, 2); }, "0000d2"},
        {[](XlsFile &h) { XlsSetCellStyle(h, 0, 0, 1, 0, 1, 0); }, "000028"},
        // Only a flag of 1 counts.
        {[](XlsFile &h) { XlsSetCellStyle(h, 2, 0, 0, 0, 0, 1); }, "000001"},
    };
    for (const auto &c : cases) {
        const QByteArray records = bodyRecords([&](XlsFile &h) {
            c.set(h);
            XlsWriteInteger(h, 0, 0, 1);
        });
        EXPECT_EQ(spaced(records.mid(8, 3)), spaced(hex(c.attributes)));
    }
}

TEST(XlsWriter, LongLabelsAreCutAtACharacterBoundary)
{
    const QString bu = QStringLiteral("布");
    const struct {
        QString text;
        QByteArray gbk;
    } cases[] = {
        {QString(300, QLatin1Char('a')), QByteArray(255, 'a')},
        // 1 + 127 * 2 bytes fill the 255 exactly.
        {QStringLiteral("A") + bu.repeated(200), QByteArray("A") + hex("b2bc").repeated(127)},
        // The 128th character would need bytes 255 and 256: it is left out.
        {bu.repeated(200), hex("b2bc").repeated(127)},
        {QStringLiteral("abc") + bu.repeated(126) + QStringLiteral("de"),
         QByteArray("abc") + hex("b2bc").repeated(126)},
        // A character that GBK cannot carry is written "?", never garbled:
        // one outside the basic plane, and the euro sign (its byte 0x80 is
        // no GBK to other readers).
        {QStringLiteral("a\U0001F600b€"), QByteArray("a?b?")},
        // A list of weights keeps whole weights: 42 of the 60 fit.
        {QStringLiteral("24.15;").repeated(60), QByteArray("24.15;").repeated(42)},
    };
    for (const auto &c : cases) {
        const QByteArray records = bodyRecords([&](XlsFile &h) { XlsWriteLabel(h, 0, 0, c.text); });
        ASSERT_GE(records.size(), 12);
        const int n = static_cast<unsigned char>(records[11]);
        EXPECT_EQ(n, c.gbk.size());
        EXPECT_EQ(static_cast<unsigned char>(records[2]) | (static_cast<unsigned char>(records[3]) << 8), n + 8);
        EXPECT_EQ(spaced(records.mid(12)), spaced(c.gbk));
    }
}

TEST(XlsWriter, BufferedOutputKeepsEveryRecordInOrder)
{
    // Far more than one block of buffered output.
    const int count = 40000;
    const QByteArray records = bodyRecords([&](XlsFile &h) {
        for (int i = 0; i < count; ++i)
            XlsWriteNumber(h, static_cast<quint16>(i), 1, i + 0.5);
    });
    ASSERT_EQ(records.size(), count * 19);
    for (int i = 0; i < count; i += 997) {
        const QByteArray record = records.mid(i * 19, 19);
        double value = 0;
        std::memcpy(&value, record.constData() + 11, 8);
        EXPECT_EQ(static_cast<unsigned char>(record[4]) | (static_cast<unsigned char>(record[5]) << 8), i);
        EXPECT_EQ(value, i + 0.5);
    }
}

TEST(XlsWriter, AFileThatCannotBeWrittenThrowsAndLeavesNothing)
{
    QTemporaryDir dir;
    // A folder that does not exist.
    const QString missing = dir.filePath(QStringLiteral("无此目录/a.xls"));
    try {
        XlsHandle h = XlsOpen(missing);
        XlsClose(h);
        ADD_FAILURE() << "no error for a missing folder";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(missing))) << e.message().toStdString();
    }
    // A folder in place of the file.
    const QString folder = dir.filePath(QStringLiteral("a.xls"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_THROW(
        {
            XlsHandle h = XlsOpen(folder);
            XlsWriteLabel(*h, 0, 0, QStringLiteral("x"));
            XlsClose(h);
        },
        AppError);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

TEST(XlsWriter, AnExistingFileStaysUntilTheNewOneIsClosed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xls"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    {
        // An export that ends by an error drops its handle unclosed.
        XlsHandle h = XlsOpen(path);
        XlsWriteLabel(*h, 0, 0, QStringLiteral("new"));
    }
    EXPECT_EQ(fileBytes(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    XlsHandle h = XlsOpen(path);
    XlsClose(h);
    EXPECT_EQ(fileBytes(path).left(4), hex("0900 0400"));
}
