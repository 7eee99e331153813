// GBK text: the byte form of names and the Chinese order of lists.
#include "data/connection.h"
#include "data/gbk.h"
#include "data/query.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

TEST(Gbk, BytesOfNamesAndCharactersWithoutAForm)
{
    EXPECT_EQ(ToGbk(QStringLiteral("宏达a1")), QByteArray("\xBA\xEA\xB4\xEF"
                                                          "a1"));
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
    for (const QString &name :
         {QStringLiteral("张三"), QStringLiteral("王五"), QStringLiteral("李四"), QStringLiteral("阿")})
        folder.exec(QStringLiteral("insert into x_zyb (zymc) values ('%1')").arg(name));
    Query q;
    q.add(QStringLiteral(
        "select group_concat(zymc, ',') as names from (select zymc from x_zyb order by zymc collate GBK)"));
    q.open();
    EXPECT_EQ(q.text("names"), QStringLiteral("阿,李四,王五,张三"));
}

TEST(Gbk, SortKeyOrdersAsTheCollation)
{
    // Texts in every relation the collation knows: letters of either case,
    // prefixes, characters without a GBK form, Chinese in pinyin order; and
    // a NULL and a number, which sort before all texts either way.
    QStringList names = {"张三布行", "Abc", "aBC", "b1",   "",    "布😀匹", "布匹", "百分",
                         "张三",     "z",   "阿",  "李四", "T恤", "t恤衫", "王五", "a"};
    // Names longer than a short key buffer.
    names << QString(100, QChar(0x5E03)) << QString(100, QChar(0x5E03)) + QStringLiteral("A")
          << QString(100, QChar(0x5E03)) + QStringLiteral("a");
    ProgramFolder folder;
    folder.exec(QStringLiteral("create temp table t (name text)"));
    for (const QString &name : names) {
        Query insert;
        insert.add(QStringLiteral("insert into t (name) values (:name)"));
        insert.setParam(QStringLiteral("name"), name);
        insert.execSQL();
    }
    folder.exec(QStringLiteral("insert into t (name) values (null)"));
    folder.exec(QStringLiteral("insert into t (name) values (12)"));
    // Each name against every other: the keys compare as the collation does.
    Query pairs;
    pairs.add(QStringLiteral("select a.name as a, b.name as b, (gbkkey(a.name) < gbkkey(b.name)) as keyLess, "
                             "(a.name collate GBK < b.name) as textLess, (gbkkey(a.name) = gbkkey(b.name)) as keySame, "
                             "(a.name collate GBK = b.name) as textSame from t a, t b"));
    pairs.open();
    int compared = 0;
    for (pairs.first(); !pairs.eof(); pairs.next(), ++compared) {
        EXPECT_EQ(pairs.value(QStringLiteral("keyLess")), pairs.value(QStringLiteral("textLess")))
            << pairs.text(QStringLiteral("a")).toStdString() << " < " << pairs.text(QStringLiteral("b")).toStdString();
        EXPECT_EQ(pairs.value(QStringLiteral("keySame")), pairs.value(QStringLiteral("textSame")))
            << pairs.text(QStringLiteral("a")).toStdString() << " = " << pairs.text(QStringLiteral("b")).toStdString();
    }
    EXPECT_EQ(compared, 21 * 21);
}
