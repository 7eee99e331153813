// The party group driven as an operator would: save, the kind radios,
// search, the edit dialog, delete and export.
#include "app/mainwindow.h"
#include "master/import.h"
#include "master/parties.h"
#include "master/masterdatapage.h"
#include "master/partygroup.h"
#include "master/partysearchdialog.h"
#include "master/partyeditdialog.h"
#include "documents/entrypage.h"
#include "services/dbgrid.h"
#include "support/keyboard.h"
#include "support/mainwindow_fixture.h"
#include "import_support.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// Fixture that shows a PartyGroup and reads its list before each test, so the grid and its query
// are open when a test starts.
class PartyGroupTest : public MasterDataTest {
protected:
    PartyGroupTest()
    {
        group.show();
        group.refresh();
    }
    // Fills the boxes as an operator would. Edit18Exit runs right after the name, so the code box
    // gets the code derived from the name before the other boxes are set; for example 宏达服装厂 gives
    // hdfzc.
    void type(const QString &name, const QString &phone, const QString &address = QString(),
              const QString &salesperson = QString())
    {
        group.Edit18->setText(name);
        group.Edit18Exit();
        group.Edit22->setText(phone);
        group.Edit23->setText(address);
        group.ComboBox12->setEditText(salesperson);
    }
    QString rows()
    {
        // One string for the whole table: each row's six columns joined by commas, rows joined by
        // semicolons in iid order. This is what is stored, not what the list shows.
        return folder.scalar(QStringLiteral(
            "select group_concat(r, ';') from (select khmc||','||khdh||','||khdz||','||pyzjh||','||bz||','||ywy as r "
            "from x_khmcb order by iid)"));
    }
    QStringList listed()
    {
        // Reads the group's own list rather than the table: name followed by kind for each row, in
        // the order of the query.
        QStringList out;
        Query &q = group.qkh2;
        for (int r = 0; r < q.recordCount(); ++r)
            out << q.textAt(r, q.fieldIndex(QStringLiteral("khmc"))) + q.textAt(r, q.fieldIndex(QStringLiteral("bz")));
        return out;
    }
    // Setting the grid's current index moves the list's current record, which is the row that edit
    // and delete act on.
    void select(int row) { group.dbgrid5->setCurrentIndex(group.dbgrid5->model()->index(row, 0)); }

    // Built from the folder's session; the folder is a base-class member, so it already exists
    // when this member is initialised.
    PartyGroup group{folder.session()};
};

// The first save adds a customer. The second uses the same name under the supplier radio and adds
// a second row with the emptied code, so name and kind together pick the row. The third, a
// customer again, changes only that row's phone and address. The typed code "other" is not stored;
// hdfzc stays.
TEST_F(PartyGroupTest, SaveAddsByNameAndKindThenUpdatesContactData)
{
    type(QStringLiteral("宏达服装厂"), QStringLiteral("111"), QStringLiteral("杭州"), QStringLiteral("张三"));
    EXPECT_EQ(group.Edit21->text(), QStringLiteral("hdfzc"));
    group.BitBtn21->click();
    // A successful save empties the name, code and salesperson boxes for the next entry.
    EXPECT_TRUE(group.Edit18->text().isEmpty());
    EXPECT_TRUE(group.Edit21->text().isEmpty());
    EXPECT_TRUE(group.ComboBox12->currentText().isEmpty());
    group.rbkh2->setChecked(true);
    type(QStringLiteral("宏达服装厂"), QStringLiteral("222"));
    group.Edit21->clear(); // an emptied code box stores an empty code
    group.BitBtn21->click();
    group.rbkh1->setChecked(true);
    type(QStringLiteral("宏达服装厂"), QStringLiteral("333"), QStringLiteral("萧山"));
    group.Edit21->setText(QStringLiteral("other"));
    group.BitBtn21->click();
    EXPECT_EQ(rows(), QStringLiteral("宏达服装厂,333,萧山,hdfzc,客户,;宏达服装厂,222,,,供应商,"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("宏达服装厂客户")});
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.last().toStdString();
}

// Enter walks the boxes in reading order, 业务员 included, and presses "保存".
TEST_F(PartyGroupTest, SaveByKeyboard)
{
    // The group must be the active window for keyboard focus and key presses to reach it.
    QApplication::setActiveWindow(&group);
    group.Edit18->setFocus();
    const struct {
        QWidget *box;
        const char *typed;
    } steps[] = {{group.Edit18, "ab"},
                 {group.Edit21, ""},
                 {group.Edit22, "111"},
                 {group.ComboBox12, "wang"},
                 {group.Edit23, "hz"}};
    for (const auto &step : steps) {
        // On failure the message names the widget that actually got the focus.
        ASSERT_EQ(Keys::Focus(), step.box) << "came " << (Keys::Focus() ? qPrintable(Keys::Focus()->objectName()) : "");
        Keys::Type(QString::fromLatin1(step.typed));
        Keys::Press(Qt::Key_Return);
    }
    // After the last box, Enter reaches the save button and a further Enter presses it. The code
    // box was passed with nothing typed, so the code derived from the name, ab, is stored.
    ASSERT_EQ(Keys::Focus(), group.BitBtn21);
    Keys::Press(Qt::Key_Return);
    EXPECT_EQ(rows(), QStringLiteral("ab,111,hz,ab,客户,wang"));
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.last().toStdString();
}

// The rights check comes first: without the base-data right even a filled name is refused. An
// empty name is refused with a message naming the kind the radio picks.
TEST_F(PartyGroupTest, RefusedSavesWriteNothing)
{
    const struct {
        const char *rights;
        bool supplier;
        const char *name;
        const char *message; // an empty name is refused naming the kind
    } cases[] = {
        {"单据录入保存|", true, "甲", "您没有此权限！"},
        {"所有|", true, "", "供应商名称不能为空！"},
        {"基础数据管理|", false, "", "客户名称不能为空！"},
        {"基础数据管理|", true, "", "供应商名称不能为空！"},
    };
    for (const auto &c : cases) {
        grantRights(QString::fromUtf8(c.rights));
        (c.supplier ? group.rbkh2 : group.rbkh1)->setChecked(true);
        type(QString::fromUtf8(c.name), QStringLiteral("1"));
        group.BitBtn21->click();
        EXPECT_EQ(prompt.last(), QString::fromUtf8(c.message)) << c.rights << c.supplier;
        // A refused save leaves the boxes as typed, so the operator can correct them.
        EXPECT_EQ(group.Edit22->text(), QStringLiteral("1"));
    }
    // None of the four refused saves wrote a row.
    EXPECT_EQ(count(QStringLiteral("select count(*) from x_khmcb")), 0);
}

// The supplier radio relabels the name and address labels and the grid's phone header, and lists
// only rows of that kind in iid order; the customer radio switches all of them back.
TEST_F(PartyGroupTest, RadiosRelabelAndListTheirKind)
{
    folder.exec(QStringLiteral("insert into x_khmcb(khmc,bz) values('甲','客户'),('乙','供应商'),('丙','供应商')"));
    group.rbkh2->setChecked(true);
    EXPECT_EQ(group.Label28->text(), QStringLiteral("供应商名称"));
    EXPECT_EQ(group.Label33->text(), QStringLiteral("供应商地址"));
    EXPECT_EQ(group.dbgrid5->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("供应商电话"));
    EXPECT_EQ(listed(), QStringList({QStringLiteral("乙供应商"), QStringLiteral("丙供应商")}));
    group.rbkh1->setChecked(true);
    EXPECT_EQ(group.Label32->text(), QStringLiteral("客户电话"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("甲客户")});
}

// A name matches anywhere in the name, so 宏 finds 大宏布行. A phone matches only from its start, so
// 0571 does not find 80571. 张三 also finds 张三丰. All filled boxes must match together, and both
// kinds are listed whatever the radio shows.
TEST_F(PartyGroupTest, SearchCoversBothKinds)
{
    folder.exec(QStringLiteral("insert into x_khmcb(khmc,khdh,bz,ywy) values('宏达服装厂','0571-1','客户','张三'),"
                               "('大宏布行','0571-2','供应商','李四'),('天达','139','客户','张三丰'),"
                               "('宏利','80571','客户','')"));
    const struct {
        const char *name, *phone, *salesperson;
        QStringList found;
    } cases[] = {
        {"宏", "", "", {"宏达服装厂客户", "大宏布行供应商", "宏利客户"}},
        {"", "0571", "", {"宏达服装厂客户", "大宏布行供应商"}},
        {"达", "", "张三", {"宏达服装厂客户", "天达客户"}},
        {"", "", "", {"宏达服装厂客户", "大宏布行供应商", "天达客户", "宏利客户"}},
        {"达", "139", "李", {}},
    };
    for (const auto &c : cases) {
        prompt.reset();
        // Each time the dialog opens its boxes are empty; the hook fills them and accepts.
        onNextDialog<TFormkhcxts>([&](TFormkhcxts *d) {
            EXPECT_TRUE(d->Edit1->text().isEmpty());
            d->Edit1->setText(QString::fromUtf8(c.name));
            d->Edit2->setText(QString::fromUtf8(c.phone));
            d->Edit3->setText(QString::fromUtf8(c.salesperson));
            return QDialog::Accepted;
        });
        group.BitBtn74->click();
        EXPECT_EQ(listed(), c.found) << c.name << c.phone << c.salesperson;
        // Only a search that finds nothing brings the not-found message.
        EXPECT_EQ(prompt.last(), c.found.isEmpty() ? QStringLiteral("没有查询到您需要的记录！") : QString());
    }
    // A following save lists the group's kind again.
    type(QStringLiteral("新户"), QString());
    group.BitBtn21->click();
    EXPECT_EQ(listed().size(), 4);
}

TEST_F(PartyGroupTest, EditDialogWritesEveryColumn)
{
    folder.addStaff(QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("x"), QStringLiteral("所有|"));
    folder.exec(
        QStringLiteral("insert into x_khmcb(khmc,khdh,khdz,pyzjh,bz,ywy) values('甲厂','1','a','old','客户','王'),"
                       "('宏达','2','b','hd','客户','')"));
    group.refresh();
    const struct {
        const char *shownCode; // the fresh code the dialog shows for the row's name
        const char *name;
        const char *code; // typed into the code box; null keeps what the dialog shows
        bool customer;
        const char *stored;
    } cases[] = {
        {"hd", "宏达布行", nullptr, false, "宏达布行,9,c,hdbh,供应商,张三"}, // the old name's code follows the new name
        {"hdbh", "宏达", "my", true, "宏达,9,c,my,客户,张三"}, // a typed code stays
        {"hd", "", nullptr, true, "宏达,9,c,my,客户,张三"}, // an empty name is refused, nothing written
    };
    for (const auto &c : cases) {
        // Lists both kinds, as a search would. In iid order row 1 is 宏达, the row with iid 2 that
        // the check below reads.
        OpenAllParties(group.qkh2); // both kinds, as a search would list them
        select(1);
        onNextDialog<TFormkhxg>([&](TFormkhxg *d) {
            EXPECT_EQ(d->ComboBox12->count(), 2); // every staff member
            EXPECT_EQ(d->Edit21->text(), QString::fromUtf8(c.shownCode)) << "a fresh code";
            d->Edit18->setText(QString::fromUtf8(c.name));
            if (c.code)
                d->Edit21->setText(QString::fromUtf8(c.code));
            d->Edit22->setText(QStringLiteral("9"));
            d->Edit23->setText(QStringLiteral("c"));
            d->ComboBox12->setEditText(QStringLiteral("张三"));
            (c.customer ? d->rbkh1 : d->rbkh2)->setChecked(true);
            return QDialog::Accepted;
        });
        // Case one keeps the shown code, so the code follows the new name: hd becomes hdbh. Case
        // two types my, which is stored as typed. Case three empties the name and is refused with
        // the customer message, because its dialog has the customer radio ticked.
        group.BitBtn76->click();
        EXPECT_EQ(folder.scalar(QStringLiteral("select khmc||','||khdh||','||khdz||','||pyzjh||','||bz||','||ywy "
                                               "from x_khmcb where iid=2")),
                  QString::fromUtf8(c.stored));
        // After a write the list is read again and stands on its first record.
        EXPECT_EQ(group.qkh2.recNo(), 0) << "the list is read again";
    }
    EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("客户名称不能为空！")});
}

// The dialog opens on the current row: supplier radio and label, salesperson 王, and a code of y
// derived from the name 乙 instead of the stored zz.
TEST_F(PartyGroupTest, EditDialogShowsTheRowAndCancelWritesNothing)
{
    folder.exec(
        QStringLiteral("insert into x_khmcb(khmc,khdh,khdz,pyzjh,bz,ywy) values('乙','1','a','zz','供应商','王')"));
    group.rbkh2->setChecked(true);
    onNextDialog<TFormkhxg>([](TFormkhxg *d) {
        EXPECT_TRUE(d->rbkh2->isChecked());
        EXPECT_EQ(d->Label28->text(), QStringLiteral("供应商名称"));
        EXPECT_EQ(d->Edit21->text(), QStringLiteral("y"));
        EXPECT_EQ(d->ComboBox12->currentText(), QStringLiteral("王"));
        d->Edit18->setText(QStringLiteral("丁"));
        return QDialog::Rejected;
    });
    group.BitBtn76->click();
    // The dialog was rejected, so neither the typed name nor the shown code reached the table, and
    // the list stays open.
    EXPECT_EQ(folder.scalar(QStringLiteral("select khmc||pyzjh from x_khmcb")), QStringLiteral("乙zz"));
    EXPECT_TRUE(group.qkh2.active());
}

// A change made in the edit dialog is stored once and stays when the list
// read again after it fails: the failure is shown as an error.
TEST_F(PartyGroupTest, AListThatCannotBeReadAgainAfterAnEditShowsItsError)
{
    folder.exec(QStringLiteral("insert into x_khmcb(khmc,khdh,pyzjh,bz) values('甲厂','1','jc','客户')"));
    group.refresh();
    onNextDialog<TFormkhxg>([](TFormkhxg *d) {
        d->Edit22->setText(QStringLiteral("9"));
        return QDialog::Accepted;
    });
    // The hook returns an error text for any statement that reads the whole party table and an
    // empty string for every other statement. The update therefore goes through and only the list
    // read that follows it fails.
    Connection::setFailHook([](const QString &sql) {
        return sql.startsWith(QLatin1String("select * from x_khmcb")) ? QStringLiteral("disk I/O error") : QString();
    });
    group.BitBtn76->click();
    // Cleared before the checks, so their own reads run normally.
    Connection::setFailHook(nullptr);
    EXPECT_EQ(prompt.errors, QStringList{QStringLiteral("disk I/O error")});
    EXPECT_EQ(rows(), QStringLiteral("甲厂,9,,jc,客户,"));
    // Checks that the failed list read left no transaction open on the connection.
    EXPECT_FALSE(DemoDM->democnn.inTransaction());
}

// The second row, 乙, also appears on a document, which keeps its own copy of the name after the
// party is deleted.
TEST_F(PartyGroupTest, DeleteAsksAndGoesByRow)
{
    folder.exec(QStringLiteral("insert into x_khmcb(khmc,bz) values('甲','客户'),('乙','客户')"));
    folder.exec(QStringLiteral("insert into x_djhzb(djh,khmc,djlx) values('XS1','乙','出库单')"));
    group.refresh();
    select(1);
    // Answering no to the question leaves both rows.
    prompt.answer(false);
    group.BitBtn22->click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from x_khmcb")), 2);
    select(1);
    prompt.answer(true);
    group.BitBtn22->click();
    EXPECT_EQ(prompt.questions.last(), QStringLiteral("您确定要删除此条记录吗？"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("甲客户")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from x_djhzb where khmc='乙'")), 1) << "documents keep their copy";
    // An empty list: delete, edit and export do nothing.
    folder.exec(QStringLiteral("delete from x_khmcb"));
    group.refresh();
    // Any dialog opening on the empty list fails the test.
    SetRunModalHook([](QDialog *) -> int {
        ADD_FAILURE() << "a dialog opened";
        return QDialog::Rejected;
    });
    for (QPushButton *b : {group.BitBtn22, group.BitBtn76, group.BitBtn26})
        b->click();
    // Only the two earlier deletes asked. On the empty list delete asks nothing, and edit and
    // export open nothing and show no message.
    EXPECT_EQ(prompt.questions.size(), 2);
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST_F(PartyGroupTest, ExportWritesTheListedParties)
{
    folder.exec(QStringLiteral(
        "insert into x_khmcb(khmc,khdh,khdz,pyzjh,bz,ywy) values('甲','13800138000','a','j','客户','王')"));
    group.refresh();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("parties.xls"));
    // The hooks supply the save path and report the open as done, so no file dialog or outside
    // program runs.
    SetChooseSaveFileHook([&](const QString &, const QString &) { return file; });
    SetOpenHook([](const QString &, bool) { return true; });
    group.BitBtn26->click();
    EXPECT_EQ(prompt.last(), QStringLiteral("数据导出完毕！"));
    const SheetRows sheet = ReadFirstSheet(file);
    // Row 0 is taken to be the header. The data columns follow the order name, phone, address,
    // salesperson, kind, code, not the table's column order. The phone comes back as its full
    // digits.
    EXPECT_EQ(sheet.rows.at(1), QStringList({QStringLiteral("甲"), QStringLiteral("13800138000"), QStringLiteral("a"),
                                             QStringLiteral("王"), QStringLiteral("客户"), QStringLiteral("j")}));
}

TEST(PartyGroupInWindow, SalespersonListAndPageEntryFollowTheWindow)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    folder.addStaff(QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("x"), QStringLiteral("所有|"));
    folder.exec(QStringLiteral("insert into x_khmcb(khmc,bz) values('甲','客户'),('乙','供应商')"));
    LoggedInWindow window(folder);
    ASSERT_TRUE(window.started());
    // The party group as placed on its page inside the logged-in window.
    PartyGroup *group = window->TabSheet4->GroupBox7;
    // The salesperson list is filled from the staff on file when the window starts; 张三 is the
    // second item.
    EXPECT_EQ(group->ComboBox12->count(), 2);
    EXPECT_EQ(group->ComboBox12->itemText(1), QStringLiteral("张三"));
    group->rbkh2->setChecked(true);
    // Leaving the page and coming back reads the list again for the kind now ticked, so only the
    // supplier 乙 is listed.
    window->pg1->setCurrentWidget(window->TabSheet1);
    window->pg1->setCurrentWidget(window->TabSheet4);
    EXPECT_EQ(group->qkh2.text(QStringLiteral("khmc")), QStringLiteral("乙"));
    EXPECT_EQ(group->qkh2.recordCount(), 1);
}

} // namespace
