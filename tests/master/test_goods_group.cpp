// The goods group driven as an operator would: save with its stock row, the
// price dialog, search, ticks, single and batch delete, export.
#include "master/goodsgroup.h"
#include "master/import.h"
#include "master/goodssearchdialog.h"
#include "master/pricedialog.h"
#include "services/dbgrid.h"
#include "import_support.h"
#include "support/seed.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Fixture with a bare goods group, shown and refreshed once. Tests that add goods after
// construction call refresh again to list them.
class GoodsGroupTest : public MasterDataTest {
protected:
    GoodsGroupTest()
    {
        group.show();
        group.refresh();
    }
    // Goods on file with their stock row ("正常", limits 5 and 1).
    void addGoods(const QString &spmc, const QString &xhgg, double sl = 0)
    {
        // Seeds a sale price of 10, a purchase price of 8 and code "x". The stock row gets
        // quantity and value both equal to sl, limits 5 and 1, and status "正常". Untouched rows
        // therefore read "10.0|8.0|x|50.0|正常".
        seed::Add(seed::Goods{
            .spmc = spmc, .xhgg = xhgg, .dw = QStringLiteral("米"), .pyzjh = QStringLiteral("x"), .dj = 10, .jhdj = 8});
        seed::Row(QStringLiteral("x_jxcb"), {{"spmc", spmc},
                                             {"xhgg", xhgg},
                                             {"dw", QStringLiteral("米")},
                                             {"jx", QString()},
                                             {"sl", sl},
                                             {"je", sl},
                                             {"sx", 5},
                                             {"xx", 1},
                                             {"zt", QStringLiteral("正常")}});
    }
    // Edit24Exit is called after the name, as leaving that box would. The keyboard test shows that
    // this fills Edit25 with the code, "bb" for 白布. The unit is always 米, and empty prices are
    // left empty.
    void type(const QString &spmc, const QString &xhgg, const QString &dj = QString(), const QString &jhdj = QString())
    {
        group.Edit24->setText(spmc);
        group.Edit24Exit();
        group.Edit28->setText(xhgg);
        group.Edit26->setText(QStringLiteral("米"));
        group.Edit27->setText(dj);
        group.Edit51->setText(jhdj);
    }
    QString goods(const QString &spmc, const QString &xhgg)
    {
        // ifnull shows '-' for a null stock status. A save leaves the status null, as in
        // "12.5|0.0|hb|0.0|-".
        return folder.scalar(QStringLiteral("select g.dj||'|'||g.jhdj||'|'||g.pyzjh||'|'||s.sl||'|'||ifnull(s.zt,'-') "
                                            "from x_spmcb g join x_jxcb s on s.spmc=g.spmc and s.xhgg=g.xhgg "
                                            "where g.spmc='%1' and g.xhgg='%2'")
                                 .arg(spmc, xhgg));
    }
    // Moves the query to the record, then makes the grid's current cell that record's row in
    // column 1. Column 0 holds the tick box.
    void selectIid(qint64 iid)
    {
        Query &q = group.qsp;
        ASSERT_TRUE(q.locate(iid));
        group.DBGrid6->setCurrentIndex(group.DBGrid6->model()->index(q.recNo(), 1));
    }
    void tick(int row)
    {
        QAbstractItemModel *m = group.DBGrid6->model();
        // Sets the check state through the model, as a click on the box would. The search test
        // then reads sfxz to show the tick is written at once.
        ASSERT_TRUE(m->setData(m->index(row, 0), Qt::Checked, Qt::CheckStateRole));
    }

    GoodsGroup group{folder.session()};
};

// Saving an existing name and colour replaces the row: it gets a new iid. The empty purchase box
// gives 0.0, and the stock row of 50 goes back to quantity 0 with a null status.
TEST_F(GoodsGroupTest, SaveReplacesTheKeyWithAnEmptyStockRow)
{
    addGoods(QStringLiteral("红布"), QStringLiteral("大红"), 50);
    const QString oldIid = folder.scalar(QStringLiteral("select iid from x_spmcb"));
    type(QStringLiteral("红布"), QStringLiteral("大红"), QStringLiteral("12.5"));
    // The stored code is "hb", not this typed text.
    group.Edit25->setText(QStringLiteral("typed")); // only shown, never stored
    group.BitBtn29->click();
    EXPECT_EQ(goods(QStringLiteral("红布"), QStringLiteral("大红")), QStringLiteral("12.5|0.0|hb|0.0|-"));
    EXPECT_NE(folder.scalar(QStringLiteral("select iid from x_spmcb")), oldIid);
    // Same name, other colour: separate goods with their own stock row, so two stock rows in all.
    type(QStringLiteral("红布"), QStringLiteral("深红"));
    group.BitBtn29->click();
    EXPECT_EQ(goods(QStringLiteral("红布"), QStringLiteral("深红")), QStringLiteral("0.0|0.0|hb|0.0|-"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from x_jxcb")), 2);
    // After a save, every box of the group is empty again.
    for (QLineEdit *box : {group.Edit24, group.Edit25, group.Edit28, group.Edit26, group.Edit27, group.Edit51})
        EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(group.qsp.recordCount(), 2);
    // A successful save shows no message. If one appears, the last one is printed with the
    // failure.
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.last().toStdString();
}

TEST_F(GoodsGroupTest, RefusedOrUnconvertibleSavesKeepTheGoodsAndStock)
{
    addGoods(QStringLiteral("红布"), QStringLiteral("大红"), 50);
    // Each refusal leaves the seeded goods and stock as they were. The last case has the right but
    // a price that does not convert, and its error text is expected.
    const struct {
        const char *rights, *name, *colour, *price, *message;
    } cases[] = {
        {"明细汇总及导出|", "红布", "大红", "1", "您没有此权限！"},
        {"所有|", "", "大红", "1", "商品名称不能为空！"},
        {"所有|", "红布", "", "1", "型号规格不能为空！"},
        {"基础数据管理|", "红布", "大红", "1.2.3", "'1.2.3' is not a valid floating point value"},
    };
    for (const auto &c : cases) {
        // Rights change per case. The first case grants only a right that is not enough to save.
        grantRights(QString::fromUtf8(c.rights));
        type(QString::fromUtf8(c.name), QString::fromUtf8(c.colour), QString::fromUtf8(c.price));
        group.BitBtn29->click();
        // Only the last message is checked, by containment, for the expected text.
        EXPECT_TRUE(prompt.last().contains(QString::fromUtf8(c.message))) << prompt.last().toStdString();
        EXPECT_EQ(goods(QStringLiteral("红布"), QStringLiteral("大红")), QStringLiteral("10.0|8.0|x|50.0|正常"))
            << c.message;
    }
}

TEST_F(GoodsGroupTest, PriceDialogWritesPricesOnlyAndReturnsToTheClickedRow)
{
    addGoods(QStringLiteral("红布"), QStringLiteral("大红"), 50);
    addGoods(QStringLiteral("蓝布"), QStringLiteral("天蓝"), 5);
    group.refresh();
    // Selecting iid 2 and then the cell-click handler records that row id on the session.
    selectIid(2);
    group.DBGrid6CellClick();
    EXPECT_EQ(folder.session().lastRowId, 2);
    onNextDialog<TFormxgsp>([&](TFormxgsp *d) {
        EXPECT_EQ(d->Edit1->text(), QStringLiteral("蓝布"));
        EXPECT_TRUE(d->Edit1->isReadOnly());
        // The dialog opens with the clicked row's name, read-only, and its sale price 10.
        EXPECT_EQ(d->Edit4->text(), QStringLiteral("10"));
        // A price with two points fails to convert: nothing is written, the
        // dialog stays open.
        d->Edit4->setText(QStringLiteral("1..2"));
        // With "1..2", one error is shown and the result stays 0, so the dialog is still open.
        d->BitBtn1->click();
        EXPECT_EQ(prompt.errors.size(), 1);
        EXPECT_EQ(d->result(), 0);
        d->Edit4->setText(QStringLiteral("11.25"));
        // A cleared purchase box stores 0.0.
        d->Edit5->clear();
        // The name box is read-only; the stored name stays 蓝布.
        d->Edit1->setText(QStringLiteral("改名"));
        d->BitBtn1->click();
        // The dialog's own result becomes the value of the modal run.
        return d->result();
    });
    group.BitBtn72->click();
    EXPECT_EQ(prompt.last(), QStringLiteral("修改成功！"));
    EXPECT_EQ(folder.scalar(QStringLiteral("select spmc||'|'||dj||'|'||jhdj from x_spmcb where iid=2")),
              QStringLiteral("蓝布|11.25|0.0"));
    // Unlike a save, the dialog changes only prices: stock 5 and status "正常" stay.
    EXPECT_EQ(goods(QStringLiteral("蓝布"), QStringLiteral("天蓝")), QStringLiteral("11.25|0.0|x|5.0|正常"));
    // After the list reloads, the current record is the clicked row again.
    EXPECT_EQ(group.qsp.integer(QStringLiteral("iid")), 2);
}

TEST_F(GoodsGroupTest, PriceBoxesTakeDigitsAndAPointOnly)
{
    TFormxgsp dialog;
    dialog.show();
    // Only digits and a point pass: "-1a2.5 " becomes "12.5" and "8-.x9" becomes "8.9".
    QTest::keyClicks(dialog.Edit4, QStringLiteral("-1a2.5 "));
    QTest::keyClicks(dialog.Edit5, QStringLiteral("8-.x9"));
    EXPECT_EQ(dialog.Edit4->text(), QStringLiteral("12.5"));
    EXPECT_EQ(dialog.Edit5->text(), QStringLiteral("8.9"));
}

TEST_F(GoodsGroupTest, SearchTicksAndBatchDelete)
{
    addGoods(QStringLiteral("红布"), QStringLiteral("大红"), 1);
    addGoods(QStringLiteral("红绸"), QStringLiteral("粉红"), 2);
    addGoods(QStringLiteral("蓝布"), QStringLiteral("红蓝"), 3);
    addGoods(QStringLiteral("白布"), QStringLiteral("白"), 4);
    group.refresh();
    // "全选" ticks every goods row in the table.
    group.cbxz->click();
    // All four goods rows are ticked in the table.
    EXPECT_EQ(count(QStringLiteral("select count(*) from x_spmcb where sfxz=1")), 4);
    // The search clears every tick first, then finds the name and colour anywhere.
    onNextDialog<TFormspxxcx>([](TFormspxxcx *d) {
        d->Edit1->setText(QStringLiteral("布"));
        d->Edit2->setText(QStringLiteral("红"));
        return QDialog::Accepted;
    });
    group.BitBtn125->click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from x_spmcb where sfxz=1")), 0);
    ASSERT_EQ(group.qsp.recordCount(), 2); // 红布/大红, 蓝布/红蓝
    tick(0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from x_spmcb where sfxz=1")), 1) << "the tick is written at once";
    // 白布 is ticked in the table but not in the search result.
    folder.exec(QStringLiteral("update x_spmcb set sfxz=1 where spmc='白布'")); // ticked but not listed
    prompt.answer(true);
    group.BitBtn91->click();
    EXPECT_EQ(prompt.questions.last(), QStringLiteral("您确定要删除你选择的这些记录吗？"));
    EXPECT_EQ(prompt.last(), QStringLiteral("删除成功！"));
    // Only 红布 went. The ticked 白布 outside the search result stays, and its tick is cleared too, so
    // no row is left ticked.
    EXPECT_EQ(folder.scalar(QStringLiteral("select group_concat(spmc) from (select spmc from x_spmcb order by iid)")),
              QStringLiteral("红绸,蓝布,白布"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from x_jxcb where spmc='红布'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from x_spmcb where sfxz=1")), 0);
    // Three rows listed: the whole remaining list, where the search result would have held only
    // 蓝布.
    EXPECT_EQ(group.qsp.recordCount(), 3);

    onNextDialog<TFormspxxcx>([](TFormspxxcx *d) {
        d->Edit1->setText(QStringLiteral("绿"));
        return QDialog::Accepted;
    });
    group.BitBtn125->click();
    // A search with no match shows a message. BitBtn126 then lists all three rows again.
    EXPECT_EQ(prompt.last(), QStringLiteral("没有您需要查询的数据！"));
    group.BitBtn126->click();
    EXPECT_EQ(group.qsp.recordCount(), 3);
}

TEST_F(GoodsGroupTest, DeletesNeedTheRightAndTheQuestion)
{
    addGoods(QStringLiteral("红布"), QStringLiteral("大红"), 1);
    addGoods(QStringLiteral("蓝布"), QStringLiteral("天蓝"), 2);
    group.cbxz->click();
    grantRights(QStringLiteral("单据录入保存|"));
    // Without the right, both the batch and the single delete are refused before any question,
    // giving two identical messages.
    group.BitBtn91->click();
    group.BitBtn28->click();
    EXPECT_EQ(prompt.messages, QStringList(2, QStringLiteral("您没有此权限！")));
    grantRights(QStringLiteral("基础数据管理|"));
    prompt.answer(false);
    // The ticks from "全选" are still set, but the "no" answer deletes nothing.
    group.BitBtn91->click();
    selectIid(2);
    prompt.answer(false);
    group.BitBtn28->click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from x_spmcb")), 2);
    prompt.answer(true);
    // Answered yes: iid 2 goes together with its stock row, leaving 红布 in both tables.
    group.BitBtn28->click();
    EXPECT_EQ(prompt.questions.last(), QStringLiteral("您确定要删除此条记录吗(库存也会删除掉)？"));
    EXPECT_EQ(folder.scalar(QStringLiteral("select group_concat(spmc) from x_spmcb")), QStringLiteral("红布"));
    EXPECT_EQ(folder.scalar(QStringLiteral("select group_concat(spmc) from x_jxcb")), QStringLiteral("红布"));
}

TEST_F(GoodsGroupTest, ExportWritesTheListedGoods)
{
    addGoods(QStringLiteral("红布"), QStringLiteral("大红"), 1);
    group.refresh();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("goods.xls"));
    // The hooks replace the file chooser with the temporary path and the opening of the written
    // file with a stub.
    SetChooseSaveFileHook([&](const QString &, const QString &) { return file; });
    SetOpenHook([](const QString &, bool) { return true; });
    group.BitBtn27->click();
    EXPECT_EQ(prompt.last(), QStringLiteral("数据导出完毕！"));
    const SheetRows sheet = ReadFirstSheet(file);
    // Column 0 is skipped: titles start at column 1. Prices 10 and 8 are written without decimals.
    EXPECT_EQ(sheet.rows.at(0).mid(1, 3),
              QStringList({QStringLiteral("商品名称"), QStringLiteral("颜色"), QStringLiteral("单位")}));
    EXPECT_EQ(sheet.rows.at(1).mid(1, 5),
              QStringList({QStringLiteral("红布"), QStringLiteral("大红"), QStringLiteral("米"), QStringLiteral("10"),
                           QStringLiteral("8")}));
}

} // namespace

namespace {

// A goods row typed with the keyboard alone: Enter from box to box, then
// Enter on "保存".
TEST_F(GoodsGroupTest, KeyboardAloneSavesAGoodsRow)
{
    // The window must be active for focus to move with Return.
    QApplication::setActiveWindow(&group);
    group.Edit24->setFocus();
    const std::pair<QLineEdit *, QString> boxes[] = {{group.Edit24, QStringLiteral("白布")},
                                                     {group.Edit28, QStringLiteral("本白")},
                                                     {group.Edit26, QStringLiteral("米")},
                                                     {group.Edit27, QStringLiteral("6.5")},
                                                     {group.Edit51, QStringLiteral("5")}};
    for (const auto &[box, text] : boxes) {
        // Each Return must have moved focus to the next box before its text is set.
        ASSERT_TRUE(box->hasFocus()) << text.toStdString();
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    ASSERT_TRUE(group.BitBtn29->hasFocus());
    // Leaving the name box filled the code 白布 → "bb".
    EXPECT_EQ(group.Edit25->text(), QStringLiteral("bb"));
    QTest::keyClick(group.BitBtn29, Qt::Key_Return);
    EXPECT_EQ(goods(QStringLiteral("白布"), QStringLiteral("本白")), QStringLiteral("6.5|5.0|bb|0.0|-"));
    // After the save, focus is back on the name box for the next row.
    EXPECT_TRUE(group.Edit24->hasFocus());
}

} // namespace

namespace {

// A click on a title orders the listed rows by that column (again: the
// other way), keeping the current record; a new list comes in iid order.
TEST_F(GoodsGroupTest, TitleClicksSortTheListedRows)
{
    addGoods(QStringLiteral("蓝布"), QStringLiteral("b"));
    addGoods(QStringLiteral("白布"), QStringLiteral("a"));
    addGoods(QStringLiteral("Z布"), QStringLiteral("c"));
    addGoods(QStringLiteral("红布"), QStringLiteral("d"));
    // The sale price becomes iid*3: 3 for 蓝布, 6 for 白布, 9 for Z布. 红布 is set to 2.5, so sorting by
    // value gives 2.5, 3, 6, 9.
    folder.exec(QStringLiteral("update x_spmcb set dj=iid*3 where spmc<>'红布'"));
    folder.exec(QStringLiteral("update x_spmcb set dj=2.5 where spmc='红布'"));
    group.refresh();
    // Z布 (iid 3) is made current to show that sorting keeps the current record.
    selectIid(3);
    QHeaderView *header = group.DBGrid6->horizontalHeader();
    auto clickTitle = [&](int column) {
        // Clicks 5 pixels inside the section's left edge, halfway down the header.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    // Reads the names in the query's own record order, so the sort must reorder the query, not
    // only the view.
    auto names = [this] {
        QStringList out;
        Query &q = group.qsp;
        for (int r = 0; r < q.recordCount(); ++r)
            out << q.textAt(r, q.fieldIndex(QStringLiteral("spmc")));
        return out;
    };
    clickTitle(1);
    EXPECT_EQ(names(), QStringList({QStringLiteral("Z布"), QStringLiteral("白布"), QStringLiteral("红布"),
                                    QStringLiteral("蓝布")}));
    EXPECT_EQ(group.qsp.integer(QStringLiteral("iid")), 3);
    EXPECT_EQ(group.DBGrid6->currentIndex().row(), group.qsp.recNo());
    // A second click on the same title reverses the order.
    clickTitle(1);
    EXPECT_EQ(names().first(), QStringLiteral("蓝布"));
    clickTitle(4); // sale price, by value
    EXPECT_EQ(names(), QStringList({QStringLiteral("红布"), QStringLiteral("蓝布"), QStringLiteral("白布"),
                                    QStringLiteral("Z布")}));
    // Reloading lists by iid again, with 蓝布 first, and clears the sort indicator.
    group.BitBtn126->click();
    EXPECT_EQ(names().first(), QStringLiteral("蓝布"));
    EXPECT_FALSE(header->isSortIndicatorShown());
}

} // namespace
