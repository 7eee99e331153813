// The backup dialog as the operator uses it from the help page, driven by
// real mouse clicks and keys: the folder typed as it stands, the restore's
// "..." shown from the start, and every list of the window showing the
// restored file afterwards.
#include "accounts/summarylistpane.h"
#include "accounts/summarypage.h"
#include "app/helppage.h"
#include "app/mainwindow.h"
#include "data/datamod.h"
#include "documents/entrypage.h"
#include "services/statuspanels.h"
#include "master/backupdialog.h"
#include "services/dbgrid.h"
#include "services/dialogs.h"
#include "support/keyboard.h"
#include "support/mainwindow_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct HookReset {
    ~HookReset()
    {
        SetRunModalHook({});
        SetChooseOpenFileHook({});
    }
};

void saveDocument(ProgramFolder &folder, const QString &djh)
{
    folder.exec(QStringLiteral("insert into x_djhzb (djh, khmc, drq, djlx, zje, yfkje, wfkje) "
                               "values ('%1', '甲', '2024-05-10', '出库单', 100, 0, 100)")
                    .arg(djh));
    folder.exec(QStringLiteral("insert into x_djmxb (djh, khmc, drq, djlx, spmc, xhgg, sl, je) "
                               "values ('%1', '甲', '2024-05-10', '出库单', '布', '红', 10, 100)")
                    .arg(djh));
}

// A click on a page's tab.
void ChooseTab(TFormmain &window, QWidget *page)
{
    QTabWidget *pg1 = window.pg1;
    QTabBar *bar = pg1->tabBar();
    Keys::Click(bar, bar->tabRect(pg1->indexOf(page)).center());
    ASSERT_EQ(pg1->currentWidget(), page);
}

// Opens the dialog with a click on the help page's "数据备份" and drives it;
// returns how the dialog closed.
int OpenBackupDialog(TFormmain &window, const std::function<void(TFormxtbf &)> &drive)
{
    int result = -1;
    SetRunModalHook([&](QDialog *d) {
        auto *dialog = qobject_cast<TFormxtbf *>(d);
        EXPECT_NE(dialog, nullptr);
        result = ShowAndDrive(d, [&] { drive(*dialog); });
        return result;
    });
    Keys::Click(window.TabSheet5->SpeedButton36);
    SetRunModalHook({});
    return result;
}

// A click on a radio's round mark (the row is wider than the radio).
void ClickRadio(QRadioButton *radio)
{
    Keys::Click(radio, QPoint(8, radio->height() / 2));
}

// The main window shown on the help page; the backup dialog opens from its
// button by a mouse click and is driven by `drive`.
class BackupFromHelpPage : public ::testing::Test {
protected:
    BackupFromHelpPage()
    {
        saveDocument(folder, QStringLiteral("XS240510000001"));
        window = std::make_unique<LoggedInWindow>(folder);
        (*window)->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window->window()));
        chooseTab((*window)->TabSheet5);
    }
    void chooseTab(QWidget *page) { ChooseTab(window->window(), page); }
    int openDialog(const std::function<void(TFormxtbf &)> &drive) { return OpenBackupDialog(window->window(), drive); }
    static void clickRadio(QRadioButton *radio) { ClickRadio(radio); }
    // Types into the box that has the focus, replacing its text.
    static void typeOver(const QString &text)
    {
        Keys::Press(Qt::Key_A, Qt::ControlModifier);
        Keys::Type(text);
    }

    ProgramFolder folder;
    ScriptedPrompt prompt;
    HookReset reset;
    std::unique_ptr<LoggedInWindow> window;
};
} // namespace

TEST_F(BackupFromHelpPage, ATypedFolderIsTakenAsTypedAndTheMessageNamesTheFileWritten)
{
    QTemporaryDir target;
    const QString missing = target.filePath(QStringLiteral("no/such/folder"));
    struct Case {
        const char *what;
        QString typed;
        QString message; // its first line
        bool written;
    };
    const Case cases[] = {
        {"an existing folder", target.path(), QStringLiteral("数据备份完毕"), true},
        {"a folder that is not there", missing, QStringLiteral("路径不存在，不能备份！"), false},
        {"a path that is not a full path", QStringLiteral("backup2"), QStringLiteral("路径不存在，不能备份！"), false},
        {"a folder no file can be made in", QStringLiteral("/proc"),
         QStringLiteral("路径不能写入（只读或没有权限），不能备份！"), false},
        {"the program folder", QDir::cleanPath(folder.dir()), QStringLiteral("备份路径不对，不能备份！"), false},
    };
    const QString cwdBefore = QDir::currentPath();
    for (const Case &c : cases) {
        prompt.reset();
        QFile::remove(target.filePath(QStringLiteral("qvtDemo.mdb")));
        const int result = openDialog([&](TFormxtbf &d) {
            clickRadio(d.RadioButton2);
            ASSERT_EQ(Keys::Focus(), d.Edit1) << c.what;
            typeOver(c.typed);
            EXPECT_EQ(d.Edit1->text(), c.typed) << c.what << ": every character typed stays";
            Keys::Click(d.BitBtn1);
            if (d.isVisible())
                Keys::Click(d.BitBtn3);
        });
        ASSERT_EQ(prompt.messages.size(), 1) << c.what;
        EXPECT_EQ(prompt.messages[0].section(QLatin1Char('\n'), 0, 0), c.message) << c.what;
        EXPECT_EQ(result == QDialog::Accepted, c.written) << c.what;
        EXPECT_EQ(QFileInfo::exists(target.filePath(QStringLiteral("qvtDemo.mdb"))), c.written) << c.what;
        if (c.written)
            EXPECT_EQ(prompt.messages[0],
                      QStringLiteral("数据备份完毕\n备份文件：")
                          + QDir::toNativeSeparators(target.filePath(QStringLiteral("qvtDemo.mdb"))));
        else
            EXPECT_TRUE(prompt.messages[0].contains(QDir::toNativeSeparators(c.typed))
                        || c.message == QStringLiteral("备份路径不对，不能备份！"))
                << c.what << ": the refusal names the folder";
    }
    // Nothing was made from a refused path.
    EXPECT_FALSE(QFileInfo::exists(target.filePath(QStringLiteral("no"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(cwdBefore).filePath(QStringLiteral("backup2"))));
}

TEST_F(BackupFromHelpPage, TheRestoresFileButtonIsThereWhenTheDialogOpens)
{
    QStringList asked;
    SetChooseOpenFileHook([&](const QString &, const QString &) {
        asked << QStringLiteral("asked");
        return folder.dir() + QStringLiteral("backup/qvtDemo.mdb");
    });
    openDialog([&](TFormxtbf &d) {
        EXPECT_TRUE(d.BitBtn5->isVisible());
        Keys::Click(d.BitBtn5);
        EXPECT_EQ(d.Edit2->text(), folder.dir() + QStringLiteral("backup/qvtDemo.mdb"));
        Keys::Click(d.BitBtn3);
    });
    EXPECT_EQ(asked.size(), 1);
}

TEST_F(BackupFromHelpPage, AfterARestoreEveryListShowsTheRestoredFile)
{
    const QString backup = folder.dir() + QStringLiteral("backup/qvtDemo.mdb");
    openDialog([&](TFormxtbf &d) { Keys::Click(d.BitBtn1); });
    ASSERT_EQ(prompt.last().section(QLatin1Char('\n'), 0, 0), QStringLiteral("数据备份完毕"));

    // A second document, listed on the summary page and counted by the
    // entry page's next number.
    saveDocument(folder, QStringLiteral("XS240510000002"));
    SummaryPage *summary = (*window)->TabSheet3;
    chooseTab(summary);
    Keys::Click(summary->listPane->BitBtn20);
    ASSERT_EQ(summary->listPane->dbgrid3->model()->rowCount(), 2);
    EntryPage *entry = (*window)->TabSheet1;
    chooseTab(entry);
    Keys::Click(entry->BitBtn9);
    ASSERT_EQ(entry->Edit2->text(), QStringLiteral("XS240510000003"));

    chooseTab((*window)->TabSheet5);
    prompt.answer(true);
    const int result = openDialog([&](TFormxtbf &d) {
        clickRadio(d.rb3);
        ASSERT_EQ(Keys::Focus(), d.Edit2);
        Keys::Type(backup);
        Keys::Click(d.BitBtn2);
    });
    ASSERT_EQ(result, QDialog::Accepted) << prompt.last().toStdString();
    EXPECT_EQ(prompt.last(), QStringLiteral("数据已经恢复!"));

    // The vanished document is listed nowhere, its totals are gone, and the
    // entry page draws its number from the restored file.
    EXPECT_EQ(entry->Edit2->text(), QStringLiteral("XS240510000002"));
    for (int r = 0; r < summary->listPane->dbgrid3->model()->rowCount(); ++r)
        EXPECT_NE(summary->listPane->dbgrid3->model()->index(r, 1).data().toString(), QStringLiteral("XS240510000002"));
    for (int i = 0; i < summary->listPane->sb3->panelCount(); ++i)
        EXPECT_NE(summary->listPane->sb3->panelText(i), QStringLiteral("200")) << i;
    chooseTab(summary);
    Keys::Click(summary->listPane->BitBtn20);
    EXPECT_EQ(summary->listPane->dbgrid3->model()->rowCount(), 1);
}

// A restore replaces every book, so only the administrator may restore:
// anyone else, whatever rights words they hold, gets "您没有此权限！", is asked
// nothing, and the later work stays. Backing up is open to every operator.
TEST(RestoreRight, OnlyTheAdministratorRestoresAndEveryOperatorBacksUp)
{
    const struct {
        const char *staffNo;
        const char *rights;
        bool restores;
    } cases[] = {
        {"002", "单据录入保存|应收款|", false},
        {"003", "所有|", false},
        {"001", "所有|", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.staffNo);
        ProgramFolder folder;
        ScriptedPrompt prompt;
        HookReset reset;
        saveDocument(folder, QStringLiteral("XS240510000001"));
        const QString staffNo = QString::fromLatin1(c.staffNo);
        QString password = QStringLiteral("1");
        if (staffNo != QStringLiteral("001")) {
            password = QStringLiteral("pw");
            folder.addStaff(staffNo, QStringLiteral("职员") + staffNo, password, QString::fromUtf8(c.rights));
        }
        LoggedInWindow window(folder, staffNo, password);
        ASSERT_TRUE(window.started());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.window()));
        ChooseTab(window.window(), window->TabSheet5);

        const QString backup = folder.dir() + QStringLiteral("backup/qvtDemo.mdb");
        OpenBackupDialog(window.window(), [&](TFormxtbf &d) { Keys::Click(d.BitBtn1); });
        ASSERT_EQ(prompt.last().section(QLatin1Char('\n'), 0, 0), QStringLiteral("数据备份完毕"));
        ASSERT_TRUE(QFileInfo::exists(backup));

        // Later work, which a restore of the backup would erase.
        saveDocument(folder, QStringLiteral("XS240510000002"));
        prompt.reset();
        if (c.restores)
            prompt.answer(true);
        const int result = OpenBackupDialog(window.window(), [&](TFormxtbf &d) {
            ClickRadio(d.rb3);
            Keys::Type(backup);
            Keys::Click(d.BitBtn2);
            if (d.isVisible())
                Keys::Click(d.BitBtn3);
        });
        EXPECT_EQ(prompt.messages,
                  QStringList{c.restores ? QStringLiteral("数据已经恢复!") : QStringLiteral("您没有此权限！")});
        EXPECT_EQ(prompt.questions.size(), c.restores ? 1 : 0);
        EXPECT_EQ(result == QDialog::Accepted, c.restores);
        EXPECT_EQ(folder.scalar(QStringLiteral("select count(*) from x_djhzb")), c.restores ? "1" : "2");
    }
}
