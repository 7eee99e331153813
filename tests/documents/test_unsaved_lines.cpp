// Typed lines are never dropped without a question: 新增一张单据, the switch
// of the kind and 前一张/后一张单据 ask "单据还没有保存，是否保存？" as
// closing does — 是 saves first, 否 drops them, 取消 keeps page, kind and
// lines. Nothing is asked when nothing typed would be lost, nor by the
// page's own steps (start-up, the save, the loads).
#include "documents/entrypage.h"

#include "data/tglobal.h"
#include "detailquery_seed.h"
#include "support/entry_fixture.h"
#include "support/keyboard.h"
#include "support/seed.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kClosingQuestion = QStringLiteral("单据还没有保存，是否保存？");
const QString kSaved = QStringLiteral("XS240510000001");
const QString kTyped = QStringLiteral("XS240510000002");

// Today's first document saved (one line of 10), and the page on the
// second, new one.
class Unsaved {
public:
    Unsaved()
    {
        Global->str_kc = QStringLiteral("N");
        seed::Add(seed::Goods{.spmc = QStringLiteral("全棉布"), .xhgg = QStringLiteral("红"), .dj = 20});
        savedseed::saveDocument(kSaved, true, {{QStringLiteral("全棉布"), QStringLiteral("红"), 10, 20}},
                                QStringLiteral("0"), QStringLiteral("李四商行"));
        page()->BitBtn9Click();
    }
    EntryPage *page() { return f.page; }
    // A line typed on the page and added.
    void typeLine()
    {
        page()->Edit3->setText(QStringLiteral("张三布行"));
        page()->Edit7->setText(QStringLiteral("全棉布"));
        page()->Edit6->setText(QStringLiteral("红"));
        page()->Edit9->setText(QStringLiteral("7.5"));
        page()->Edit8->setText(QStringLiteral("20"));
        Keys::Click(page()->BitBtn5);
    }
    QString workLines() { return f.scalar(QStringLiteral("select group_concat(sl, ',') from x_djmxlsb")); }
    QString savedDocuments()
    {
        return f.scalar(QStringLiteral("select group_concat(djh || ' ' || djlx) from x_djhzb"));
    }

    EntryFixture f;
};

enum class Step { NewDocument, ToInbound, Previous, Next };

void take(EntryPage *p, Step step)
{
    switch (step) {
    case Step::NewDocument:
        Keys::Click(p->BitBtn9);
        break;
    case Step::ToInbound:
        Keys::Click(p->rrb8);
        break;
    case Step::Previous:
        Keys::Click(p->BitBtn10);
        break;
    case Step::Next:
        Keys::Click(p->BitBtn11);
        break;
    }
}

} // namespace

TEST(UnsavedLines, EveryStepThatWouldDropThemAsksFirst)
{
    using Y = YesNoCancel;
    const QString both = QStringLiteral("XS240510000001 出库单,XS240510000002 出库单");
    struct Case {
        const char *name;
        Step step;
        Y answer;
        const char *number; // shown afterwards
        bool inbound;
        const char *lines; // the work lines' weights afterwards
        const char *saved; // the saved documents
        const char *message; // shown by the step ("" none)
    };
    const Case cases[] = {
        {"新增, 取消", Step::NewDocument, Y::Cancel, "XS240510000002", false, "7.5", "", ""},
        {"新增, 否", Step::NewDocument, Y::No, "XS240510000002", false, "", "", ""},
        {"新增, 是", Step::NewDocument, Y::Yes, "XS240510000003", false, "", "both", ""},
        {"入库单, 取消", Step::ToInbound, Y::Cancel, "XS240510000002", false, "7.5", "", ""},
        {"入库单, 否", Step::ToInbound, Y::No, "RK240510000001", true, "", "", ""},
        // Saved as the outbound document it was.
        {"入库单, 是", Step::ToInbound, Y::Yes, "RK240510000001", true, "", "both", ""},
        {"前一张, 取消", Step::Previous, Y::Cancel, "XS240510000002", false, "7.5", "", ""},
        {"前一张, 否", Step::Previous, Y::No, "XS240510000001", false, "10.0", "", ""},
        // The step goes from the document that was shown.
        {"前一张, 是", Step::Previous, Y::Yes, "XS240510000001", false, "10.0", "both", ""},
        {"后一张, 取消", Step::Next, Y::Cancel, "XS240510000002", false, "7.5", "", ""},
        {"后一张, 否", Step::Next, Y::No, "XS240510000002", false, "", "", "已经是今天最后一张了！"},
        {"后一张, 是", Step::Next, Y::Yes, "XS240510000003", false, "", "both", "已经是今天最后一张了！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Unsaved t;
        EntryPage *p = t.page();
        t.typeLine();
        ASSERT_EQ(t.workLines(), QStringLiteral("7.5"));
        t.f.prompt.reset();
        t.f.prompt.answer(c.answer);
        QStringList questions{kClosingQuestion};
        if (c.answer == Y::Yes) { // the save's own questions
            questions << QStringLiteral("已付款金额为0,确认要保存吗？")
                      << QStringLiteral("您选择的是出库单，确认要保存吗？");
            t.f.prompt.answer(true);
            t.f.prompt.answer(true);
        }

        take(p, c.step);

        EXPECT_EQ(t.f.prompt.questions, questions);
        EXPECT_EQ(t.f.prompt.messages.join(QLatin1Char('|')), QString::fromUtf8(c.message));
        EXPECT_EQ(p->Edit2->text(), QString::fromUtf8(c.number));
        EXPECT_EQ(p->rrb8->isChecked(), c.inbound);
        EXPECT_NE(p->rrb7->isChecked(), c.inbound);
        EXPECT_EQ(t.workLines(), QString::fromUtf8(c.lines));
        const QString saved = QString::fromUtf8(c.saved);
        EXPECT_EQ(t.savedDocuments(), saved == QLatin1String("both") ? both : kSaved + QStringLiteral(" 出库单"));
        if (c.answer == Y::Cancel) // the typed document stays as it was
            EXPECT_EQ(p->Edit3->text(), QStringLiteral("张三布行"));
    }
}

TEST(UnsavedLines, NothingIsAskedWhenNoTypedLineWouldBeLost)
{
    struct Case {
        const char *name;
        std::function<void(Unsaved &)> prepare;
        Step step;
    };
    auto reloadSaved = [](Unsaved &t) {
        Keys::Click(t.page()->BitBtn10);
        ASSERT_EQ(t.page()->Edit2->text(), kSaved);
        t.page()->Edit3->setText(QStringLiteral("改过的客户")); // the header only: no line at stake
    };
    const Case cases[] =
        {
            {"nothing typed: 新增", [](Unsaved &) {}, Step::NewDocument},
            {"nothing typed: 入库单", [](Unsaved &) {}, Step::ToInbound},
            {"nothing typed: 前一张", [](Unsaved &) {}, Step::Previous},
            {"a saved document loaded as it is: 新增", reloadSaved, Step::NewDocument},
            {"a saved document loaded as it is: 入库单", reloadSaved, Step::ToInbound},
            {"a saved document loaded as it is: 后一张", reloadSaved, Step::Next},
            {"lines just saved",
             [](Unsaved &t) {
        t.typeLine();
        t.f.prompt.answer(true);
        t.f.prompt.answer(true);
        Keys::Click(t.page()->BitBtn2);
        ASSERT_EQ(t.workLines(), QString());
             },
             Step::Previous},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Unsaved t;
        c.prepare(t);
        t.f.prompt.reset();
        take(t.page(), c.step); // a question would fail: none is scripted
        EXPECT_TRUE(t.f.prompt.questions.isEmpty()) << t.f.prompt.questions.join(QLatin1Char('|')).toStdString();
    }

    // The start-up finds lines a previous run left behind and starts a new
    // document without asking.
    Unsaved t;
    t.typeLine();
    t.f.prompt.reset();
    t.page()->StartUp();
    EXPECT_TRUE(t.f.prompt.questions.isEmpty());
    EXPECT_EQ(t.workLines(), QString());
    EXPECT_TRUE(t.page()->rrb7->isChecked());
}
