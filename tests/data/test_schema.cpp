// The schema: column order of the line tables, defaults the inserts rely on,
// iid continuity, text comparison and date ranges.
#include "data/connection.h"
#include "data/errors.h"
#include <QFile>
#include <QFileInfo>
#include "data/datamod.h"
#include "data/query.h"
#include "data/schema.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace {
// where 1=0 returns no rows but still gives the field names. The table name is spliced into the
// text, so this suits only the fixed names the tests pass.
QStringList columnsOf(const QString &table)
{
    Query q;
    q.add(QStringLiteral("select * from %1 where 1=0").arg(table));
    q.open();
    return q.fieldNames();
}
} // namespace

TEST(Schema, AllTablesAndLineColumnsInOneOrder)
{
    ProgramFolder folder;
    // The demo connection must hold every table TableNames lists, 15 in all.
    EXPECT_TRUE(MissingTables(DemoDM->democnn).isEmpty());
    EXPECT_EQ(TableNames().size(), 15);
    const QStringList work = columnsOf(QStringLiteral("x_djmxlsb"));
    // Lines are copied between these two tables with insert … select *, which matches by position,
    // so both must have the same 44 columns in the same order.
    EXPECT_EQ(work, columnsOf(QStringLiteral("x_djmxb")));
    ASSERT_EQ(work.size(), 44);
    EXPECT_EQ(work.first(), QStringLiteral("iid"));
    EXPECT_EQ(work.mid(1, 6), (QStringList{"djh", "khmc", "khzjh", "khdh", "khdz", "drq"}));
    // mid(39) takes the last 5 of 44 columns, indices 39 to 43.
    EXPECT_EQ(work.mid(39), (QStringList{"zd10", "ts", "mx", "zdjh", "sfth"}));
    EXPECT_EQ(columnsOf(QStringLiteral("x_djhzb")).last(), QStringLiteral("sfxz"));
    EXPECT_EQ(columnsOf(QStringLiteral("tb_khb")).last(), QStringLiteral("zps"));
    EXPECT_EQ(columnsOf(QStringLiteral("tb_mxb")).last(), QStringLiteral("mx"));
}

TEST(Schema, DefaultsTheInsertsRelyOn)
{
    ProgramFolder folder;
    // Each insert names only one or two columns, so every other value comes from a column default.
    folder.exec(QStringLiteral("insert into x_djhzb (djh) values ('XS240510000001')"));
    folder.exec(QStringLiteral("insert into x_jxcb (spmc, xhgg) values ('布', '红')"));
    folder.exec(QStringLiteral("insert into x_spmcb (spmc, xhgg) values ('布', '红')"));
    folder.exec(QStringLiteral("insert into x_hkb (zddh) values ('HK24051000100001')"));
    Query q;
    q.add(QStringLiteral("select sfth, sfxz from x_djhzb"));
    q.open();
    EXPECT_EQ(q.text("sfth"), QStringLiteral("否"));
    EXPECT_FALSE(q.boolean("sfxz"));
    q.close();
    q.clear();
    q.add(QStringLiteral("select * from x_jxcb"));
    q.open();
    // zd1 to zd8 get non-NULL defaults, while sx stays NULL.
    for (int i = 1; i <= 8; ++i)
        EXPECT_FALSE(q.isNull(QStringLiteral("zd%1").arg(i))) << i;
    EXPECT_TRUE(q.isNull("sx"));
    EXPECT_EQ(folder.scalar(QStringLiteral("select sfxz from x_spmcb")), QStringLiteral("0"));
    // firstxh has no default, so it stays NULL.
    EXPECT_EQ(folder.scalar(QStringLiteral("select count(*) from x_hkb where firstxh is null")), QStringLiteral("1"));
}

TEST(Schema, WorkLineIdsNeverRestartAndStayAboveCopiedIds)
{
    ProgramFolder folder;
    folder.exec(QStringLiteral("insert into x_djmxlsb (djh) values ('a')"));
    folder.exec(QStringLiteral("insert into x_djmxlsb (djh) values ('a')"));
    // The working lines get ids 1 and 2 and are copied to x_djmxb, after which the working table
    // is emptied.
    folder.exec(QStringLiteral("insert into x_djmxb select * from x_djmxlsb"));
    folder.exec(QStringLiteral("delete from x_djmxlsb"));
    folder.exec(QStringLiteral("insert into x_djmxlsb (djh) values ('b')"));
    // The next line gets 3, not 1, so ids freed by the delete are not reused.
    EXPECT_EQ(folder.scalar(QStringLiteral("select iid from x_djmxlsb")), QStringLiteral("3"));
    // A saved line copied back with an explicit higher id: new lines go above it.
    folder.exec(QStringLiteral("insert into x_djmxb (iid, djh) values (50, 'c')"));
    folder.exec(QStringLiteral("insert into x_djmxlsb select * from x_djmxb where djh='c'"));
    folder.exec(QStringLiteral("insert into x_djmxlsb (djh) values ('d')"));
    // After 50 is copied in, the next line takes 51.
    EXPECT_EQ(folder.scalar(QStringLiteral("select iid from x_djmxlsb where djh='d'")), QStringLiteral("51"));
    // A saved line keeps its id when it is copied.
    folder.exec(QStringLiteral("insert into x_djmxb select * from x_djmxlsb where djh='d'"));
    EXPECT_EQ(folder.scalar(QStringLiteral("select iid from x_djmxb where djh='d'")), QStringLiteral("51"));
}

TEST(Schema, TextComparisonIgnoresLetterCaseAndDateRangesAreInclusive)
{
    ProgramFolder folder;
    folder.exec(QStringLiteral("insert into zgxxb (py, zgxm) values ('abc', 'x')"));
    Query q;
    q.add(QStringLiteral("select count(*) as n from zgxxb where py= :py"));
    // ABC matches the stored abc, so = ignores letter case.
    q.setParam("py", QStringLiteral("ABC"));
    q.open();
    EXPECT_EQ(q.integer("n"), 1);
    q.close();
    q.clear();
    q.add(QStringLiteral("select count(*) as n from zgxxb where py like :py"));
    // A% matches abc, so like also ignores letter case.
    q.setParam("py", QStringLiteral("A%"));
    q.open();
    EXPECT_EQ(q.integer("n"), 1);

    for (const char *d : {"2024-05-01", "2024-05-10", "2024-05-31", "2024-06-01"}) {
        Query ins;
        ins.add(QStringLiteral("insert into x_djhzb (djh, drq) values ('x', :drq)"));
        // Each date is bound as a QDate, as the range query binds its limits.
        ins.setParam("drq", QDate::fromString(QString::fromLatin1(d), Qt::ISODate));
        ins.execSQL();
    }
    Query range;
    range.add(QStringLiteral("select count(*) as n from x_djhzb where drq>= :d1 and drq<= :d2"));
    range.setParam("d1", QDate(2024, 5, 1));
    range.setParam("d2", QDate(2024, 5, 31));
    range.open();
    // 05-01, 05-10 and 05-31 fall inside the range, with both ends counted, while 06-01 does not:
    // 3.
    EXPECT_EQ(range.integer("n"), 3);
}

TEST(Query, BindingReadingAndCursor)
{
    ProgramFolder folder;
    Query q;
    q.add(QStringLiteral("insert into x_djmxlsb (djh, khmc, dj, yxrq, ts) values (:djh, :khmc, :dj, :yxrq, :ts)"));
    q.setParam("djh", QString()); // an empty box is the empty string
    q.setParam("khmc", QStringLiteral("张三"));
    q.setParam("dj", 19.5);
    // yxrq is bound as NULL, unlike djh, which the query above binds to the empty string.
    q.setNull("yxrq");
    q.setParam("ts", 3);
    q.execSQL();
    EXPECT_EQ(q.rowsAffected(), 1);
    EXPECT_EQ(folder.scalar("select count(*) from x_djmxlsb where djh = ''"), QStringLiteral("1"));

    Query r;
    r.add(QStringLiteral("select * from x_djmxlsb order by iid"));
    r.open();
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_FALSE(r.eof());
    EXPECT_EQ(r.text("KHMC"), QStringLiteral("张三")); // field names ignore case
    EXPECT_DOUBLE_EQ(r.number("dj"), 19.5);
    // A numeric field also reads as text, with no trailing zeros.
    EXPECT_EQ(r.text("dj"), QStringLiteral("19.5"));
    EXPECT_TRUE(r.isNull("yxrq"));
    EXPECT_EQ(r.text("bz"), QString()); // NULL text reads as ""
    EXPECT_EQ(r.number("sl"), 0.0); // NULL number reads as 0
    EXPECT_EQ(r.fieldKind("drq"), FieldKind::Date);
    EXPECT_EQ(r.fieldKind("dj"), FieldKind::Number);
    r.next();
    // The only row has been passed, so eof is reached.
    EXPECT_TRUE(r.eof());

    // The whole result is fetched: a loop may write to the table it reads.
    Query loop;
    loop.add(QStringLiteral("select * from x_djmxlsb"));
    loop.open();
    for (loop.first(); !loop.eof(); loop.next()) {
        Query ins;
        ins.add(QStringLiteral("insert into x_djmxlsb (djh) values ('copy')"));
        ins.execSQL();
    }
    // The table held one row, so the loop ran once. If the cursor had seen the rows it inserted,
    // the count would pass 2.
    EXPECT_EQ(folder.scalar("select count(*) from x_djmxlsb"), QStringLiteral("2"));

    // Locating: found moves there, not found stays.
    loop.close();
    // close then open runs the same text again, without clear, and now sees both rows.
    loop.open();
    // The row at index 1 gives the iid to locate, so the test does not depend on which ids the
    // table handed out.
    const qint64 second = loop.valueAt(1, loop.fieldIndex("iid")).toLongLong();
    EXPECT_TRUE(loop.locate(second));
    EXPECT_EQ(loop.recNo(), 1);
    EXPECT_FALSE(loop.locate(9999));
    // A failed locate leaves the cursor where it was.
    EXPECT_EQ(loop.recNo(), 1);
    LocateRow(loop, 0);
    EXPECT_EQ(loop.recNo(), 0);
}

TEST(Query, TypedTextNeverChangesTheStatement)
{
    ProgramFolder folder;
    Query q;
    q.add(QStringLiteral("select count(*) as n from zgxxb where py= :py"));
    // The text is bound as a value and compared literally, so it matches no row.
    q.setParam("py", QStringLiteral("' or '1'='1"));
    q.open();
    EXPECT_EQ(q.integer("n"), 0);
}

TEST(Transaction, RollsBackWhenAnErrorEscapes)
{
    ProgramFolder folder;
    try {
        // The Transaction is left without commit when the bad insert throws.
        Transaction t(DemoDM->democnn);
        folder.exec(QStringLiteral("insert into x_zyb (zymc) values ('a')"));
        {
            Transaction inner(DemoDM->democnn); // a savepoint in the outer one
            folder.exec(QStringLiteral("insert into x_zyb (zymc) values ('b')"));
            // The inner commit only ends the savepoint, and its row still depends on the outer
            // transaction.
            inner.commit();
        }
        folder.exec(QStringLiteral("insert into no_such_table values (1)"));
        t.commit();
    } catch (const DbError &) {}
    // Both a and b are gone, so the outer rollback also undid the committed savepoint.
    EXPECT_EQ(folder.scalar("select count(*) from x_zyb"), QStringLiteral("0"));
    EXPECT_FALSE(DemoDM->democnn.inTransaction());
}

TEST(Transaction, AnInnerFailureThatIsCaughtUndoesOnlyItsOwnWrites)
{
    ProgramFolder folder;
    auto add = [&](const char *name) {
        folder.exec(QStringLiteral("insert into x_zyb (zymc) values ('%1')").arg(QLatin1String(name)));
    };
    auto fail = [] { throw DbError(QStringLiteral("inner step failed")); };
    {
        Transaction outer(DemoDM->democnn);
        add("outer before");
        try {
            // This inner scope throws after its innermost savepoint committed, so 'inner' and
            // 'innermost kept' are both rolled back with it.
            Transaction inner(DemoDM->democnn);
            add("inner");
            {
                Transaction innermost(DemoDM->democnn);
                add("innermost kept");
                innermost.commit();
            }
            fail();
            inner.commit();
        } catch (const DbError &) {}
        {
            Transaction inner(DemoDM->democnn);
            add("second inner");
            try {
                // Only this innermost savepoint fails, so 'second inner' survives when its parent
                // commits.
                Transaction innermost(DemoDM->democnn);
                add("innermost failed");
                fail();
                innermost.commit();
            } catch (const DbError &) {}
            inner.commit();
        }
        add("outer after");
        outer.commit();
    }
    EXPECT_FALSE(DemoDM->democnn.inTransaction());
    Query rows;
    // rowid order is the insert order of the rows that survived.
    rows.add(QStringLiteral("select zymc from x_zyb order by rowid"));
    rows.open();
    QStringList names;
    for (rows.first(); !rows.eof(); rows.next())
        names << rows.text("zymc");
    EXPECT_EQ(names, QStringList({QStringLiteral("outer before"), QStringLiteral("second inner"),
                                  QStringLiteral("outer after")}));
}

TEST(Connection, RefusesMissingWrongKeyAndForeignFilesWithoutTouchingThem)
{
    ProgramFolder folder;
    // The demo connection is closed first so the database file can be read and opened on its own.
    DemoDM->democnn.close();
    Connection c;
    const QString missing = folder.dir() + QStringLiteral("none.mdb");
    EXPECT_THROW(c.open(missing, "m7k2w9p4t6r3"), DbError);
    // Opening a missing path does not create it.
    EXPECT_FALSE(QFileInfo::exists(missing));

    QFile db(folder.databasePath());
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    const QByteArray before = db.readAll();
    db.close();
    EXPECT_THROW(c.open(folder.databasePath(), "wrong key"), DbError);
    db.open(QIODevice::ReadOnly);
    // The wrong key is refused without changing a byte of the file.
    EXPECT_EQ(db.readAll(), before);
    db.close();

    const QString foreign = folder.dir() + QStringLiteral("foreign.mdb");
    {
        // A database made with the right key but holding a table the program did not make.
        Connection other;
        other.create(foreign, "m7k2w9p4t6r3");
        other.exec(QStringLiteral("create table t (a)"));
    }
    // The right key is not enough; the file's contents must also be the program's own.
    EXPECT_THROW(c.open(foreign, "m7k2w9p4t6r3"), DbError);
    const QString text = folder.dir() + QStringLiteral("text.mdb");
    QFile t(text);
    t.open(QIODevice::WriteOnly);
    t.write("not a database at all, just text");
    t.close();
    EXPECT_THROW(c.open(text, "m7k2w9p4t6r3"), DbError);
    // After all the refusals, the real database still opens with its own key.
    EXPECT_NO_THROW(c.open(folder.databasePath(), "m7k2w9p4t6r3"));
}
