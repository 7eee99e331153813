// Page keys of the work lines and of a saved document's lines.
#include "documents/pagekeys.h"

#include "data/errors.h"
#include "print_seed.h"

#include <QMap>

using namespace printing_test;

namespace {

// Lines per key, from the work table.
QMap<QString, int> linesPerKey(const QString &table = QStringLiteral("x_djmxlsb"))
{
    // Reads the zdjh column in iid order and counts how often each key occurs. A QMap keeps the
    // keys sorted, so one comparison with an expected map checks both which keys exist and how
    // many lines carry each.
    QMap<QString, int> count;
    for (const QString &key : Column(table, QStringLiteral("zdjh"), QStringLiteral("iid")))
        ++count[key];
    return count;
}

// gtest builds a new fixture for every test, so each test starts with the print settings applied
// by SetUp and with its own folder, work-line query and scripted prompt.
class PageKeys : public ::testing::Test {
protected:
    void SetUp() override { SetPrintSettings(); }
    ProgramFolder folder;
    Query lines; // the entry page's work-line list
    ScriptedPrompt prompt;
};

TEST_F(PageKeys, CutsTheWorkLinesIntoPagesOfTheSettingsLength)
{
    struct Case {
        int lines;
        QString perPage;
        QList<int> pages; // lines on page 1, 2, ...
    };
    // Each case gives a line count, the lines-per-page setting as text, and the lines expected on
    // each page. For example, 23 lines at 10 per page give 10, 10 and 3, and 9 lines at 4 per page
    // give 4, 4 and 1.
    const Case cases[] = {
        {10, QStringLiteral("10"), {10}},        {11, QStringLiteral("10"), {10, 1}},
        {23, QStringLiteral("10"), {10, 10, 3}}, {9, QStringLiteral("4"), {4, 4, 1}},
        {1, QStringLiteral("250"), {1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines);
        // Emptying the work table first keeps the lines of the previous case out of this case's
        // counts.
        folder.exec(QStringLiteral("delete from x_djmxlsb"));
        AddWorkLines(kDocumentNo, c.lines);
        // A stale key is replaced.
        folder.exec(QStringLiteral("update x_djmxlsb set zdjh = 'old_9'"));
        // The setting is stored as text, so NumberWorkLinePages has to convert it. The "ten" test
        // shows what happens when that conversion fails.
        Global->strdyhs = c.perPage;
        OpenWorkLineQuery(lines);
        NumberWorkLinePages(lines);

        // Keys are the document number plus "_" and the 1-based page, so the 11-line case expects
        // "<number>_1" for 10 lines and "<number>_2" for 1.
        QMap<QString, int> expected;
        for (int p = 0; p < c.pages.size(); ++p)
            expected[kDocumentNo + QStringLiteral("_%1").arg(p + 1)] = c.pages[p];
        EXPECT_EQ(linesPerKey(), expected);
        // Keys run in line order, and the entry grid shows them.
        const QStringList keys = Column(QStringLiteral("x_djmxlsb"), QStringLiteral("zdjh"), QStringLiteral("iid"));
        // The column is read in iid order, so the earliest line carrying the first page's key
        // shows that numbering starts from the first line.
        EXPECT_EQ(keys.first(), kDocumentNo + QStringLiteral("_1"));
        // After numbering, the query is open again and sits on its first record, whose key is the
        // one the grid shows.
        EXPECT_TRUE(lines.active());
        EXPECT_EQ(lines.recNo(), 0);
        EXPECT_EQ(lines.text(QStringLiteral("zdjh")), keys.first());
    }
}

TEST_F(PageKeys, NoWorkLinesStopSilentlyAndLeaveEverything)
{
    OpenWorkLineQuery(lines);
    // An empty work-line list ends in SilentAbort rather than a message.
    EXPECT_THROW(NumberWorkLinePages(lines), SilentAbort);
    // A closed work-line query stops the same way, whatever the table holds.
    AddWorkLines(kDocumentNo, 2);
    lines.close();
    EXPECT_THROW(NumberWorkLinePages(lines), SilentAbort);
    // The two lines added while the query was closed keep the empty keys they were inserted with,
    // so nothing was written.
    EXPECT_EQ(Column(QStringLiteral("x_djmxlsb"), QStringLiteral("zdjh")), QStringList({"", ""}));
    // Both stops are silent: the prompt recorded no message.
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST_F(PageKeys, ALinesPerPageSettingThatIsNoWholeNumberChangesNoKey)
{
    AddWorkLines(kDocumentNo, 3);
    folder.exec(QStringLiteral("update x_djmxlsb set zdjh = 'old_1'"));
    OpenWorkLineQuery(lines);
    Global->strdyhs = QStringLiteral("ten");
    try {
        NumberWorkLinePages(lines);
        FAIL() << "no conversion error";
    } catch (const ConvertError &e) {
        // The ConvertError carries the conversion text in both languages. The keys checked below
        // are still "old_1", so the conversion fails before any key is written.
        EXPECT_EQ(e.message(), QStringLiteral("“ten”不是有效的整数。\n'ten' is not a valid integer value"));
    }
    EXPECT_EQ(Column(QStringLiteral("x_djmxlsb"), QStringLiteral("zdjh")), QStringList({"old_1", "old_1", "old_1"}));
}

TEST_F(PageKeys, NumbersTheSavedLinesOfOneDocumentOnly)
{
    // Fifteen saved lines belong to this document and one to another. All of them are then given
    // the stale key "old_7".
    const QString other = QStringLiteral("XS240510000001");
    for (int i = 0; i < 15; ++i)
        AddWorkLine(kDocumentNo, {QStringLiteral("布"), QStringLiteral("白"), QStringLiteral("米"), 1, 1, 1, 1},
                    QStringLiteral("x_djmxb"));
    AddWorkLine(other, {QStringLiteral("布"), QStringLiteral("白"), QStringLiteral("米"), 1, 1, 1, 1},
                QStringLiteral("x_djmxb"));
    folder.exec(QStringLiteral("update x_djmxb set zdjh = 'old_7'"));

    Query qdjcx(&DemoDM->democnn);
    qdjcx.add(QStringLiteral("select * from x_djmxb order by iid desc"));
    qdjcx.open();
    // The other document's single line was added last, so it comes first in descending iid order.
    // Moving to record 1 puts the cursor on a line of the 15-line document, which is the one that
    // gets numbered.
    qdjcx.setRecNo(1); // a line of the 15-line document
    NumberSavedLinePagesOf(qdjcx);

    // The 15 lines split into 10 and 5 under the two new keys. The other document's line keeps
    // "old_7", which shows that only the current row's document is renumbered.
    QMap<QString, int> expected{{kDocumentNo + QStringLiteral("_1"), 10},
                                {kDocumentNo + QStringLiteral("_2"), 5},
                                {QStringLiteral("old_7"), 1}};
    EXPECT_EQ(linesPerKey(QStringLiteral("x_djmxb")), expected);

    Query empty(&DemoDM->democnn);
    empty.add(QStringLiteral("select * from x_djmxb where djh = 'none'"));
    empty.open();
    // A query with no rows stops the same silent way as an empty work-line list.
    EXPECT_THROW(NumberSavedLinePagesOf(empty), SilentAbort);
}

} // namespace
