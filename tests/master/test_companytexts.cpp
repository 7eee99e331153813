// The company texts and option boxes of the master-data page: what the
// boxes show, what each click writes to the settings file, and the rights
// check of "保存".
#include "master/companytextsgroup.h"

#include "data/inifile.h"
#include "support/fixtures.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class CompanyTexts : public ::testing::Test {
protected:
    ProgramFolder folder;
    ScriptedPrompt prompt;
    CompanyTextsGroup group{folder.session()};

    // The operator's rights words, as the staff row's rights text holds them.
    void grant(const QString &rights) { folder.loginAs(QStringLiteral("002"), rights); }

    // A key as the settings file holds it now ("<missing>" when absent).
    QString inFile(const char *key)
    {
        const IniFile ini(folder.iniPath());
        return ini.readString(QStringLiteral("Judge"), QString::fromLatin1(key), QStringLiteral("<missing>"));
    }
};

} // namespace

TEST_F(CompanyTexts, RefreshShowsTheSettings)
{
    Global->str_gsmc = QStringLiteral("宏达纺织");
    Global->str_gsdh = QStringLiteral("0571-8888");
    Global->str_gsdz = QStringLiteral("杭州市");
    Global->strws = QStringLiteral("2");
    Global->stryh_r = QStringLiteral("工行 123");
    Global->strjlz_r = QStringLiteral("三联");
    Global->strdyf = QStringLiteral("Y");
    Global->str_kc = QStringLiteral("y"); // only "Y" counts as on
    Global->strjydj = QString();
    group.refresh();
    EXPECT_EQ(group.Edit29->text(), QStringLiteral("宏达纺织"));
    EXPECT_EQ(group.Edit30->text(), QStringLiteral("0571-8888"));
    EXPECT_EQ(group.Edit31->text(), QStringLiteral("杭州市"));
    EXPECT_EQ(group.Edit66->text(), QStringLiteral("2"));
    EXPECT_TRUE(group.cbdy->isChecked());
    EXPECT_FALSE(group.cbkc->isChecked());
    EXPECT_FALSE(group.cbjy->isChecked());
    // The bank line and the copies legend are shown at start-up only.
    EXPECT_EQ(group.Edit76->text(), QString());
    group.showStartupTexts();
    EXPECT_EQ(group.Edit76->text(), QStringLiteral("工行 123"));
    EXPECT_EQ(group.Edit77->text(), QStringLiteral("三联"));

    // The box whose state changed ran its handler, which wrote every
    // setting to the file.
    EXPECT_EQ(inFile("strdyf"), QStringLiteral("Y"));
    EXPECT_EQ(inFile("str_gsmc"), QStringLiteral("宏达纺织"));

    // Typed but not saved: the next page entry shows the stored text again.
    group.Edit29->setText(QStringLiteral("别的公司"));
    group.refresh();
    EXPECT_EQ(group.Edit29->text(), QStringLiteral("宏达纺织"));
    EXPECT_EQ(Global->str_gsmc, QStringLiteral("宏达纺织"));
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST_F(CompanyTexts, EachOptionIsWrittenAtOnce)
{
    Global->strdyf = QStringLiteral("N");
    Global->str_kc = QStringLiteral("Y");
    Global->strjydj = QStringLiteral("N");
    grant(QStringLiteral("基础数据管理|"));
    group.refresh();
    ASSERT_TRUE(group.cbkc->isChecked());

    struct Case {
        QCheckBox *box;
        const char *key;
        QString TGlobal::*setting;
    };
    for (const Case &c : {Case{group.cbdy, "strdyf", &TGlobal::strdyf}, Case{group.cbkc, "str_kc", &TGlobal::str_kc},
                          Case{group.cbjy, "strjydj", &TGlobal::strjydj}}) {
        const bool was = c.box->isChecked();
        QTest::mouseClick(c.box, Qt::LeftButton);
        EXPECT_EQ(Global->*c.setting, was ? QStringLiteral("N") : QStringLiteral("Y")) << c.key;
        EXPECT_EQ(inFile(c.key), Global->*c.setting) << c.key;
        QTest::mouseClick(c.box, Qt::LeftButton);
        EXPECT_EQ(inFile(c.key), was ? QStringLiteral("Y") : QStringLiteral("N")) << c.key;
    }
    // Ticking and unticking the stock check leaves "N" in the file without
    // pressing "保存", and no message.
    group.cbkc->setChecked(false);
    EXPECT_EQ(inFile("str_kc"), QStringLiteral("N"));
    EXPECT_TRUE(prompt.messages.isEmpty());
}

// An operator without "基础数据管理" (or "所有") cannot change an option: the
// click is refused and the tick goes back; showing the page needs no right.
TEST_F(CompanyTexts, OptionClickNeedsTheRight)
{
    Global->strdyf = QStringLiteral("N");
    Global->str_kc = QStringLiteral("Y");
    Global->strjydj = QStringLiteral("Y");
    grant(QStringLiteral("单据录入保存|"));
    group.refresh();
    EXPECT_TRUE(prompt.messages.isEmpty());
    struct Case {
        QCheckBox *box;
        const char *key;
        QString TGlobal::*setting;
    };
    for (const Case &c : {Case{group.cbdy, "strdyf", &TGlobal::strdyf}, Case{group.cbkc, "str_kc", &TGlobal::str_kc},
                          Case{group.cbjy, "strjydj", &TGlobal::strjydj}}) {
        SCOPED_TRACE(c.key);
        prompt.reset();
        grant(QStringLiteral("单据录入保存|"));
        const bool was = c.box->isChecked();
        const QString before = Global->*c.setting;
        QTest::mouseClick(c.box, Qt::LeftButton);
        EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("您没有此权限！")});
        EXPECT_EQ(c.box->isChecked(), was);
        EXPECT_EQ(Global->*c.setting, before);
        EXPECT_NE(inFile(c.key), was ? QStringLiteral("N") : QStringLiteral("Y"));

        prompt.reset();
        grant(QStringLiteral("所有|"));
        QTest::mouseClick(c.box, Qt::LeftButton);
        EXPECT_TRUE(prompt.messages.isEmpty());
        EXPECT_EQ(c.box->isChecked(), !was);
        EXPECT_EQ(inFile(c.key), was ? QStringLiteral("N") : QStringLiteral("Y"));
    }
}

TEST_F(CompanyTexts, SaveNeedsTheRightAndStoresTheTexts)
{
    group.showStartupTexts();
    group.Edit29->setText(QStringLiteral("宏达纺织"));
    group.Edit30->setText(QString());
    group.Edit31->setText(QStringLiteral("杭州市"));
    group.Edit66->setText(QStringLiteral("4"));
    group.Edit76->setText(QStringLiteral("农行 456"));
    group.Edit77->setText(QStringLiteral("两联"));

    grant(QStringLiteral("单据录入保存|"));
    QTest::mouseClick(group.BitBtn30, Qt::LeftButton);
    EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("您没有此权限！")});
    EXPECT_EQ(Global->str_gsmc, QString());
    EXPECT_EQ(group.Edit66->text(), QStringLiteral("4"));
    EXPECT_EQ(inFile("str_gsmc"), QStringLiteral("<missing>"));

    prompt.reset();
    grant(QStringLiteral("基础数据管理|"));
    Global->str_gsdh = QStringLiteral("旧电话");
    QTest::mouseClick(group.BitBtn30, Qt::LeftButton);
    EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("保存成功！")});
    EXPECT_EQ(group.Edit66->text(), QStringLiteral("2"));
    EXPECT_EQ(inFile("str_gsmc"), QStringLiteral("宏达纺织"));
    EXPECT_EQ(inFile("str_gsdh"), QString()); // empty texts are stored empty
    EXPECT_EQ(inFile("str_gsdz"), QStringLiteral("杭州市"));
    EXPECT_EQ(inFile("strws"), QStringLiteral("2"));
    EXPECT_EQ(inFile("stryh_r"), QStringLiteral("农行 456"));
    EXPECT_EQ(inFile("strjlz_r"), QStringLiteral("两联"));
}

TEST_F(CompanyTexts, UnwritableSettingsFileShowsTheError)
{
    Global->IniFileName = folder.dir() + QStringLiteral("no such folder/fabricdesk.ini");
    grant(QStringLiteral("所有|"));
    QTest::mouseClick(group.cbdy, Qt::LeftButton);
    EXPECT_EQ(prompt.errors.size(), 1);
    // The value in memory stays.
    EXPECT_EQ(Global->strdyf, QStringLiteral("Y"));
    Global->IniFileName = folder.iniPath();
}

TEST_F(CompanyTexts, DecimalPlacesTakeDigitsOnly)
{
    group.Edit66->setVisible(true);
    group.Edit66->setFocus();
    QTest::keyClicks(group.Edit66, QStringLiteral("1a2.-3 "));
    EXPECT_EQ(group.Edit66->text(), QStringLiteral("123"));
    QTest::keyClick(group.Edit66, Qt::Key_Backspace);
    EXPECT_EQ(group.Edit66->text(), QStringLiteral("12"));
}
