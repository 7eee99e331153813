// The stock test of an outbound document with "库存不足时，不让出库" on:
// every path that puts a weight into the document (a line added, a line
// changed in the dialog by its weight or by its detail weights, a reloaded
// document added to or changed, the save) weighs the goods over all the
// document's lines, and a refusal leaves everything as it was with the
// weight ready to be typed again.
#include "documents/entrypage.h"
#include "documents/lineeditdialog.h"
#include "documents/rollweightsdialog.h"
#include "documents/savedocument.h"

#include "data/tglobal.h"
#include "detailquery_seed.h"
#include "services/dbgrid.h"
#include "support/entry_fixture.h"
#include "support/keyboard.h"
#include "support/seed.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kCotton = QStringLiteral("全棉布");
const QString kRed = QStringLiteral("红");
const QString kStockRefused = QStringLiteral("库存不足不能出库！");

// 全棉布 红 with 120.5 in stock, the customer typed, the stock check on.
class StockTest {
public:
    StockTest()
    {
        Global->str_kc = QStringLiteral("Y");
        Global->strjydj = QStringLiteral("N");
        seed::Add(seed::Goods{.spmc = kCotton, .xhgg = kRed, .dj = 20, .jhdj = 12});
        seed::Add(seed::Stock{.spmc = kCotton, .xhgg = kRed, .sl = 120.5});
        page()->Edit3->setText(QStringLiteral("张三布行"));
    }
    EntryPage *page() { return f.page; }

    // A line of the goods added with the page's button.
    void addLine(const QString &weight)
    {
        page()->Edit7->setText(kCotton);
        page()->Edit6->setText(kRed);
        page()->Edit9->setText(weight);
        page()->Edit8->setText(QStringLiteral("20"));
        Keys::Click(page()->BitBtn5);
    }
    // The first line opened in "数据修改": `change` types into the dialog
    // shown on the screen and presses 确定; a dialog the stock kept open is
    // cancelled after its focus and selection are noted.
    void changeFirstLine(const std::function<void(TFormxgyh *)> &change)
    {
        page()->DBGrid1->setCurrentIndex(page()->DBGrid1->model()->index(0, 0));
        f.onNextDialog([this, change](QDialog *d) {
            auto *dialog = qobject_cast<TFormxgyh *>(d);
            return ShowAndDrive(dialog, [&] {
                change(dialog);
                Keys::Click(dialog->BitBtn2);
                if (dialog->isVisible()) {
                    noteFocus();
                    Keys::Click(dialog->BitBtn3);
                }
            });
        });
        Keys::Click(page()->BitBtn12);
    }
    // The box with the focus and its selected text, "Edit9:60".
    void noteFocus()
    {
        auto *box = qobject_cast<QLineEdit *>(Keys::Focus());
        focusAfterRefusal = box ? box->objectName() + QLatin1Char(':') + box->selectedText() : QStringLiteral("?");
    }
    // The weights of the work lines in their order.
    QString lineWeights() { return f.scalar(QStringLiteral("select group_concat(sl, ',') from x_djmxlsb")); }

    EntryFixture f;
    QString focusAfterRefusal;
};

// The weight typed over the dialog's weight box.
void typeWeight(TFormxgyh *dialog, const QString &weight)
{
    dialog->Edit5->setFocus();
    dialog->Edit5->selectAll();
    Keys::Type(weight);
}

// The weight as detail weights ("70;60"), saved in their dialog.
void typeDetailWeights(StockTest &t, TFormxgyh *dialog, const QString &rolls)
{
    t.f.onNextDialog([rolls](QDialog *d) {
        auto *weights = qobject_cast<TFormxzmxzl *>(d);
        QAbstractItemModel *model = weights->DBGrid1->model();
        const QStringList items = rolls.split(QLatin1Char(';'));
        // Typed from the top row down.
        for (int i = 0; i < items.size(); ++i)
            model->setData(model->index(i, 1), items[i].toDouble(), Qt::EditRole);
        weights->BitBtn1->click();
        return weights->result();
    });
    Keys::Click(dialog->BitBtn92);
}

} // namespace

TEST(StockOnEveryPath, TheGoodsAreWeighedOverAllTheDocumentsLines)
{
    enum class Path { Add, ChangeWeight, ChangeDetailWeights };
    struct Case {
        const char *name;
        bool reloaded; // the 70.8 line is a saved document's, loaded with 前一张单据
        Path path;
        const char *weight; // typed, or the detail weights
        const char *linesAfter;
        const char *focusAfter; // the box and its selected text after a refusal ("" none)
    };
    const Case cases[] = {
        {"a second line over what is left", false, Path::Add, "60", "70.8", "Edit9:60"},
        {"a second line taking the rest", false, Path::Add, "49.7", "70.8,49.7", ""},
        {"a line changed beyond the stock", false, Path::ChangeWeight, "130", "70.8", "Edit5:130"},
        {"a line changed to the whole stock", false, Path::ChangeWeight, "120.5", "120.5", ""},
        {"detail weights beyond the stock", false, Path::ChangeDetailWeights, "70;60", "70.8", "Edit5:130"},
        {"detail weights within the stock", false, Path::ChangeDetailWeights, "70;50.5", "120.5", ""},
        {"a reloaded document added to", true, Path::Add, "49.8", "70.8", "Edit9:49.8"},
        {"a reloaded document taking the rest", true, Path::Add, "49.7", "70.8,49.7", ""},
        {"a reloaded line changed, its own weight counted back", true, Path::ChangeWeight, "120.5", "120.5", ""},
        {"a reloaded line changed beyond the stock", true, Path::ChangeWeight, "120.6", "70.8", "Edit5:120.6"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StockTest t;
        EntryPage *p = t.page();
        if (c.reloaded) {
            // Saved with 70.8, which the stock row no longer holds.
            const QString saved = QStringLiteral("XS240510000001");
            savedseed::saveDocument(saved, true, {{kCotton, kRed, 70.8, 20}});
            ASSERT_EQ(t.f.scalar(QStringLiteral("select sl from x_jxcb")), QStringLiteral("49.7"));
            p->BitBtn9Click();
            Keys::Click(p->BitBtn10); // 前一张单据
            ASSERT_EQ(p->Edit2->text(), saved);
        } else {
            t.addLine(QStringLiteral("70.8"));
        }
        ASSERT_EQ(t.lineWeights(), QStringLiteral("70.8"));
        t.f.prompt.reset();

        const QString weight = QString::fromUtf8(c.weight);
        switch (c.path) {
        case Path::Add:
            t.addLine(weight);
            if (!t.f.prompt.messages.isEmpty())
                t.noteFocus();
            break;
        case Path::ChangeWeight:
            t.changeFirstLine([&](TFormxgyh *dialog) { typeWeight(dialog, weight); });
            break;
        case Path::ChangeDetailWeights:
            t.changeFirstLine([&](TFormxgyh *dialog) { typeDetailWeights(t, dialog, weight); });
            break;
        }

        const bool refused = *c.focusAfter != '\0';
        EXPECT_EQ(t.f.prompt.messages, refused ? QStringList{kStockRefused} : QStringList());
        EXPECT_EQ(t.lineWeights(), QString::fromUtf8(c.linesAfter));
        EXPECT_EQ(t.focusAfterRefusal, QString::fromUtf8(c.focusAfter));
    }
}

// Lines added while the check was off are weighed together by the save,
// which then writes nothing; a reloaded document saved again as it stands
// passes, its own weight counted back.
TEST(StockOnEveryPath, TheSaveWeighsTheLinesTogetherOnceMore)
{
    StockTest t;
    EntryPage *p = t.page();
    Global->str_kc = QStringLiteral("N");
    t.addLine(QStringLiteral("70.8"));
    t.addLine(QStringLiteral("60"));
    ASSERT_EQ(t.lineWeights(), QStringLiteral("70.8,60.0"));
    Global->str_kc = QStringLiteral("Y");
    const std::string before = seed::Snapshot();
    t.f.prompt.reset();

    Keys::Click(p->BitBtn2); // 保存整张单据
    EXPECT_EQ(t.f.prompt.messages, QStringList{kStockRefused});
    EXPECT_TRUE(t.f.prompt.questions.isEmpty()) << "refused before the questions";
    EXPECT_EQ(seed::Snapshot(), before);

    // The save's own test, inside its transaction.
    SaveDocumentInput in;
    in.rights = {QStringLiteral("所有")};
    in.operatorCode = QStringLiteral("001");
    in.date = QStringLiteral("2024-05-10");
    in.number = p->Edit2->text();
    in.party = QStringLiteral("张三布行");
    in.paidNow = QStringLiteral("0");
    in.stockCheck = true;
    try {
        SaveDocument(in);
        ADD_FAILURE() << "the save took 130.8 out of 120.5";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), kStockRefused);
    }
    EXPECT_EQ(seed::Snapshot(), before);

    // Within the stock: saved, then loaded and saved again unchanged.
    t.f.prompt.reset();
    t.changeFirstLine([](TFormxgyh *dialog) { typeWeight(dialog, QStringLiteral("60.5")); });
    ASSERT_EQ(t.lineWeights(), QStringLiteral("60.5,60.0"));
    const QString number = p->Edit2->text();
    t.f.prompt.answer(true);
    t.f.prompt.answer(true);
    Keys::Click(p->BitBtn2);
    ASSERT_EQ(t.f.scalar(QStringLiteral("select count(*) from x_djhzb")), QStringLiteral("1"));
    EXPECT_EQ(t.f.scalar(QStringLiteral("select sl from x_jxcb")), QStringLiteral("0"));
    Keys::Click(p->BitBtn10);
    ASSERT_EQ(p->Edit2->text(), number);
    t.f.prompt.answer(true);
    t.f.prompt.answer(true);
    Keys::Click(p->BitBtn2);
    EXPECT_FALSE(t.f.prompt.messages.contains(kStockRefused));
    EXPECT_EQ(t.f.scalar(QStringLiteral("select sl from x_jxcb")), QStringLiteral("0"));
}
