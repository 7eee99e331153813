// Long results fetched in steps and kept compactly: the static cursor holds
// across writes, every value comes back with its kind, and a grid grows as
// rows arrive.
#include "data/connection.h"
#include "data/datamod.h"
#include "data/datasetmodel.h"
#include "data/errors.h"
#include "data/query.h"
#include "support/fixtures.h"

#include <QCoreApplication>
#include <QSignalSpy>

namespace {

// SetUp stores row i with mxzl = i * 0.5, so the last row holds 2500 and all rows together add up
// to 0.5 * 5000 * 5001 / 2 = 6,251,250, the figure the loop test checks.
constexpr int kLines = 5000; // more than the first step of a result

// Gtest builds the folder member before it calls SetUp, so the demo database already exists when
// SetUp fills x_mxzlb.
class LongResult : public ::testing::Test {
protected:
    void SetUp() override
    {
        // All kLines inserts commit together at t.commit(). If one throws, the Transaction is left
        // without a commit, and the transaction tests show that this rolls the writes back.
        Transaction t(DemoDM->democnn);
        Query q;
        q.add(QStringLiteral("insert into x_mxzlb (mxzl) values (:v)"));
        for (int i = 1; i <= kLines; ++i) {
            // The same statement text runs again each time with only :v rebound, giving 0.5, 1.0,
            // … 2500.
            q.setParam(QStringLiteral("v"), i * 0.5);
            q.execSQL();
        }
        t.commit();
    }
    void openAll(Query &q)
    {
        // add appends to the statement text, as the two-line select in the background-error test
        // shows, so the query is closed and cleared first to reopen with exactly this text.
        q.close();
        q.clear();
        // The order by iid makes row k (counting from 1) hold k * 0.5, which locate, textAt and
        // the sort test rely on.
        q.add(QStringLiteral("select * from x_mxzlb order by iid"));
        q.open();
    }
    ProgramFolder folder;
};

} // namespace

TEST_F(LongResult, LoopKeepsItsRowsWhileItWritesTheTableItReads)
{
    Query rows;
    openAll(rows);
    // Without a partly fetched result the loop below would not test a cursor that still has rows
    // to fetch while the table changes.
    ASSERT_TRUE(rows.canFetchMore());
    Query write;
    int seen = 0;
    double sum = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        // The writes happen on the eleventh pass, well inside the first fetch step and long before
        // the later rows are fetched.
        if (seen == 10) {
            write.add(QStringLiteral("delete from x_mxzlb where iid > 100"));
            write.execSQL();
            // The second statement would otherwise be appended to the delete.
            write.clear();
            write.add(QStringLiteral("insert into x_mxzlb (mxzl) values (1000000)"));
            write.execSQL();
        }
        ++seen;
        sum += rows.number(QStringLiteral("mxzl"));
    }
    EXPECT_EQ(seen, kLines);
    // The sum only matches if every original row, including those the delete removed, still came
    // back with its original value.
    EXPECT_DOUBLE_EQ(sum, 0.5 * kLines * (kLines + 1) / 2);
    EXPECT_EQ(rows.recordCount(), kLines);
    EXPECT_FALSE(rows.canFetchMore());
    // The 100 rows with iid up to 100 remain, plus the one inserted row: 101.
    EXPECT_EQ(folder.scalar(QStringLiteral("select count(*) from x_mxzlb")), QStringLiteral("101"));
}

TEST_F(LongResult, WritesAndTransactionsFetchWhatIsPending)
{
    Query pending, same;
    openAll(pending);
    // The same statement text again while the first is still being fetched.
    openAll(same);
    // Both queries must still have rows to fetch, or the checks inside the transaction would prove
    // nothing.
    ASSERT_TRUE(pending.canFetchMore());
    {
        Transaction t(DemoDM->democnn);
        // This is checked right after the Transaction is built, so starting a transaction is what
        // fetches the rest of every pending result.
        EXPECT_FALSE(pending.canFetchMore());
        EXPECT_FALSE(same.canFetchMore());
        Query inside;
        openAll(inside);
        // A query opened inside the transaction is fetched whole at open.
        EXPECT_FALSE(inside.canFetchMore());
        EXPECT_EQ(inside.fetchedCount(), kLines);
        // Every row is deleted and committed, yet the two results fetched earlier still hold all
        // kLines rows.
        folder.exec(QStringLiteral("delete from x_mxzlb"));
        t.commit();
    }
    EXPECT_EQ(pending.recordCount(), kLines);
    EXPECT_EQ(same.recordCount(), kLines);
    // The row whose iid is kLines is the last one inserted, so it holds kLines * 0.5 = 2500.
    ASSERT_TRUE(pending.locate(kLines));
    EXPECT_DOUBLE_EQ(pending.number(QStringLiteral("mxzl")), kLines * 0.5);
}

TEST_F(LongResult, GridGrowsAsRowsArrive)
{
    Query rows;
    openAll(rows);
    // The model shows one column, mxzl, so model column 0 is that field.
    DatasetModel model(&rows, {{QStringLiteral("mxzl"), QStringLiteral("重量")}});
    const int first = model.rowCount();
    EXPECT_GT(first, 0);
    // The model counts only the rows fetched so far, so it starts with more than none and fewer
    // than all.
    EXPECT_LT(first, kLines);
    EXPECT_TRUE(model.canFetchMore(QModelIndex()));
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // This fetch raises rowsInserted, not a reset.
    model.fetchMore(QModelIndex());
    EXPECT_GT(model.rowCount(), first);
    // Reading a row further on fetches up to it.
    EXPECT_EQ(rows.textAt(kLines - 1, 1), QStringLiteral("2500"));
    EXPECT_EQ(model.rowCount(), kLines);
    EXPECT_FALSE(model.canFetchMore(QModelIndex()));
    // There is one insert signal for the explicit fetchMore and at least one more for the rows
    // that textAt pulled in.
    EXPECT_GE(inserted.count(), 2);
    EXPECT_EQ(reset.count(), 0);
    // The model ends with the same last value as the query, so it tracks fetches made through the
    // query itself.
    EXPECT_EQ(model.data(model.index(kLines - 1, 0), Qt::DisplayRole).toString(), QStringLiteral("2500"));
}

// The rest of a long list read while the program waits: a row that cannot
// be read ends the list where it is, and the error box says why (the list
// stopped short without a word).
TEST_F(LongResult, ARowThatCannotBeReadWhileTheProgramWaitsIsReported)
{
    QStringList reported;
    // The handler captures the local list by reference. It is reset further down, before the list
    // goes out of scope.
    SetBackgroundErrorHandler([&reported](const QString &message) { reported << message; });
    Query rows;
    // Row 3000 overflows an integer, which SQLite reports as an error.
    rows.add(QStringLiteral("select iid, case when iid = 3000 then abs(-9223372036854775807 - 1) else mxzl end as v"));
    rows.add(QStringLiteral("from x_mxzlb order by iid"));
    rows.open();
    // The first step stops short of row 3000, so the failure can only come from the background
    // fetch.
    EXPECT_LT(rows.fetchedCount(), 3000);
    // At most 20 event passes are run, and the loop stops as soon as a message arrives.
    for (int i = 0; i < 20 && reported.isEmpty(); ++i)
        QCoreApplication::processEvents();
    SetBackgroundErrorHandler({});
    EXPECT_EQ(reported, QStringList{QStringLiteral("integer overflow")});
    // Rows with iid 1 to 2999 were read before the failing one, and the result ends there.
    EXPECT_EQ(rows.fetchedCount(), 2999);
    // Index 2998 is iid 2999, whose v is 2999 * 0.5 = 1499.5.
    EXPECT_EQ(rows.textAt(2998, 1), QStringLiteral("1499.5"));
}

TEST(RowValues, KeepTheirKindsThroughTheStoreAndWriteBack)
{
    ProgramFolder folder;
    // mx gets the empty string and zd1 gets NULL, so the store must tell them apart.
    folder.exec(QStringLiteral("insert into x_djmxlsb (djh, khmc, sl, je, ts, mx, zd1) values "
                               "('XS1', '张三布行', 10, 12.345, -3.5, '', NULL)"));
    Query q;
    // -9007199254740993 is -(2^53 + 1), which a double cannot hold exactly, so it must stay a
    // 64-bit integer to compare equal.
    q.add(QStringLiteral("select iid, djh, khmc, sl, je, ts, mx, zd1, x'00ff' as b, 7 as i, -9007199254740993 as big "
                         "from x_djmxlsb"));
    q.open();
    struct Case {
        const char *field;
        QVariant expected;
    };
    // The stored 10 in sl reads back as a double, while the computed literal 7 reads back as
    // qlonglong.
    const Case cases[] = {
        {"djh", QStringLiteral("XS1")},
        {"khmc", QStringLiteral("张三布行")},
        {"sl", 10.0},
        {"je", 12.345},
        {"ts", -3.5},
        {"mx", QString()},
        {"zd1", QVariant()},
        {"b", QByteArray("\x00\xff", 2)},
        {"i", qlonglong(7)},
        {"big", qlonglong(-9007199254740993LL)},
    };
    for (const Case &c : cases) {
        const QVariant v = q.value(QLatin1String(c.field));
        // Streaming the field name shows which case failed.
        EXPECT_EQ(v.typeId(), c.expected.typeId()) << c.field;
        EXPECT_EQ(v, c.expected) << c.field;
        EXPECT_EQ(v.isNull(), c.expected.isNull()) << c.field;
    }
    EXPECT_TRUE(q.text(QStringLiteral("mx")).isEmpty());
    EXPECT_FALSE(q.isNull(QStringLiteral("mx")));

    // One cell written back; its neighbours stay.
    q.writeBack(0, QStringLiteral("x_djmxlsb"), QStringLiteral("khmc"), QStringLiteral("李四布庄长名称的客户"));
    EXPECT_EQ(q.text(QStringLiteral("khmc")), QStringLiteral("李四布庄长名称的客户"));
    EXPECT_EQ(q.text(QStringLiteral("djh")), QStringLiteral("XS1"));
    EXPECT_DOUBLE_EQ(q.number(QStringLiteral("je")), 12.345);
    EXPECT_EQ(q.integer(QStringLiteral("i")), 7);
    // The value also reached the database, not only the stored row.
    EXPECT_EQ(folder.scalar(QStringLiteral("select khmc from x_djmxlsb")), QStringLiteral("李四布庄长名称的客户"));
}

TEST_F(LongResult, SortingReordersEveryRowAndKeepsTheCurrentRecord)
{
    Query rows;
    openAll(rows);
    ASSERT_TRUE(rows.locate(10));
    // The comparator gets row indices, so it reads each row's weight through valueAt with this
    // column index.
    const int weight = rows.fieldIndex(QStringLiteral("mxzl"));
    rows.sortRows([&rows, weight](int a, int b) {
        return rows.valueAt(a, weight).toDouble() > rows.valueAt(b, weight).toDouble();
    });
    // Sorting first fetches every remaining row, so all kLines rows are reordered.
    EXPECT_EQ(rows.fetchedCount(), kLines);
    EXPECT_EQ(rows.integer(QStringLiteral("iid")), 10);
    // In descending order iid k sits at index 5000 - k, so iid 10 sits at 4990.
    EXPECT_EQ(rows.recNo(), kLines - 10);
    rows.first();
    // The first row after sorting is the largest weight, 2500.
    EXPECT_DOUBLE_EQ(rows.number(QStringLiteral("mxzl")), kLines * 0.5);
}
