// GBK text: the byte form of names and the Chinese order of lists.
#include "data/connection.h"
#include "data/gbk.h"
#include "data/query.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

TEST(Gbk, BytesOfNamesAndCharactersWithoutAForm)
{
    EXPECT_EQ(ToGbk(QStringLiteral("宏达a1")), QByteArray("\xBA\xEA\xB4\xEF" "a1"));
    EXPECT_EQ(ToGbk(QStringLiteral("布😀匹")), ToGbk(QStringLiteral("布匹"))); // no GBK form: dropped
    EXPECT_EQ(FromGbk(ToGbk(QStringLiteral("纯棉布，红色"))), QStringLiteral("纯棉布，红色"));
}

TEST(Gbk, ChineseOrderIsPinyinOrderWithLettersFolded)
{
    // Each text sorts before the next one.
    const QStringList ordered = {"", "a", "B", "b1", "z", "阿", "百分", "李四", "王五", "张三", "张三布行"};
    for (int i = 0; i + 1 < ordered.size(); ++i) {
        EXPECT_LT(CompareGbk(ordered[i], ordered[i + 1]), 0) << ordered[i].toStdString();
        EXPECT_GT(CompareGbk(ordered[i + 1], ordered[i]), 0) << ordered[i].toStdString();
    }
    EXPECT_EQ(CompareGbk(QStringLiteral("Abc"), QStringLiteral("aBC")), 0);

    // The database orders by the same rule.
    ProgramFolder folder;
    for (const QString &name : {QStringLiteral("张三"), QStringLiteral("王五"), QStringLiteral("李四"), QStringLiteral("阿")})
        folder.exec(QStringLiteral("insert into x_zyb (zymc) values ('%1')").arg(name));
    Query q;
    q.add(QStringLiteral("select group_concat(zymc, ',') as names from (select zymc from x_zyb order by zymc collate GBK)"));
    q.open();
    EXPECT_EQ(q.text("names"), QStringLiteral("阿,李四,王五,张三"));
}
