// Stepping through today's saved documents on the entry page: previous and
// next within today's numbers of the kind, the two boundary messages, and
// what a loaded document shows.
#include "documents/entrypage.h"
#include "documents/savedlines.h"
#include "services/statuspanels.h"

#include "detailquery_seed.h"
#include "support/entry_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using savedseed::saveDocument;
using saveseed::run;

namespace {

// Saves three outbound documents numbered 0001 to 0003 of the 2024-05-10 series; the second has
// two lines, the date 2024-05-09 and salesperson 赵六, and the first was paid 20.
class Browse : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.addGoods(QStringLiteral("纯棉布"), QStringLiteral("红"), QStringLiteral("公斤"), 20, 12);
        saveDocument(QStringLiteral("XS240510000001"), true, {{QStringLiteral("纯棉布"), QStringLiteral("红"), 1, 20}},
                     QStringLiteral("20"), QStringLiteral("甲布行"));
        saveDocument(QStringLiteral("XS240510000002"), true,
                     {{QStringLiteral("纯棉布"), QStringLiteral("红"), 2, 20},
                      {QStringLiteral("纯棉布"), QStringLiteral("红"), 3, 20}},
                     QStringLiteral("0"), QStringLiteral("乙布行"), QStringLiteral("2024-05-09"),
                     QStringLiteral("赵六"));
        saveDocument(QStringLiteral("XS240510000003"), true, {{QStringLiteral("纯棉布"), QStringLiteral("红"), 4, 20}},
                     QStringLiteral("0"), QStringLiteral("丙布行"));
        // The first test expects Edit2 to show XS240510000004 after this, one past the last saved
        // number.
        page().BitBtn9Click();
        // Clears what the set-up raised, so each test counts only its own messages.
        f.prompt.reset();
    }
    EntryPage &page() { return *f.page; }
    // Loading a document fills x_djmxlsb with its lines, so this count shows which document is on
    // the page.
    int workLines() { return f.count(QStringLiteral("x_djmxlsb")); }

    EntryFixture f;
};

} // namespace

// BitBtn10 steps to the previous number and BitBtn11 to the next.
TEST_F(Browse, PreviousAndNextStepThroughTodaysNumbers)
{
    ASSERT_EQ(page().Edit2->text(), QStringLiteral("XS240510000004"));
    page().BitBtn10->click();
    EXPECT_EQ(page().Edit2->text(), QStringLiteral("XS240510000003"));
    EXPECT_EQ(page().Edit3->text(), QStringLiteral("丙布行"));
    EXPECT_EQ(workLines(), 1);

    page().BitBtn10->click();
    EXPECT_EQ(page().Edit2->text(), QStringLiteral("XS240510000002"));
    EXPECT_EQ(page().Edit1->text(), QStringLiteral("2024-05-09"));
    EXPECT_EQ(page().Edit3->text(), QStringLiteral("乙布行"));
    EXPECT_EQ(page().ComboBox4->currentText(), QStringLiteral("赵六"));
    // Edit52 shows the amount paid when the document was saved: 0 here, 20 for the first document.
    EXPECT_EQ(page().Edit52->text(), QStringLiteral("0"));
    // Panel 1 holds the quantity 2 + 3 = 5, and panel 3 the amount 2×20 + 3×20 = 100.
    EXPECT_EQ(page().sb1->panelText(1), QStringLiteral("5"));
    EXPECT_EQ(page().sb1->panelText(3), QStringLiteral("100"));
    EXPECT_EQ(workLines(), 2);

    page().BitBtn10->click();
    EXPECT_EQ(page().Edit2->text(), QStringLiteral("XS240510000001"));
    EXPECT_EQ(page().Edit52->text(), QStringLiteral("20"));

    // On today's first document: the message, and nothing changes.
    page().BitBtn10->click();
    // Stepping back from the first document gives the message, and the number and its single work
    // line stay.
    EXPECT_EQ(f.prompt.messages, QStringList{QStringLiteral("已经是今天第一张了！")});
    EXPECT_EQ(page().Edit2->text(), QStringLiteral("XS240510000001"));
    EXPECT_EQ(workLines(), 1);

    // Two steps forward from 0001 reach 0003 with no new message.
    page().BitBtn11->click();
    page().BitBtn11->click();
    EXPECT_EQ(page().Edit2->text(), QStringLiteral("XS240510000003"));
    EXPECT_EQ(page().Edit3->text(), QStringLiteral("丙布行"));
    EXPECT_EQ(f.prompt.messages.size(), 1);

    // Past the last one: the message and a new document with the next free number.
    page().BitBtn11->click();
    EXPECT_EQ(f.prompt.last(), QStringLiteral("已经是今天最后一张了！"));
    EXPECT_EQ(page().Edit2->text(), QStringLiteral("XS240510000004"));
    EXPECT_EQ(workLines(), 0);
    EXPECT_TRUE(page().Edit3->text().isEmpty());
}

// A number typed from another day keeps its serial but steps within today's numbers: back from
// serial 3 reaches today's 0002, and forward from serial 1 also reaches 0002, with no message.
TEST_F(Browse, NumberOfAnotherDayStepsWithinToday)
{
    page().Edit2->setText(QStringLiteral("XS240401000003"));
    page().BitBtn10->click();
    EXPECT_EQ(page().Edit2->text(), QStringLiteral("XS240510000002"));
    EXPECT_EQ(workLines(), 2);
    page().Edit2->setText(QStringLiteral("XS240401000001"));
    page().BitBtn11->click();
    EXPECT_EQ(page().Edit2->text(), QStringLiteral("XS240510000002"));
    EXPECT_TRUE(f.prompt.messages.isEmpty());
}

// Once the lines of 0002 are deleted, stepping onto it loads no lines, empties the date and party
// boxes and sets the amount panel to 0, but leaves the 77 typed into Edit52; stepping back once
// more still reaches 0001.
TEST_F(Browse, DeletedNumberInBetweenLeavesAnEmptyPage)
{
    run(QStringLiteral("delete from x_djmxb where djh='XS240510000002'"));
    page().BitBtn10->click();
    page().Edit52->setText(QStringLiteral("77"));
    page().BitBtn10->click();
    EXPECT_EQ(page().Edit2->text(), QStringLiteral("XS240510000002"));
    EXPECT_EQ(workLines(), 0);
    EXPECT_TRUE(page().Edit1->text().isEmpty());
    EXPECT_TRUE(page().Edit3->text().isEmpty());
    EXPECT_EQ(page().Edit52->text(), QStringLiteral("77"));
    EXPECT_EQ(page().sb1->panelText(3), QStringLiteral("0"));
    page().BitBtn10->click();
    EXPECT_EQ(page().Edit2->text(), QStringLiteral("XS240510000001"));
}

// A returned document shows Edit57 and Label27 with "是"; stepping to a document that was not
// returned hides Edit57 again.
TEST_F(Browse, ReturnedDocumentShowsItsFlag)
{
    ReturnWholeDocument(QStringLiteral("XS240510000003"));
    page().BitBtn10->click();
    EXPECT_EQ(page().Edit2->text(), QStringLiteral("XS240510000003"));
    EXPECT_TRUE(page().Edit57->isVisible());
    EXPECT_TRUE(page().Label27->isVisible());
    EXPECT_EQ(page().Edit57->text(), QStringLiteral("是"));
    page().BitBtn10->click();
    EXPECT_FALSE(page().Edit57->isVisible());
}

// With 0003 loaded, a serial containing a letter must raise exactly one error per button and leave
// that document's single work line in place.
TEST_F(Browse, SerialThatIsNoNumberStopsBeforeTheWorkTableIsTouched)
{
    page().BitBtn10->click();
    ASSERT_EQ(workLines(), 1);
    for (QPushButton *button : {page().BitBtn10, page().BitBtn11}) {
        page().Edit2->setText(QStringLiteral("XS2405100000x1"));
        button->click();
        EXPECT_EQ(workLines(), 1);
        EXPECT_EQ(f.prompt.errors.size(), 1);
        f.prompt.reset();
    }
}
