// The rights check every guarded action runs, and the rights text the staff
// boxes read and write.
#include "data/session.h"
#include "master/staff.h"
#include "services/action.h"
#include "services/rights.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace {

struct RightsCase {
    const char *rightsText; // the staff row's qxmc as the login splits it
    const char *word;
    bool allowed;
};

class RightsCheck : public ::testing::TestWithParam<RightsCase> {};

TEST_P(RightsCheck, RunsOnlyWithAllOrTheExactWord)
{
    const RightsCase c = GetParam();
    Session session;
    session.logIn(
        {QStringLiteral("002"), QStringLiteral("002"), QStringLiteral("李四"), QString::fromUtf8(c.rightsText)});
    const QString word = QString::fromUtf8(c.word);
    EXPECT_EQ(session.allows(word), c.allowed);

    ScriptedPrompt prompt;
    bool reachedAfterCheck = false;
    const bool ran = RunAction([&] {
        RequireRight(session, word);
        reachedAfterCheck = true;
    });
    EXPECT_EQ(ran, c.allowed);
    EXPECT_EQ(reachedAfterCheck, c.allowed);
    if (c.allowed)
        EXPECT_TRUE(prompt.messages.isEmpty());
    else
        EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("您没有此权限！")});
}

INSTANTIATE_TEST_SUITE_P(
    Table, RightsCheck,
    ::testing::Values(RightsCase{"所有|", "单据录入保存", true}, RightsCase{"所有|", "基础数据管理", true},
                      RightsCase{"基础数据管理|所有|", "应收款", true},
                      RightsCase{"单据录入保存|修改删除|", "修改删除", true},
                      RightsCase{"单据录入保存|修改删除|", "应收款", false},
                      // a word inside a longer line does not count
                      RightsCase{"明细汇总及导出|", "明细汇总", false}, RightsCase{"应收款项|", "应收款", false},
                      RightsCase{"所有人|", "修改删除", false}, RightsCase{" 所有|", "修改删除", false},
                      // an empty rights text gives one empty line and passes nothing
                      RightsCase{"", "单据录入保存", false}, RightsCase{"", "所有", false}));

TEST(RightsCheck, EmptyListPassesNothing)
{
    const Session session; // nobody logged in
    for (const QString &word : RightsBoxWords())
        EXPECT_FALSE(session.allows(word)) << word.toStdString();
}

TEST(RightsText, WrittenInBoxOrderWithoutTheAuditBox)
{
    EXPECT_EQ(BuildRightsText({true, true, true, true, true, true, true}),
              QStringLiteral("所有|单据录入保存|修改删除|应收款|明细汇总及导出|基础数据管理|"));
    EXPECT_EQ(BuildRightsText({false, false, false, false, true, false, true}), QStringLiteral("应收款|基础数据管理|"));
    EXPECT_EQ(BuildRightsText({false, false, false, true, false, false, false}), QString());
    EXPECT_TRUE(AnyRightTicked({false, false, false, true, false, false, false}));
    EXPECT_FALSE(AnyRightTicked({}));
}

TEST(RightsText, ReadTicksEveryKnownWordWhateverItsOrder)
{
    const RightsTicks ticks = RightsTicksFromText(QStringLiteral("基础数据管理|审核|xyz|修改删除|应收付款|应收款"));
    EXPECT_EQ(ticks, (RightsTicks{false, false, true, true, true, false, true}));
    EXPECT_EQ(RightsTicksFromText(QString()), RightsTicks{});
    // Reading a written text gives back the ticks it was written from.
    const RightsTicks some{true, false, true, false, false, true, false};
    EXPECT_EQ(RightsTicksFromText(BuildRightsText(some)), some);
}

} // namespace
