// Opening stock and stocktaking: the quantities they set, the values they
// compute from the purchase price, and the deletion of a count.
#include "stock_fixture.h"

#include "data/datamod.h"
#include "data/errors.h"
#include "services/dbgrid.h"
#include "stock/stockpage.h"
#include "stock/stocktaking.h"
#include "stock/stocktakingdialog.h"
#include "stock/stockitempicker.h"
#include "stock/openingstockdialog.h"
#include "stock/newstocktakingdialog.h"

#include <QBrush>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Each test gets a fresh fixture holding the page whose opening-stock dialog is driven.
class OpeningStock : public ::testing::Test {
protected:
    StockFixture f;
    QString row(const QString &spmc)
    {
        // Gives quantity/value/zd1/zd2/zd8/status of the stock row with that name; a NULL status
        // shows as empty.
        return f.scalar(QStringLiteral("select sl||'/'||je||'/'||zd1||'/'||zd2||'/'||zd8||'/'||coalesce(zt,'') "
                                       "from x_jxcb where spmc='%1'")
                            .arg(spmc));
    }
    // "修改期初库存" on the listed row of that goods name, typing the quantity.
    void saveOpeningStock(const QString &spmc, const QString &quantity, bool save = true)
    {
        // Queries first so that the row can be found in the page's list and made current.
        f.page->BitBtn38->click();
        ASSERT_TRUE(f.page->qtj.locate(QStringLiteral("spmc"), spmc));
        // The script checks that the dialog shows the current row's name, types the quantity,
        // saves with BitBtn2 or leaves with BitBtn3, and returns what the dialog set as its
        // result.
        f.onNextDialog([=, this](QDialog *d) {
            auto *dialog = static_cast<TFormgxkc *>(d);
            EXPECT_EQ(dialog->Edit1->text(), spmc);
            dialog->Edit6->setText(quantity);
            (save ? dialog->BitBtn2 : dialog->BitBtn3)->click();
            return dialog->result();
        });
        f.page->BitBtn71->click();
    }
};

TEST_F(OpeningStock, OverwritesQuantityAndValueKeepsRollsAndRequeries)
{
    f.addGoods(QStringLiteral("棉布"), QStringLiteral("红"), 8);
    f.addStock(QStringLiteral("棉布"), QStringLiteral("红"), 12.5, 15, 1);
    f.exec(QStringLiteral("update x_jxcb set zd1=3.5, zd2=2, zd8=1"));
    saveOpeningStock(QStringLiteral("棉布"), QStringLiteral("20"));
    // The value is the new quantity at the purchase price, 20 × 8 = 160; zd1, zd2 and zd8 keep
    // their values, and 20 above the upper limit 15 makes it excess.
    EXPECT_EQ(row(QStringLiteral("棉布")), QStringLiteral("20.0/160.0/3.5/2.0/1.0/过量"));
    EXPECT_EQ(f.prompt.messages, QStringList{QStringLiteral("保存成功！")});
    // The page was queried again: value and status shown.
    ASSERT_TRUE(f.page->qtj.locate(QStringLiteral("spmc"), QStringLiteral("棉布")));
    EXPECT_EQ(f.page->qtj.number(QStringLiteral("kcje2")), 160);
    EXPECT_EQ(f.page->qtj.text(QStringLiteral("zt")), QStringLiteral("过量"));
}

TEST_F(OpeningStock, WithoutAGoodsRowTheValueIsZeroAndNegativeIsAccepted)
{
    f.addGoods(QStringLiteral("棉布"), QStringLiteral("红"), 8);
    f.addStock(QStringLiteral("棉布"), QStringLiteral("红"), 1);
    f.addStock(QStringLiteral("丝绸"), QStringLiteral("黑"), 4);
    f.exec(QStringLiteral("update x_jxcb set je=99 where spmc='丝绸'"));
    // The stock row without goods is reached through the limits list, which
    // lists every stock row (the page's list leaves it out).
    OpeningStock::f.page->BitBtn38->click();
    // The limits dialog is opened and left at once with result 7.
    f.onNextDialog([](QDialog *) { return 7; });
    f.page->BitBtn73->click();
    // The page's query is reopened on the 丝绸 row alone, making it the row that BitBtn71 acts on.
    f.page->qtj.close();
    f.page->qtj.clear();
    f.page->qtj.add(QStringLiteral("select * from x_jxcb where spmc='丝绸'"));
    f.page->qtj.open();
    f.onNextDialog([](QDialog *d) {
        auto *dialog = static_cast<TFormgxkc *>(d);
        dialog->Edit6->setText(QStringLiteral("-2.5"));
        dialog->BitBtn2->click();
        return dialog->result();
    });
    f.page->BitBtn71->click();
    // With no purchase price the value is 0 in place of 99; -2.5 is below the missing lower limit,
    // taken as 0, so short.
    EXPECT_EQ(row(QStringLiteral("丝绸")), QStringLiteral("-2.5/0.0/0.0/0.0/0.0/不足"));
}

TEST_F(OpeningStock, ReturnEmptyOrNotANumberChangesNothing)
{
    f.addGoods(QStringLiteral("棉布"), QStringLiteral("红"), 8);
    f.addStock(QStringLiteral("棉布"), QStringLiteral("红"), 12.5);
    const QString before = row(QStringLiteral("棉布"));
    // Three attempts: the dialog left without saving, an empty quantity and "3O" with a letter O.
    saveOpeningStock(QStringLiteral("棉布"), QStringLiteral("30"), false);
    saveOpeningStock(QStringLiteral("棉布"), QString());
    saveOpeningStock(QStringLiteral("棉布"), QStringLiteral("3O"));
    // Only the first five fields are compared; the status is left out.
    EXPECT_EQ(row(QStringLiteral("棉布")).section('/', 0, 4), before.section('/', 0, 4));
    // Leaving without saving shows nothing, so the empty quantity and the bad number give the two
    // messages.
    ASSERT_EQ(f.prompt.messages.size(), 2);
    EXPECT_EQ(f.prompt.messages[0], QStringLiteral("期初库存数量不能为空！"));
    EXPECT_TRUE(f.prompt.messages[1].contains(QStringLiteral("'3O' is not a valid floating point value")));
}

class Stocktaking : public ::testing::Test {
protected:
    StockFixture f;
    void SetUp() override
    {
        // 棉布 has book quantity 10 at price 8; 麻布's colour 红棉 holds 棉, so prefix and anywhere
        // searches can be told apart.
        f.addGoods(QStringLiteral("棉布"), QStringLiteral("红"), 8);
        f.addStock(QStringLiteral("棉布"), QStringLiteral("红"), 10);
        f.addGoods(QStringLiteral("麻布"), QStringLiteral("红棉"), 2);
        f.addStock(QStringLiteral("麻布"), QStringLiteral("红棉"), 4);
    }
    QString stock(const QString &spmc)
    {
        // Gives quantity/value of the stock row with that name.
        return f.scalar(QStringLiteral("select sl||'/'||je from x_jxcb where spmc='%1'").arg(spmc));
    }
    QString record()
    {
        // Gives every field of the single stocktaking record joined by '/'; with more records
        // scalar reads just one.
        return f.scalar(
            QStringLiteral("select spmc||'/'||xhgg||'/'||dw||'/'||kcsl||'/'||pdsl||'/'||yksl||'/'||bz||'/'||"
                           "drq||'/'||jx from x_ckpdb"));
    }
    // Through the records dialog: "盘点数据新增", the lookup of the typed
    // prefix, the first listed item, the count and "保存".
    void countThroughTheDialogs(const QString &prefix, const QString &counted, const QString &remark)
    {
        // Each script queues the next one before the click that opens its dialog, so the queue is
        // used in the order the dialogs open and none is left over.
        f.onNextDialog([=, this](QDialog *d) {
            auto *records = static_cast<TFormckpd *>(d);
            records->FormShow();
            f.onNextDialog([=, this](QDialog *d2) {
                auto *dialog = static_cast<TFormxzpd *>(d2);
                dialog->FormShow();
                dialog->Edit1->setText(prefix);
                // The picker's script checks the column titles and returns 6, taking the first
                // listed item.
                f.onNextDialog([](QDialog *picker) {
                    EXPECT_EQ(picker->windowTitle(), QStringLiteral("商品信息"));
                    // The stock figure's title is red and bold, the others plain.
                    auto *grid = picker->findChild<DBGrid *>();
                    for (int c = 0; grid && c < grid->model()->columnCount(); ++c) {
                        auto title = [&](int role) { return grid->model()->headerData(c, Qt::Horizontal, role); };
                        const bool stock = title(Qt::DisplayRole).toString() == QStringLiteral("库存数量");
                        EXPECT_EQ(title(Qt::FontRole).value<QFont>().bold(), stock) << c;
                        EXPECT_EQ(title(Qt::ForegroundRole).value<QBrush>().color(),
                                  stock ? QColor(Qt::red) : QColor(Qt::black))
                            << c;
                    }
                    return 6;
                });
                dialog->BitBtn1->click();
                // The picked item brings its book quantity, 10, into the dialog.
                EXPECT_EQ(dialog->Edit5->text(), QStringLiteral("10"));
                dialog->Edit6->setText(counted);
                dialog->Edit7->setText(remark);
                dialog->BitBtn2->click();
                EXPECT_TRUE(dialog->Edit1->text().isEmpty()); // cleared for the next count
                return 7;
            });
            records->BitBtn2->click();
            EXPECT_EQ(records->qpdcx.recordCount(), 1); // the list shows the new record
            return 7;
        });
        f.page->BitBtn51->click();
    }
};

TEST_F(Stocktaking, CountSetsTheStockAndDeletionGivesTheDifferenceBack)
{
    countThroughTheDialogs(QStringLiteral("棉"), QStringLiteral("7"), QStringLiteral("月底盘点"));
    // The difference is counted minus book: 7 − 10 = −3.
    EXPECT_EQ(record(), QStringLiteral("棉布/红/公斤/10.0/7.0/-3.0/月底盘点/2024-05-10/"));
    // The count becomes the stock quantity and the value is 7 × 8 = 56.
    EXPECT_EQ(stock(QStringLiteral("棉布")), QStringLiteral("7.0/56.0"));
    EXPECT_EQ(f.prompt.messages, QStringList{QStringLiteral("新增成功！")});

    // The purchase price changed since: the deletion values the difference
    // at the price now.
    f.exec(QStringLiteral("update x_spmcb set jhdj=9 where spmc='棉布'"));
    f.prompt.answer(true);
    f.onNextDialog([](QDialog *d) {
        auto *records = static_cast<TFormckpd *>(d);
        records->FormShow();
        EXPECT_EQ(records->qpdcx.recordCount(), 1);
        records->BitBtn3->click();
        EXPECT_EQ(records->qpdcx.recordCount(), 0);
        return 7;
    });
    f.page->BitBtn51->click();
    EXPECT_EQ(f.prompt.questions, QStringList{QStringLiteral("您确定删除此条盘点记录吗？")});
    // The 3 taken off comes back at the new price: quantity 7 + 3 = 10 and value 56 + 3 × 9 = 83.
    EXPECT_EQ(stock(QStringLiteral("棉布")), QStringLiteral("10.0/83.0"));
    EXPECT_EQ(f.scalar(QStringLiteral("select count(*) from x_ckpdb")), QStringLiteral("0"));
}

TEST_F(Stocktaking, ZeroDifferenceIsDeletedWithoutTouchingTheStockAndNoKeepsIt)
{
    StocktakingRecord r{QStringLiteral("麻布"), QStringLiteral("红棉"), QStringLiteral("公斤"), 4, 4, QString()};
    AddStocktakingRecord(r);
    // The stock is changed behind the record, and with a zero difference deleting it must not
    // change the stock.
    f.exec(QStringLiteral("update x_jxcb set sl=6, je=1 where spmc='麻布'"));
    // Answers are used in order: the first delete is refused and keeps the record, the second goes
    // ahead.
    f.prompt.answer(false);
    f.prompt.answer(true);
    f.onNextDialog([](QDialog *d) {
        auto *records = static_cast<TFormckpd *>(d);
        records->FormShow();
        records->BitBtn3->click();
        EXPECT_EQ(records->qpdcx.recordCount(), 1);
        records->BitBtn3->click();
        records->BitBtn4->click(); // 返回
        EXPECT_FALSE(records->qpdcx.active()); // closed with the dialog
        return records->result();
    });
    f.page->BitBtn51->click();
    EXPECT_EQ(stock(QStringLiteral("麻布")), QStringLiteral("6.0/1.0"));
    EXPECT_EQ(f.scalar(QStringLiteral("select count(*) from x_ckpdb")), QStringLiteral("0"));
}

TEST_F(Stocktaking, SearchesDatesAndLookups)
{
    Query q(&DemoDM->democnn);
    // Two records share one day and the third is on an earlier day; 棉布/红 appears on both days.
    for (auto [name, colour, day] :
         {std::tuple{"棉布", "红", "2024-05-01"}, {"麻布", "红棉", "2024-05-10"}, {"棉布", "红", "2024-05-10"}})
        f.addRecord(QString::fromUtf8(name), QString::fromUtf8(colour), QString::fromUtf8(day));
    struct Case {
        QString text, from, to;
        int rows;
    } cases[] = {
        {QString(), QStringLiteral("2024-05-10"), QStringLiteral("2024-05-10"), 2},
        {QString(), QString(), QString(), 3},
        {QStringLiteral("红"), QString(), QStringLiteral("2024-05-09"), 1}, // colour prefix
        {QStringLiteral("麻"), QString(), QString(), 1},
        {QStringLiteral("棉"), QString(), QString(), 2}, // not the colour 红棉
    };
    // The same query is reopened for each case, with its text and date bounds.
    for (const Case &c : cases) {
        OpenStocktakingRecords(q, c.text, c.from, c.to);
        EXPECT_EQ(q.recordCount(), c.rows) << c.text.toStdString() << " " << c.from.toStdString();
    }
    // A month of 13 throws AppError and leaves the query closed.
    EXPECT_THROW(OpenStocktakingRecords(q, QString(), QStringLiteral("2024-13-01"), QString()), AppError);
    EXPECT_FALSE(q.active());

    // The picker's own search matches anywhere; the lookup only at the start.
    Query items(&DemoDM->democnn);
    // Only two stock rows exist, so "%棉%" matching two means 麻布 is found through its colour 红棉.
    OpenStockItems(items, QStringLiteral("%棉%"));
    EXPECT_EQ(items.recordCount(), 2);
    OpenStockItems(items, QStringLiteral("棉%"));
    EXPECT_EQ(items.recordCount(), 1);
}

TEST_F(Stocktaking, LookupWithoutMatchAndSaveWithoutAnItem)
{
    // The dialog is built directly, not through the page, so no dialog script is queued.
    TFormxzpd dialog;
    dialog.FormShow();
    dialog.Edit1->setText(QStringLiteral("丝"));
    dialog.BitBtn1->click();
    dialog.Edit1->setText(QStringLiteral("丝绸"));
    dialog.Edit6->setText(QStringLiteral("3"));
    // 丝绸 was never picked, so the book quantity stays empty and its conversion fails.
    dialog.BitBtn2->click(); // no item picked: the book quantity is empty
    dialog.Edit1->clear();
    dialog.BitBtn2->click();
    ASSERT_EQ(f.prompt.messages.size(), 3);
    EXPECT_EQ(f.prompt.messages[0], QStringLiteral("没有查询到您需要的数据！"));
    EXPECT_TRUE(f.prompt.messages[1].contains(QStringLiteral("is not a valid floating point value")));
    EXPECT_EQ(f.prompt.messages[2], QStringLiteral("药品名称不能为空！"));
    EXPECT_EQ(f.scalar(QStringLiteral("select count(*) from x_ckpdb")), QStringLiteral("0"));
}

TEST(StocktakingRights, AddAndDeleteNeedTheChangeWordExportItsOwn)
{
    // These rights lack the change word and the export word.
    StockFixture f(QStringLiteral("单据录入保存|"));
    f.addRecord(QStringLiteral("棉布"), QStringLiteral("红"), QStringLiteral("2024-05-10"), 1, 2);
    f.onNextDialog([](QDialog *d) {
        auto *records = static_cast<TFormckpd *>(d);
        records->FormShow();
        records->BitBtn2->click();
        records->BitBtn3->click();
        // Add, delete and export each show a refusal, and the record stays.
        records->BitBtn7->click();
        return 7;
    });
    f.page->BitBtn51->click();
    EXPECT_EQ(f.prompt.messages, QStringList(3, QStringLiteral("您没有此权限！")));
    EXPECT_EQ(f.scalar(QStringLiteral("select count(*) from x_ckpdb")), QStringLiteral("1"));
}

} // namespace
