// Manufacturers: the hidden group of the help page and the hidden lookup of
// the stock page, which picks from several matches with the manufacturer
// picker.
#include "app/helppage.h"
#include "app/mainwindow.h"
#include "services/pickerdialog.h"
#include "services/manufacturerpicker.h"
#include "master/manufacturergroup.h"
#include "services/dbgrid.h"
#include "stock/stockpage.h"
#include "support/mainwindow_fixture.h"
#include "import_support.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fixture for the manufacturer tests; its helper reads the manufacturer table back so each test
// can compare the whole table in one string.
class Manufacturers : public MasterDataTest {
protected:
    QString names()
    {
        // Each row becomes name:code, rows joined by commas in iid order, so insertion order
        // shows. Two rows read 华纺印染:hfyr,长城纺织:zcfz. With no rows group_concat yields NULL, which
        // the delete test expects to come back as an empty QString.
        return folder.scalar(
            QStringLiteral("select group_concat(sccj||':'||pyzjh) from (select * from x_sccjb order by iid)"));
    }
};

TEST_F(Manufacturers, AddOnceDeleteWithoutAQuestion)
{
    HelpPage page{folder.session()};
    ManufacturerGroup *group = page.manufacturers;
    // The group box is hidden in the page layout, but the edit box found inside it is the same one
    // the group works on, so driving the group drives the page.
    EXPECT_FALSE(page.GroupBox17->isVisibleTo(&page));
    EXPECT_EQ(page.GroupBox17->findChild<QLineEdit *>(QStringLiteral("Edit45")), group->Edit45);
    // The list is read first, then an add with an empty name gives the only message this test
    // allows.
    group->refresh();
    group->BitBtn43->click();
    EXPECT_EQ(prompt.last(), QStringLiteral("厂家名称不能为空！"));
    // The third name repeats the first. Edit45Exit runs as leaving the box would, before each
    // click. Both boxes are emptied after every click, the refused duplicate included.
    for (const char *name : {"华纺印染", "长城纺织", "华纺印染"}) {
        group->Edit45->setText(QString::fromUtf8(name));
        group->Edit45Exit();
        group->BitBtn43->click();
        EXPECT_TRUE(group->Edit45->text().isEmpty());
        EXPECT_TRUE(group->Edit50->text().isEmpty());
    }
    // The duplicate is skipped without a second message, so the prompt still holds one message and
    // the list holds two rows.
    EXPECT_EQ(names(), QStringLiteral("华纺印染:hfyr,长城纺织:zcfz")) << "a name on file is not added again";
    EXPECT_EQ(prompt.messages.size(), 1);
    EXPECT_EQ(group->qcj.recordCount(), 2);

    // Row 1 is 长城纺织, the second row in iid order.
    group->DBGrid11->setCurrentIndex(group->DBGrid11->model()->index(1, 0));
    group->BitBtn44->click();
    EXPECT_EQ(names(), QStringLiteral("华纺印染:hfyr"));
    // The second delete removes the remaining row and the third finds the list empty. No delete
    // asks a question.
    group->BitBtn44->click();
    group->BitBtn44->click(); // the list is empty: nothing happens
    EXPECT_EQ(names(), QString());
    EXPECT_TRUE(prompt.questions.isEmpty());
    EXPECT_EQ(prompt.messages.size(), 1);
}

TEST(ManufacturerLookupInWindow, NoneOneOrSeveralMatches)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    LoggedInWindow window(folder);
    ASSERT_TRUE(window.started());
    StockPage *lookup = window->TabSheet7;
    // Both controls are hidden in the layout yet still answer a click, which is how the loop below
    // drives the lookup.
    EXPECT_FALSE(lookup->Edit43->isVisibleTo(lookup));
    EXPECT_FALSE(lookup->BitBtn42->isVisibleTo(lookup));
    int pickers = 0;
    // Stands in for running any modal dialog. It checks that the dialog is the picker, counts it,
    // moves the lookup's match list to its last row and returns OK, so the picker yields the last
    // match.
    SetRunModalHook([&](QDialog *dialog) -> int {
        auto *picker = qobject_cast<TFormdccj *>(dialog);
        EXPECT_NE(picker, nullptr);
        ++pickers;
        lookup->qdccj.last(); // the operator chooses the last row
        return kModalOk;
    });

    const struct {
        const char *setup; // manufacturers on file
        const char *typed;
        const char *result;
        int pickers;
        const char *message;
    } cases[] = {
        {"", "", "", 0, "没有查询到您需要的记录！"},
        {"('华纺印染','hfyr')", "", "华纺印染", 0, ""}, // the only one, taken at once
        {"('华纺印染','hfyr'),('华丰','hf')", "hf", "华丰", 1, ""}, // several: the picker
        {"('华纺印染','hfyr'),('华丰','hf')", "华纺", "华纺印染", 0, ""},
        {"('华纺印染','hfyr'),('华丰','hf')", "zz", "zz", 0, "没有查询到您需要的记录！"},
    };
    // Each case starts from an emptied table and a reset prompt, so cases do not see each other's
    // rows or messages.
    for (const auto &c : cases) {
        folder.exec(QStringLiteral("delete from x_sccjb"));
        if (*c.setup)
            folder.exec(QStringLiteral("insert into x_sccjb(sccj,pyzjh) values") + QString::fromUtf8(c.setup));
        prompt.reset();
        pickers = 0;
        lookup->Edit43->setText(QString::fromUtf8(c.typed));
        lookup->BitBtn42->click();
        // An empty result means the typed text must stay. In the last case zz matches nothing,
        // stays in the box and brings the not-found message.
        EXPECT_EQ(lookup->Edit43->text(), QString::fromUtf8(*c.result ? c.result : c.typed)) << c.setup << c.typed;
        EXPECT_EQ(pickers, c.pickers) << c.setup << c.typed;
        EXPECT_EQ(prompt.last(), QString::fromUtf8(c.message)) << c.setup << c.typed;
    }
    // Removes the hook so later tests run their dialogs normally.
    SetRunModalHook({});
}

} // namespace
