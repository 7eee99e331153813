// The stock report: the status rule, the list with its colours and totals,
// the status filters and the limits dialog.
#include "stock_fixture.h"

#include "data/datamod.h"
#include "services/statuspanels.h"
#include "services/dbgrid.h"
#include "stock/stock.h"
#include "stock/stockpage.h"
#include "stock/limitspromptdialog.h"
#include "stock/stocklimitsdialog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// One row of the status rule: a quantity, its upper and lower limit, and the status expected as
// UTF-8 text.
struct StatusCase {
    double sl, sx, xx;
    const char *status;
};

TEST(StockStatusRule, ExcessAboveUpperShortAtOrBelowLower)
{
    // From these cases the rule reads: excess when sl > sx, otherwise short when sl <= xx,
    // otherwise normal. Excess is tested first, so {4, 2, 6} fits both and is excess.
    const StatusCase cases[] = {
        {5, 5, 2, "正常"}, // equal to the upper limit is not excess
        {5, 4, 2, "过量"}, {5, 6, 5, "不足"}, // equal to the lower limit is short
        {3, 6, 2, "正常"}, {0, 0, 0, "不足"}, // no limits: nothing is normal
        {3, 0, 0, "过量"}, {-1, 0, 0, "不足"},         {4, 2, 6, "过量"}, // upper below lower: normal is impossible
        {2, 2, 6, "不足"}, {5.5, 5.5, 5.4999, "正常"},
    };
    for (const StatusCase &c : cases)
        EXPECT_EQ(StockStatus(c.sl, c.sx, c.xx), QString::fromUtf8(c.status)) << c.sl << " " << c.sx << " " << c.xx;

    // The page's rewrite of the stored statuses follows the same rule, and
    // missing quantities and limits count as 0.
    StockFixture f;
    // Each case becomes its own stock row, with its quantity as the colour so that the failure
    // output tells the rows apart.
    for (const StatusCase &c : cases)
        f.addStock(QStringLiteral("布"), QString::number(c.sl), c.sl, c.sx, c.xx);
    // Raw inserts leave sl, sx and xx NULL; the rewrite must treat them as 0, so 空 gives 0 <= 0,
    // short.
    f.exec(QStringLiteral("insert into x_jxcb (spmc, xhgg) values ('空', '')"));
    // 无限 has quantity 2 and no limits: 2 > 0 makes it excess.
    f.exec(QStringLiteral("insert into x_jxcb (spmc, xhgg, sl) values ('无限', '', 2)"));
    RewriteStockStatuses();
    Query q(&DemoDM->democnn);
    // Ordering by iid gives the rows back in insertion order: the cases first, then 空 and 无限.
    q.add(QStringLiteral("select zt from x_jxcb order by iid"));
    q.open();
    for (const StatusCase &c : cases) {
        EXPECT_EQ(q.text(QStringLiteral("zt")), QString::fromUtf8(c.status)) << c.sl << " " << c.sx << " " << c.xx;
        q.next();
    }
    EXPECT_EQ(q.text(QStringLiteral("zt")), QStringLiteral("不足"));
    q.next();
    EXPECT_EQ(q.text(QStringLiteral("zt")), QStringLiteral("过量"));
}

// Each test gets a fresh fixture; page() and qtj() reach the page and the query behind its list.
class StockReport : public ::testing::Test {
protected:
    StockFixture f;
    StockPage &page() { return *f.page; }
    Query &qtj() { return f.page->qtj; }

    // Reads one field of every row the page's query holds, in its current order, as text.
    QStringList listed(const char *field = "spmc")
    {
        QStringList out;
        Query &q = qtj();
        for (int row = 0; row < q.recordCount(); ++row)
            out << q.textAt(row, q.fieldIndex(QString::fromLatin1(field)));
        return out;
    }
    QString status(const QString &spmc)
    {
        // Reads the stored status of the stock row with that name; the name is pasted into the SQL
        // as is.
        return f.scalar(QStringLiteral("select zt from x_jxcb where spmc='%1'").arg(spmc));
    }
};

TEST_F(StockReport, QueryRewritesEveryStatusAndListsOnlyRowsWithGoods)
{
    f.addGoods(QStringLiteral("棉布"), QStringLiteral("红"), 8);
    f.addGoods(QStringLiteral("麻布"), QStringLiteral("白"), 2.5);
    // 12.5 is above the lower limit 5 and not above 20, so normal.
    f.addStock(QStringLiteral("棉布"), QStringLiteral("红"), 12.5, 20, 5); // normal
    f.addStock(QStringLiteral("麻布"), QStringLiteral("白"), 3); // no limits: excess
    f.addStock(QStringLiteral("丝绸"), QStringLiteral("黑"), 0); // no goods row
    // A stale status that the query must overwrite even though this row is never listed.
    f.exec(QStringLiteral("update x_jxcb set zt='正常' where spmc='丝绸'"));

    // An empty colour box puts no colour filter on the query.
    page().Edit42->setText(QString());
    page().BitBtn38->click();

    EXPECT_EQ(status(QStringLiteral("棉布")), QStringLiteral("正常"));
    EXPECT_EQ(status(QStringLiteral("麻布")), QStringLiteral("过量"));
    EXPECT_EQ(status(QStringLiteral("丝绸")), QStringLiteral("不足")); // rewritten though not listed
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("麻布"), QStringLiteral("棉布")})); // GBK order: ma < mian
    // The value is quantity times purchase price: 3 × 2.5 = 7.5 and 12.5 × 8 = 100.
    EXPECT_EQ(listed("kcje2"), (QStringList{QStringLiteral("7.5"), QStringLiteral("100")}));
    // Panel 1 holds the total weight, 3 + 12.5 = 15.5, and panel 3 the total value, 7.5 + 100 =
    // 107.5.
    EXPECT_EQ(page().sbb7->panelText(1), QStringLiteral("15.5"));
    EXPECT_EQ(page().sbb7->panelText(3), QStringLiteral("107.5"));
    EXPECT_TRUE(f.prompt.messages.isEmpty()) << f.prompt.last().toStdString();
}

TEST_F(StockReport, FiltersByNameColourAndTheStatusJustRecomputed)
{
    f.addGoods(QStringLiteral("棉布"), QStringLiteral("红"), 1);
    f.addGoods(QStringLiteral("棉布"), QStringLiteral("蓝"), 1);
    f.addGoods(QStringLiteral("麻布"), QStringLiteral("红"), 1);
    f.addStock(QStringLiteral("棉布"), QStringLiteral("红"), 0); // short
    f.addStock(QStringLiteral("棉布"), QStringLiteral("蓝"), 4, 10, 1); // normal
    f.addStock(QStringLiteral("麻布"), QStringLiteral("红"), 9); // excess
    // A stale status in the database: the filter works on the new one.
    f.exec(QStringLiteral("update x_jxcb set zt='不足'"));

    // Name and colour typed, the status radio button checked, the colours expected in any order
    // and the total weight in panel 1.
    struct Case {
        QString name, colour;
        QRadioButton *radio;
        QStringList colours;
        QString weight;
    } cases[] = {
        {QString(), QString(), page().rbbb4, {"红", "蓝", "红"}, "13"},
        {QString(), QString(), page().rbbb6, {"红"}, "0"},
        {QString(), QString(), page().rbbb5, {"蓝"}, "4"},
        {QString(), QString(), page().rbbb7, {"红"}, "9"},
        {QStringLiteral("棉"), QString(), page().rbbb4, {"红", "蓝"}, "4"},
        {QString(), QStringLiteral("红"), page().rbbb4, {"红", "红"}, "9"},
        {QStringLiteral("丝"), QString(), page().rbbb4, {}, "0"},
    };
    // Each case reuses the same page, so every box is set again on each turn instead of keeping
    // the previous case's text.
    for (const Case &c : cases) {
        page().Edit41->setText(c.name);
        page().Edit42->setText(c.colour);
        c.radio->setChecked(true);
        page().BitBtn38->click();
        QStringList colours = listed("xhgg");
        QStringList expected = c.colours;
        // Both lists are sorted because only the set of colours is checked, not the list order.
        colours.sort();
        expected.sort();
        EXPECT_EQ(colours, expected) << c.name.toStdString() << "/" << c.colour.toStdString() << "/"
                                     << c.radio->text().toStdString();
        // With quantities 0, 4 and 9, all rows total 13 and the 棉 rows total 0 + 4 = 4.
        EXPECT_EQ(page().sbb7->panelText(1), c.weight);
    }
}

TEST_F(StockReport, NamePrefixIgnoresLetterCaseAndKeepsTypedWildcards)
{
    for (const char *name : {"AB棉布", "ab麻布", "Ac布", "棉ab", "棉布"})
        f.addGoods(QString::fromUtf8(name), QStringLiteral("红"), 1);
    for (const char *name : {"AB棉布", "ab麻布", "Ac布", "棉ab", "棉布"})
        f.addStock(QString::fromUtf8(name), QStringLiteral("红"), 1);
    const struct {
        const char *typed;
        int rows;
    } cases[] = {{"ab", 2}, {"AB棉", 1}, {"a", 3}, {"棉", 2}, {"%ab", 3}, {"_b", 2}, {"棉布", 1}, {"布", 0}};
    for (const auto &c : cases) {
        page().Edit41->setText(QString::fromUtf8(c.typed));
        page().BitBtn38->click();
        EXPECT_EQ(qtj().recordCount(), c.rows) << c.typed;
    }
}

// Counts the pixels of a painted row that are clearly green or clearly red.
struct Ink {
    // Counts of clearly green, clearly red and near-black pixels; a pixel lands in at most one
    // count.
    int green = 0, red = 0, dark = 0;
};
// Walks every pixel of the rectangle, bottom and right edges included, testing green, then red,
// then dark.
Ink inkOfRow(const QImage &image, const QRect &row)
{
    Ink ink;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() > 90 && c.red() < 60 && c.blue() < 60)
                ++ink.green;
            else if (c.red() > 180 && c.green() < 70 && c.blue() < 70)
                ++ink.red;
            else if (c.red() < 60 && c.green() < 60 && c.blue() < 60)
                ++ink.dark;
        }
    return ink;
}

// Row 0 is the current row and is not checked; rows 1 to 3 carry excess, short and normal.
TEST_F(StockReport, RowsArePaintedInTheColourOfTheirStatus)
{
    f.addGoods(QStringLiteral("A布"), QStringLiteral("红"), 1);
    f.addGoods(QStringLiteral("B布"), QStringLiteral("红"), 1);
    f.addGoods(QStringLiteral("C布"), QStringLiteral("红"), 1);
    f.addGoods(QStringLiteral("D布"), QStringLiteral("红"), 1);
    f.addStock(QStringLiteral("A布"), QStringLiteral("红"), 1, 5, 0); // normal (the current row)
    f.addStock(QStringLiteral("B布"), QStringLiteral("红"), 3); // excess: green
    f.addStock(QStringLiteral("C布"), QStringLiteral("红"), 0); // short: red
    f.addStock(QStringLiteral("D布"), QStringLiteral("红"), 2, 5, 0); // normal: black
    page().BitBtn38->click();
    ASSERT_EQ(listed(), (QStringList{"A布", "B布", "C布", "D布"}));

    DBGrid *grid = page().DBGridEh1;
    // Selection and current index are cleared so that no highlight colour covers the rows being
    // measured.
    grid->clearSelection();
    grid->setCurrentIndex(QModelIndex());
    const QImage image = grid->viewport()->grab().toImage();
    auto rowRect = [&](int row) {
        // The rectangle of a row in viewport coordinates, across the whole viewport width.
        return QRect(0, grid->rowViewportPosition(row), grid->viewport()->width(), grid->rowHeight(row));
    };
    const Ink excess = inkOfRow(image, rowRect(1)), shortage = inkOfRow(image, rowRect(2)),
              normal = inkOfRow(image, rowRect(3));
    // More than 20 pixels of ink is taken as a painted text colour, and none of the other colour
    // must appear.
    EXPECT_GT(excess.green, 20);
    EXPECT_EQ(excess.red, 0);
    EXPECT_GT(shortage.red, 20);
    EXPECT_EQ(shortage.green, 0);
    EXPECT_GT(normal.dark, 20);
    EXPECT_EQ(normal.green + normal.red, 0);
}

TEST(StockReportRights, ExportNeedsItsWordAndTheOpeningStockItsOwn)
{
    // These rights hold neither the export word nor the opening-stock right; querying needs
    // neither.
    StockFixture f(QStringLiteral("单据录入保存|"));
    f.addGoods(QStringLiteral("棉布"), QStringLiteral("红"), 1);
    f.addStock(QStringLiteral("棉布"), QStringLiteral("红"), 1);
    f.page->BitBtn38->click();
    f.page->BitBtn39->click();
    f.page->BitBtn71->click();
    // The query opens no message; the export and the opening stock each show one refusal.
    EXPECT_EQ(f.prompt.messages, (QStringList{QStringLiteral("您没有此权限！"), QStringLiteral("您没有此权限！")}));
}

// The limits dialog with its own list: the single and the batch setting,
// each row with its own status, and the page's list kept meanwhile.
class StockLimitsDialog : public StockReport {
protected:
    // Runs after the fixture is built: three stock rows in red without limits, quantities 5, 12
    // and 5.
    void SetUp() override
    {
        for (const char *name : {"棉布", "棉纱", "麻布"})
            f.addGoods(QString::fromUtf8(name), QStringLiteral("红"), 1);
        f.addStock(QStringLiteral("棉布"), QStringLiteral("红"), 5);
        f.addStock(QStringLiteral("棉纱"), QStringLiteral("红"), 12);
        f.addStock(QStringLiteral("麻布"), QStringLiteral("红"), 5);
    }
    // Opens the dialog, searches for the text, then runs `body` on it.
    void withDialog(const QString &search, const std::function<void(TFormkjxx &)> &body)
    {
        // The script runs inside the click below, while search and body still exist, so capturing
        // by reference holds; it returns 7 as the dialog's result.
        f.onNextDialog([&](QDialog *d) {
            auto &dialog = *static_cast<TFormkjxx *>(d);
            dialog.FormShow();
            dialog.Edit1->setText(search);
            dialog.BitBtn1->click();
            body(dialog);
            return 7;
        });
        page().BitBtn73->click();
    }
    // Queues the answer for the limits prompt: the two limits typed and the result returned, 6
    // unless given.
    void answerLimits(const QString &upper, const QString &lower, int result = 6)
    {
        f.onNextDialog([=](QDialog *d) {
            auto *prompt = static_cast<TFormkjts *>(d);
            prompt->Edit1->setText(upper);
            prompt->Edit2->setText(lower);
            return result;
        });
    }
    QString limits(const QString &spmc)
    {
        // Gives upper/lower/status, with NULL limits shown as null and a NULL status as empty.
        return f.scalar(QStringLiteral("select coalesce(sx,'null')||'/'||coalesce(xx,'null')||'/'||coalesce(zt,'') "
                                       "from x_jxcb where spmc='%1'")
                            .arg(spmc));
    }
};

TEST_F(StockLimitsDialog, BatchSetsTheListedRowsOnlyEachWithItsOwnStatus)
{
    withDialog(QStringLiteral("棉"), [&](TFormkjxx &dialog) {
        // The search "棉" lists 棉布 and 棉纱 but not 麻布.
        EXPECT_EQ(dialog.qtj.recordCount(), 2);
        // Typed but not searched: the list is still the one of "棉".
        dialog.Edit1->setText(QStringLiteral("麻"));
        answerLimits(QStringLiteral("10"), QStringLiteral("5"));
        // BitBtn3 sets the limits of every listed row at once.
        dialog.BitBtn3->click();
        EXPECT_EQ(dialog.qtj.recordCount(), 2); // the list is opened again
    });
    // Each row gets its own status from the shared limits 10 and 5: 5 <= 5 is short, 12 > 10 is
    // excess.
    EXPECT_EQ(limits(QStringLiteral("棉布")), QStringLiteral("10.0/5.0/不足"));
    EXPECT_EQ(limits(QStringLiteral("棉纱")), QStringLiteral("10.0/5.0/过量"));
    EXPECT_EQ(limits(QStringLiteral("麻布")), QStringLiteral("null/null/"));
}

TEST_F(StockLimitsDialog, SingleSetsTheCurrentRowAndThePromptShowsItsLimits)
{
    f.exec(QStringLiteral("update x_jxcb set sx=7.5, xx=1 where spmc='棉纱'"));
    withDialog(QString(), [&](TFormkjxx &dialog) {
        // Moves the dialog's list onto 棉纱 so that BitBtn2 works on that row.
        ASSERT_TRUE(dialog.qtj.locate(QStringLiteral("spmc"), QStringLiteral("棉纱")));
        f.onNextDialog([](QDialog *d) {
            auto *prompt = static_cast<TFormkjts *>(d);
            EXPECT_EQ(prompt->Edit1->text(), QStringLiteral("7.5"));
            EXPECT_EQ(prompt->Edit2->text(), QStringLiteral("1"));
            prompt->Edit1->setText(QStringLiteral("12"));
            prompt->Edit2->setText(QStringLiteral("2"));
            return 6;
        });
        dialog.BitBtn2->click();
    });
    // 12 is not above the upper limit 12 and above the lower 2, so normal.
    EXPECT_EQ(limits(QStringLiteral("棉纱")), QStringLiteral("12.0/2.0/正常"));
    EXPECT_EQ(limits(QStringLiteral("棉布")), QStringLiteral("null/null/"));
}

TEST_F(StockLimitsDialog, AfterReturningThePageListsItsOwnColumnsWithValues)
{
    // With every price at 2, the values are 5 × 2, 5 × 2 and 12 × 2, which total 44.
    f.exec(QStringLiteral("update x_spmcb set jhdj=2"));
    page().BitBtn38->click();
    withDialog(QString(), [&](TFormkjxx &dialog) {
        answerLimits(QStringLiteral("10"), QStringLiteral("5"));
        dialog.BitBtn2->click();
    });
    // The same list as after 查询: every row with its value in the grid.
    EXPECT_EQ(listed("kcje2"), (QStringList{QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("24")}));
    QAbstractItemModel *model = page().DBGridEh1->model();
    ASSERT_EQ(model->rowCount(), 3);
    // Column 5 of the grid's model holds each row's value; none may be empty.
    for (int row = 0; row < model->rowCount(); ++row)
        EXPECT_FALSE(model->index(row, 5).data().toString().isEmpty()) << row;
    EXPECT_EQ(page().sbb7->panelText(3), QStringLiteral("44"));
}

// While the dialog lists and sets its own rows, the page shows its list as
// it was queried: every row with its value, and the totals.
TEST_F(StockLimitsDialog, ThePageKeepsItsListValuesAndTotalsWhileTheDialogIsOpen)
{
    f.exec(QStringLiteral("update x_spmcb set jhdj=2"));
    page().BitBtn38->click();
    // Checks the page's grid and totals: three rows valued 10, 10 and 24, weight 5 + 5 + 12 = 22
    // and value 44.
    auto expectPageKept = [&](const char *step) {
        QAbstractItemModel *model = page().DBGridEh1->model();
        ASSERT_EQ(model->rowCount(), 3) << step;
        QStringList values;
        for (int row = 0; row < model->rowCount(); ++row)
            values << model->index(row, 5).data().toString();
        EXPECT_EQ(values, (QStringList{QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("24")})) << step;
        EXPECT_EQ(page().sbb7->panelText(1), QStringLiteral("22")) << step;
        EXPECT_EQ(page().sbb7->panelText(3), QStringLiteral("44")) << step;
    };
    // The dialog lists only two rows, yet the page must still show its three.
    withDialog(QStringLiteral("棉"), [&](TFormkjxx &dialog) {
        EXPECT_EQ(dialog.qtj.recordCount(), 2);
        expectPageKept("searched");
        answerLimits(QStringLiteral("10"), QStringLiteral("5"));
        dialog.BitBtn2->click();
        expectPageKept("limits set");
    });
    expectPageKept("returned");
}

TEST_F(StockLimitsDialog, CancelOrALimitThatIsNotANumberWritesNothing)
{
    withDialog(QString(), [&](TFormkjxx &dialog) {
        // Answered with 7 rather than 6: no limit is written.
        answerLimits(QStringLiteral("10"), QStringLiteral("5"), 7);
        dialog.BitBtn3->click();
        // An empty lower limit fails the number conversion and gives the first error.
        answerLimits(QStringLiteral("10"), QString());
        dialog.BitBtn3->click();
        answerLimits(QStringLiteral("abc"), QStringLiteral("1"));
        dialog.BitBtn2->click();
    });
    for (const char *name : {"棉布", "棉纱", "麻布"})
        EXPECT_EQ(limits(QString::fromUtf8(name)), QStringLiteral("null/null/"));
    // Only the two bad numbers report errors; the first answer reports nothing.
    ASSERT_EQ(f.prompt.errors.size(), 2);
    EXPECT_TRUE(f.prompt.errors[0].contains(QStringLiteral("is not a valid floating point value")));
    EXPECT_TRUE(f.prompt.errors[1].contains(QStringLiteral("'abc'")));
}

} // namespace

namespace {

TEST(StockPageHidden, DateBoxesStaffListAndManufacturerLookup)
{
    StockFixture f;
    EXPECT_EQ(f.page->Edit39->text(), QStringLiteral("2024-04-10"));
    EXPECT_EQ(f.page->Edit40->text(), QStringLiteral("2024-05-10"));
    f.folder.addStaff(QStringLiteral("002"), QStringLiteral("王强"), QStringLiteral("1"), QStringLiteral("所有|"));
    f.page->PageEntered();
    // The staff list holds both operators, with no one picked.
    EXPECT_EQ(f.page->ComboBox7->count(), 2);
    EXPECT_TRUE(f.page->ComboBox7->currentText().isEmpty());

    f.exec(QStringLiteral("insert into x_sccjb (sccj, pyzjh) values ('绍兴印染厂', 'sxyrc')"));
    f.exec(QStringLiteral("insert into x_sccjb (sccj, pyzjh) values ('绍兴织造', 'sxzz')"));
    f.page->Edit43->setText(QStringLiteral("无"));
    f.page->BitBtn42Click();
    // No manufacturer matches, so only the message shows and the box keeps its text.
    EXPECT_EQ(f.prompt.messages, QStringList{QStringLiteral("没有查询到您需要的记录！")});
    f.page->Edit43->setText(QStringLiteral("sxz"));
    // "sxz" matches the second manufacturer by its lookup code alone.
    f.page->BitBtn42Click(); // one match: taken without the picker
    EXPECT_EQ(f.page->Edit43->text(), QStringLiteral("绍兴织造"));
    f.page->Edit43->setText(QStringLiteral("绍兴"));
    // Two names start the same way, so the picker opens; returning 6 takes its current row.
    f.onNextDialog([](QDialog *) { return 6; }); // the picker, on its first row
    f.page->BitBtn42Click();
    EXPECT_EQ(f.page->Edit43->text(), QStringLiteral("绍兴印染厂"));
}

} // namespace

TEST_F(StockReport, TitleClicksSortTheListedRows)
{
    f.addGoods(QStringLiteral("棉布"), QStringLiteral("红"), 8);
    f.addGoods(QStringLiteral("麻布"), QStringLiteral("白"), 2.5);
    f.addGoods(QStringLiteral("丝绸"), QStringLiteral("黑"), 1);
    f.addStock(QStringLiteral("棉布"), QStringLiteral("红"), 12.5);
    f.addStock(QStringLiteral("麻布"), QStringLiteral("白"), 3);
    f.addStock(QStringLiteral("丝绸"), QStringLiteral("黑"), 40);
    page().BitBtn38->click();
    // A fresh query lists the rows by name in GBK order.
    ASSERT_EQ(listed(), (QStringList{QStringLiteral("麻布"), QStringLiteral("棉布"), QStringLiteral("丝绸")}));

    QHeaderView *header = page().DBGridEh1->horizontalHeader();
    auto clickTitle = [&](int column) {
        // Clicks a little inside the left edge of the column's title, halfway down the header.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    clickTitle(4); // 库存重量, by value
    EXPECT_EQ(listed("sl"), (QStringList{QStringLiteral("3"), QStringLiteral("12.5"), QStringLiteral("40")}));
    clickTitle(4); // again: the other way
    EXPECT_EQ(listed("sl"), (QStringList{QStringLiteral("40"), QStringLiteral("12.5"), QStringLiteral("3")}));
    // The sort of the title click is not kept for the new query's rows.
    page().BitBtn38->click(); // a new query comes in its own order
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("麻布"), QStringLiteral("棉布"), QStringLiteral("丝绸")}));
}
