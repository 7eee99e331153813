// Starting on a disk that is nearly full: an older file that cannot be
// brought up to date, and a file of the old page size that cannot be
// converted, say why and what to do instead of "data error" or nothing.
#include "app/login.h"
#include "app/logindialog.h"
#include "app/mainwindow.h"
#include "data/connection.h"
#include "data/datamod.h"
#include "data/filecopy.h"
#include "data/pagesize.h"
#include "data/query.h"
#include "data/salessummary.h"
#include "data/tglobal.h"
#include "services/dialogs.h"
#include "support/fixtures.h"
#include "support/fulldisk.h"
#include "support/mainwindow_fixture.h"
#include "support/seed.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
// Reads a whole file for byte-for-byte comparison; a file that cannot be opened reads as the text
// "<missing>", so a vanished database compares unequal to its earlier bytes instead of stopping
// the test here.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Lists every file in the folder, hidden and system ones included, sorted by name, so a journal or
// temporary copy left beside the database shows up as a difference.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Opens the file with the database key in Check mode and asks for its page size; the first cell of
// the one-row result is the size.
int pageSizeOf(const QString &path)
{
    Connection c;
    c.open(path, Global->DatabaseKey(), Connection::OpenFor::Check);
    Query q(&c);
    q.add(QStringLiteral("pragma page_size"));
    q.open();
    return q.textAt(0, 0).toInt();
}
} // namespace

TEST(FullDisk, AnOlderFileThatCannotBeBroughtUpToDateSaysWhyAndIsNotChanged)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    seed::Add(seed::Line{.djh = QStringLiteral("XS240501000001"),
                         .drq = QStringLiteral("2024-05-01"),
                         .khmc = QStringLiteral("张三布行"),
                         .spmc = QStringLiteral("全棉府绸"),
                         .xhgg = QStringLiteral("红"),
                         .sl = 10,
                         .je = 200});
    // Dropping the sales summaries leaves a file the next start must bring up to date, so the
    // start under a full disk has work it cannot do.
    DropSalesSummaries(DemoDM->democnn);
    DemoDM->democnn.close();
    // The bytes and the file list are taken after the close, so any later difference can come only
    // from the refused start.
    const QByteArray before = readAll(folder.databasePath());
    const QStringList files = filesIn(folder.dir());
    {
        FullDisk full;
        TFormmain window;
        TFormdl login(window.session(), &window);
        int code = -1;
        // The start must be refused with code 1; the inner block ends the window and FullDisk
        // before the start with room below.
        EXPECT_FALSE(window.FormShow(&login, &code));
        EXPECT_EQ(code, 1);
        window.FormClose();
    }
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.last().startsWith(QStringLiteral(
        "数据库文件所在的磁盘空间不足，本程序不能把数据库文件升级到这个版本（要建立这个版本的索引和销售汇总）。\n"
        "请在这个磁盘上腾出空间（例如删除不用的旧备份），然后重新启动本程序。数据库文件没有改变。\n")))
        << prompt.last().toStdString();
    EXPECT_EQ(readAll(folder.databasePath()), before);
    EXPECT_EQ(filesIn(folder.dir()), files);

    // With room again the start brings it up to date.
    prompt.reset();
    LoggedInWindow window(folder);
    EXPECT_TRUE(window.started());
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.last().toStdString();
    EXPECT_EQ(SalesSummaryStamp(DemoDM->democnn), kSalesSummaryVersion);
}

TEST(FullDisk, AnOldFileIsNotConvertedWhileTheDiskHasNoRoomAndEachStartSaysWhy)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    DemoDM->democnn.close();
    RewriteInOldPageSize(folder.databasePath(), Global->DatabaseKey());
    int conversions = 0;
    // Each call that reports a share of 0 adds one, so the counter tells how many conversions were
    // begun.
    SetPageSizeConversionProgress([&conversions](double share) { conversions += share == 0; });
    // Every path reports 3 MB free, which the message must quote as "3 MB".
    SetFreeDiskSpaceHook([](const QString &) { return qint64(3) * 1024 * 1024; });
    // Two starts in a row check that the refusal is told at each start, not only the first, and
    // that the page size stays old both times.
    for (int start = 0; start < 2; ++start) {
        prompt.reset();
        {
            LoggedInWindow window(folder);
            EXPECT_TRUE(window.started()) << start;
        }
        DemoDM->democnn.close();
        ASSERT_EQ(prompt.messages.size(), 1) << start;
        EXPECT_TRUE(prompt.last().startsWith(
            QStringLiteral("数据库文件没有转换为新的格式，本次照常使用原来的文件（检查和查询慢一些）。\n"
                           "数据库文件所在的磁盘空间不足：转换需要另有约 ")))
            << prompt.last().toStdString();
        EXPECT_TRUE(prompt.last().contains(QStringLiteral("现在只有 3 MB。请腾出磁盘空间")));
        EXPECT_EQ(pageSizeOf(folder.databasePath()), kOldPageSize) << start;
    }
    // Not even tried: no copy was begun, none is left.
    EXPECT_EQ(conversions, 0);
    EXPECT_FALSE(QFileInfo::exists(folder.databasePath() + QStringLiteral(".converting")));

    // With room, the next start converts it.
    SetFreeDiskSpaceHook({});
    prompt.reset();
    {
        LoggedInWindow window(folder);
        EXPECT_TRUE(window.started());
    }
    SetPageSizeConversionProgress({});
    DemoDM->democnn.close();
    EXPECT_EQ(conversions, 1);
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.last().startsWith(QStringLiteral("数据库文件已经转换为新的格式")));
    EXPECT_EQ(pageSizeOf(folder.databasePath()), kPageSize);
}
