// The print staging rows of the entry page's document.
#include "documents/documentstaging.h"

#include "data/connection.h"
#include "data/errors.h"
#include "documents/pagekeys.h"
#include "print_seed.h"

#include <QMap>

using namespace printing_test;

namespace {

using Row = QMap<QString, QString>;

// Every row of a staging table, all columns, in insertion order.
QList<Row> rowsOf(const QString &table)
{
    // Rows come back ordered by rowid, so the lists the tests compare follow insertion order. Each
    // value is read with q.text, so a number is compared by its printed form, for example
    // "2120.00" against "2120".
    Query q(&DemoDM->democnn);
    q.add(QStringLiteral("select * from %1 order by rowid").arg(table));
    q.open();
    QList<Row> rows;
    // A table with no rows gives an empty list. The tests then catch a missing row through the
    // size check or through value(0), which returns an empty Row.
    for (q.first(); !q.eof(); q.next()) {
        Row row;
        for (const QString &field : q.fieldNames())
            row[field] = q.text(field);
        rows << row;
    }
    return rows;
}

// The fixture's folder runs the direct SQL and scalar queries. The lines query is kept as a member
// so that every fill in a test reopens the same query object.
class Staging : public ::testing::Test {
protected:
    // Page keys, then the fill, as the preview and the print run them.
    void fill(const EntryPageBoxes &boxes)
    {
        // Both of the first two calls take the same lines query. FillDocumentStaging runs last,
        // after the page numbering, which matches the order in the comment above.
        OpenWorkLineQuery(lines);
        NumberWorkLinePages(lines);
        FillDocumentStaging(boxes);
    }
    ProgramFolder folder;
    Query lines; // the entry page's work-line list
    ScriptedPrompt prompt;
};

// QMap equality compares keys as well as values. A staged column that is extra, missing or renamed
// fails the test just as a wrong value does.
TEST_F(Staging, TheScenarioDocumentFillsEveryColumnInItsForm)
{
    const EntryPageBoxes boxes = ScenarioDocument(lines);
    fill(boxes);

    // There are only two lines, so both fall on the first page. Every expected row therefore
    // carries the page key ending in "_1" in zdjh.
    const QString key = kDocumentNo + QStringLiteral("_1");
    const Row header{
        {"khmc", "张三布行"},
        {"khdh", "13800000001"},
        {"khdz", "杭州市"},
        {"gsmc", "宏达纺织销售单"},
        {"jsr", "李四"},
        {"drq", "2024-05-10"},
        {"djh", kDocumentNo},
        {"gsdh", "0571-88886666"},
        {"gsdz", "杭州市中山路1号"},
        {"ylk", "500.00"},
        {"ywy", "王五"},
        {"zjedx", "贰仟壹佰贰拾元整"},
        {"zdjh", key},
        {"zje", "2120.00"},
        {"zsl", "120"},
        {"sgdh", kDocumentNo},
        {"qcje", "700.00"}, // the earlier document still owes 700
        {"bcje", "1620"}, // 2120 - 500
        {"ljje", "2320.00"}, // 700 + 1620
        {"ljhkje", "800"}, // 500 + 300 paid earlier
        {"yhzh", "工商银行 6222 0000 1111"},
        {"jlz", "１、白色联留底 2、红色联客户 ３、黄色联对账"},
        {"zbz", "月底结清"},
        {"zps", "0"}, // no roll weights in zd1..zd10
    };
    // One header row means one page. The amounts add up across the lines: zje 2120 = 1520 + 600
    // and zsl 120 = 80 + 40.
    const QList<Row> headers = rowsOf(QStringLiteral("tb_khb"));
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers[0], header);

    Row first{
        {"djh", kDocumentNo},
        {"khmc", "张三布行"},
        {"khzjh", ""},
        {"khdh", "13800000001"},
        {"khdz", "杭州市"},
        {"drq", "2024-05-10"},
        {"jsr", "李四"},
        {"spmc", "纯棉布"},
        {"spzjh", ""},
        {"xhgg", "红"},
        {"dw", "公斤"},
        {"dj", "19"},
        {"sl", "80"},
        {"je", "1520"},
        {"jedx", "壹仟伍佰贰拾元整"},
        {"ylk", ""},
        {"ywy", "王五"},
        {"sccj", ""},
        {"jx", ""},
        {"ph", ""},
        {"zl", ""},
        {"yxrq", ""},
        {"bz", ""},
        {"zdjh", key},
        {"zkdj", "0"},
        {"sgdh", kDocumentNo},
        {"ts", "3"},
        {"mx", "25.5;24.5;30;"},
    };
    // zd1 to zd10 are added as empty texts so the expected key set matches every column of tb_mxb.
    for (int i = 1; i <= 10; ++i)
        first[QStringLiteral("zd%1").arg(i)] = QString();
    // The second line starts as a copy of the first, so party, date, page key and the other shared
    // fields must match. Only the goods fields differ, for example je 600 = 15 × 40.
    Row second = first;
    second["spmc"] = "涤纶布";
    second["xhgg"] = "蓝";
    second["dj"] = "15";
    second["sl"] = "40";
    second["je"] = "600";
    second["jedx"] = "陆佰元整";
    second["ts"] = "2";
    second["mx"] = "";
    const QList<Row> lines = rowsOf(QStringLiteral("tb_mxb"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], first);
    EXPECT_EQ(lines[1], second);
    // Empty values are empty texts, not Null.
    EXPECT_EQ(folder.scalar(QStringLiteral("select count(*) from tb_mxb where zd1 is null or khzjh is null")), "0");
}

// All cases refill through the same fixture, so each fill must replace the previous header row
// rather than add to it. The outbound flag and the sign of the total choose the title. bcje is
// total minus paid: 2120 − 150.5 = 1969.5. ylk shows two decimals, or "0元" when nothing is paid.
TEST_F(Staging, TitleCapitalsAndPaidNowFollowTheTotalAndTheKind)
{
    struct Case {
        bool outbound;
        QString total, paid;
        QString gsmc, zjedx, zje, ylk, bcje;
    };
    const Case cases[] = {
        {true, "-120", "0", "宏达纺织销售退货单", "负壹佰贰拾元整", "-120.00", "0元", "-120"},
        {false, "-120", "0", "宏达纺织入库退货单", "负壹佰贰拾元整", "-120.00", "0元", "-120"},
        {true, "0", "0", "宏达纺织销售单", "元整", "0.00", "0元", "0"},
        {false, "2120", "150.5", "宏达纺织入库单", "贰仟壹佰贰拾元整", "2120.00", "150.50", "1969.5"},
        {true, "10.05", "0", "宏达纺织销售单", "壹拾元零伍分", "10.05", "0元", "10.05"},
    };
    EntryPageBoxes boxes = ScenarioDocument(lines);
    for (const Case &c : cases) {
        // The trace names the title and the total, so a failing assertion points to its case.
        SCOPED_TRACE(c.gsmc.toStdString() + " " + c.total.toStdString());
        boxes.outbound = c.outbound;
        boxes.totalAmount = c.total;
        boxes.paidNow = c.paid;
        fill(boxes);
        // value(0) yields an empty Row if the fill wrote no header, so the field checks fail
        // instead of indexing past the end.
        const Row header = rowsOf(QStringLiteral("tb_khb")).value(0);
        EXPECT_EQ(header["gsmc"], c.gsmc);
        EXPECT_EQ(header["zjedx"], c.zjedx);
        EXPECT_EQ(header["zje"], c.zje);
        EXPECT_EQ(header["ylk"], c.ylk);
        EXPECT_EQ(header["bcje"], c.bcje);
    }
}

// This builds a single negative line with some roll weights. zd[0] lands in zd1 and zd[5] in zd6,
// so array index i maps to column zd(i+1).
TEST_F(Staging, ReturnLinesAndRollWeightsKeepTheirForms)
{
    SetPrintSettings();
    Line line{QStringLiteral("退布"), QStringLiteral("白"), QStringLiteral("米"), 10, -5, -50, 0};
    line.zd[0] = 12.5;
    line.zd[3] = 0.5;
    line.zd[4] = 1.5;
    line.zd[5] = 0.51;
    AddWorkLine(kDocumentNo, line);
    // zd3 and ts are nulled directly in the work table. The check shows the fill stages a null zd3
    // as empty text and a null ts as "0", the same as zd2, which was never set.
    folder.exec(QStringLiteral("update x_djmxlsb set zd3 = null, ts = null"));
    EntryPageBoxes boxes;
    boxes.number = kDocumentNo;
    boxes.party = QStringLiteral("张三布行");
    boxes.paidNow = QStringLiteral("0");
    boxes.totalAmount = QStringLiteral("-50");
    fill(boxes);

    const Row row = rowsOf(QStringLiteral("tb_mxb")).value(0);
    EXPECT_EQ(row["zd1"], "12.5");
    EXPECT_EQ(row["zd2"], "");
    EXPECT_EQ(row["zd3"], "");
    EXPECT_EQ(row["zd4"], "0.5");
    EXPECT_EQ(row["zd5"], "1.5");
    EXPECT_EQ(row["ts"], "0");
    EXPECT_EQ(row["je"], "-50");
    EXPECT_EQ(row["jedx"], "负伍拾元整");
    // 12.5, 1.5 and 0.51 round to a whole number other than 0; 0.5 does not.
    EXPECT_EQ(rowsOf(QStringLiteral("tb_khb")).value(0)["zps"], "3");
}

// The saved headers are added as (number, party, amount, paid). The other party's header must not
// count, whatever its amount.
TEST_F(Staging, TheEarlierBalanceCoversTheDocumentsBeforeASavedNumber)
{
    EntryPageBoxes boxes = ScenarioDocument(lines); // XS240509000001: owes 700, paid 300
    AddSavedHeader(QStringLiteral("XS240511000001"), QStringLiteral("张三布行"), 60, 10); // a later one
    AddSavedHeader(QStringLiteral("RK240501000001"), QStringLiteral("张三布行"), 25, 5); // inbound sorts first
    AddSavedHeader(QStringLiteral("XS240508000001"), QStringLiteral("李记布庄"), 999, 0); // another party

    // Not saved yet: all the party's saved documents count.
    fill(boxes);
    Row header = rowsOf(QStringLiteral("tb_khb")).value(0);
    EXPECT_EQ(header["qcje"], "770.00");
    EXPECT_EQ(header["ljje"], "2390.00");
    EXPECT_EQ(header["ljhkje"], "815");

    // Saved: only the numbers that sort before it (not itself, not later ones).
    AddSavedHeader(kDocumentNo, QStringLiteral("张三布行"), 2120, 500);
    fill(boxes);
    header = rowsOf(QStringLiteral("tb_khb")).value(0);
    EXPECT_EQ(header["qcje"], "720.00");
    EXPECT_EQ(header["ljje"], "2340.00");
    EXPECT_EQ(header["ljhkje"], "805");

    // A party without saved documents.
    boxes.party = QStringLiteral("新客户");
    fill(boxes);
    header = rowsOf(QStringLiteral("tb_khb")).value(0);
    EXPECT_EQ(header["qcje"], "0.00");
    EXPECT_EQ(header["ljje"], "1620.00");
    EXPECT_EQ(header["ljhkje"], "500");
}

// Work lines that are the saved document of the number as it stands print
// the books' balance, whatever the paid-now box holds (receipts recorded
// since the save included; a return mark changes nothing); typed work, a
// line changed or deleted, prints what is typed; a saved document without
// its header row prints no balance block.
TEST_F(Staging, ASavedDocumentAsItStandsPrintsTheBooksAndTypedWorkWhatIsTyped)
{
    const EntryPageBoxes boxes = ScenarioDocument(lines); // paid now 500; 700 owed and 300 paid before
    // The typed lines are copied into x_djmxb, so the saved lines start identical to the work
    // lines.
    folder.exec(QStringLiteral("insert into x_djmxb select * from x_djmxlsb"));
    AddSavedHeader(kDocumentNo, QStringLiteral("张三布行"), 2120, 600); // the deposit of 500 and 100 since
    // Each text is ylk|bcje|qcje|ljje|ljhkje. Books: 600, 2120 − 600 = 1520, 700, 700 + 1520 =
    // 2220, 600 + 300 = 900. Typed: 500, 1620, 700, 2320, 800.
    const QString books = QStringLiteral("600.00|1520|700.00|2220.00|900");
    const QString typed = QStringLiteral("500.00|1620|700.00|2320.00|800");
    struct Case {
        const char *what;
        QStringList statements;
        QString balance;
    };
    const Case cases[] = {
        {"as saved", {}, books},
        {"a weight changed", {"update x_djmxlsb set sl = 81 where spmc = '纯棉布'"}, typed},
        {"changed back", {"update x_djmxlsb set sl = 80 where spmc = '纯棉布'"}, books},
        {"returned", {"update x_djmxb set sfth = '是'", "update x_djhzb set sfth = '是'"}, books},
        {"a line deleted", {"delete from x_djmxlsb where spmc = '涤纶布'"}, typed},
        {"lines back, no header row",
         {"delete from x_djmxlsb", "insert into x_djmxlsb select * from x_djmxb", "delete from x_djhzb"},
         QStringLiteral("∅|∅|∅|∅|∅")},
    };
    // The statements accumulate across cases. "changed back" undoes the earlier weight change, and
    // the last case rebuilds the work lines from the saved copy.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &statement : c.statements)
            folder.exec(statement);
        fill(boxes);
        // "∅" in every position is what StagedBalance reports when the saved lines match but the
        // x_djhzb header row is gone.
        EXPECT_EQ(StagedBalance(), c.balance);
        // The rest of the header row as typed, in every case.
        const Row header = rowsOf(QStringLiteral("tb_khb")).value(0);
        EXPECT_EQ(header["zje"] + '|' + header["ywy"] + '|' + header["zbz"] + '|' + header["yhzh"],
                  QStringLiteral("2120.00|王五|月底结清|工商银行 6222 0000 1111"));
    }
}

TEST_F(Staging, OneHeaderRowPerPageKeyInPageOrder)
{
    SetPrintSettings();
    // 115 lines at 10 per page give 12 pages, the last one holding 5 lines.
    AddWorkLines(kDocumentNo, 115); // twelve pages of 10
    EntryPageBoxes boxes;
    boxes.number = kDocumentNo;
    boxes.paidNow = QStringLiteral("0");
    boxes.totalAmount = QStringLiteral("1150");
    fill(boxes);

    // Page 10 follows page 9, not page 1.
    QStringList expected;
    for (int page = 1; page <= 12; ++page)
        expected << kDocumentNo + QLatin1Char('_') + QString::number(page);
    // The expected keys are built in numeric page order. Header rows written in text order, where
    // "_10" comes before "_2", would fail this check.
    EXPECT_EQ(Column(QStringLiteral("tb_khb"), QStringLiteral("zdjh")), expected);
    EXPECT_EQ(folder.scalar(QStringLiteral("select count(*) from tb_mxb")), "115");
    // Every page's header row carries the same document total zje.
    EXPECT_EQ(folder.scalar(QStringLiteral("select count(distinct zje) from tb_khb")), "1");

    // The refill with 23 lines must drop the twelve earlier header rows. 23 lines give three
    // pages, and the third holds 23 − 20 = 3 lines.
    folder.exec(QStringLiteral("delete from x_djmxlsb"));
    AddWorkLines(kDocumentNo, 23);
    fill(boxes);
    EXPECT_EQ(Column(QStringLiteral("tb_khb"), QStringLiteral("zdjh")),
              QStringList({kDocumentNo + "_1", kDocumentNo + "_2", kDocumentNo + "_3"}));
    EXPECT_EQ(folder.scalar(QStringLiteral("select count(*) from tb_mxb")), "23");
    EXPECT_EQ(folder.scalar(QStringLiteral("select count(*) from tb_mxb where zdjh = '") + kDocumentNo + "_3'"), "3");
}

// For the fail hook, a non-empty return is the error text for that statement, and an empty string
// lets the statement run. Only the tb_khb insert is made to fail.
QString failTheHeaderInsert(const QString &sql)
{
    return sql.contains(QStringLiteral("insert into tb_khb")) ? QStringLiteral("disk I/O error") : QString();
}

TEST_F(Staging, AFailedFillLeavesThePreviousRows)
{
    // The first fill is the baseline. The three added work lines mean any fill that did write
    // would change tb_mxb.
    EntryPageBoxes boxes = ScenarioDocument(lines);
    fill(boxes);
    const QList<Row> headers = rowsOf(QStringLiteral("tb_khb"));
    const QList<Row> lines = rowsOf(QStringLiteral("tb_mxb"));
    AddWorkLines(kDocumentNo, 3);

    struct Case {
        QString total, paid, message;
    };
    const Case cases[] = {
        {"-", "500", "“-”不是有效的数字。\n'-' is not a valid floating point value"},
        {"2120", "1..5", "“1..5”不是有效的数字。\n'1..5' is not a valid floating point value"},
        {"", "500", "“”不是有效的数字。\n'' is not a valid floating point value"},
    };
    // Each bad total or paid value must throw ConvertError with both the Chinese and the English
    // line, and must leave the baseline rows untouched.
    for (const Case &c : cases) {
        boxes.totalAmount = c.total;
        boxes.paidNow = c.paid;
        try {
            fill(boxes);
            // This is reached only if fill returned normally.
            ADD_FAILURE() << "no conversion error for " << c.message.toStdString();
        } catch (const ConvertError &e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(rowsOf(QStringLiteral("tb_khb")), headers);
        EXPECT_EQ(rowsOf(QStringLiteral("tb_mxb")), lines);
    }

    // A statement failing after the lines were written: all of it is undone.
    boxes.totalAmount = QStringLiteral("2120");
    boxes.paidNow = QStringLiteral("500");
    // The header insert runs after the line rows are written, so this failure checks that the line
    // rows written earlier are undone too.
    Connection::setFailHook(&failTheHeaderInsert);
    EXPECT_THROW(fill(boxes), DbError);
    // EXPECT_THROW does not leave the test on failure, so the hook is always cleared before the
    // checks and before later tests run.
    Connection::setFailHook(nullptr);
    EXPECT_EQ(rowsOf(QStringLiteral("tb_khb")), headers);
    EXPECT_EQ(rowsOf(QStringLiteral("tb_mxb")), lines);
}

} // namespace
