// The summary list through the page: its filters and totals, the date
// checks, ticks and remarks, the sub-pages, the kind radios, the title sort
// and the export.
#include "summary_fixture.h"

#include "accounts/settlementdialog.h"
#include "services/gridfindbox.h"
#include "support/keyboard.h"
#include "support/seed.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// Five documents of March 2025 and one inbound one.
void seedMarch(SummaryFixture &f)
{
    // Each row owes zje - yfkje, so a owes 100, b owes 0 and the 2025-03-10 document owes -99.5,
    // an overpayment; the kind defaults to the outbound one.
    auto row = [&f](const char *djh, const char *khmc, const char *khzjh, const char *drq, double zje, double yfkje,
                    double zsl, const char *ywy, const char *djlx = "出库单") {
        HeaderRow h;
        h.djh = QString::fromUtf8(djh);
        h.khmc = QString::fromUtf8(khmc);
        h.khzjh = QString::fromUtf8(khzjh);
        h.drq = QString::fromUtf8(drq);
        h.zje = zje;
        h.yfkje = yfkje;
        h.wfkje = zje - yfkje;
        h.zsl = zsl;
        h.ywy = QString::fromUtf8(ywy);
        h.djlx = QString::fromUtf8(djlx);
        f.header(h);
    };
    row("XS250301000001", "张三布行", "zsbh", "2025-03-01", 100, 0, 10, "王五");
    row("XS250305000001", "李四布庄", "lsbz", "2025-03-05", 200, 200, 20, "赵六");
    row("XS250305000002", "张三布行", "zsbh", "2025-03-05", 300, 100, 30, "王五");
    // The inbound document shares 2025-03-05 with b and c, so only the kind separates it from
    // them.
    row("RK250305000001", "张氏供应", "zsgy", "2025-03-05", 400, 0, 40, "", "入库单");
    row("XS250310000001", "王记布艺", "wjby", "2025-03-10", 500.5, 600, 50, "王五");
    // Dated in February, this one falls outside any range starting in March.
    row("XS250221000001", "张三布行", "zsbh", "2025-02-21", 70, 0, 7, "王五");
}

// One query's settings for every list control, the documents expected in order, and the expected
// weight and amount panel texts.
struct FilterCase {
    const char *name;
    const char *party;
    const char *number;
    const char *from;
    const char *to;
    const char *salesperson;
    bool inbound;
    char balance; // 'a' all, 'y' settled, 'w' owing
    QStringList listed;
    const char *weight;
    const char *amount;
};

} // namespace

TEST(SummaryList, FiltersAndTotals)
{
    SummaryFixture f;
    seedMarch(f);
    const QString a = QStringLiteral("XS250301000001"), b = QStringLiteral("XS250305000001"),
                  c = QStringLiteral("XS250305000002"), d = QStringLiteral("RK250305000001"),
                  e = QStringLiteral("XS250310000001");
    // Worked totals: range only lists a, b, c and e (the February one is before the range, the
    // inbound one is the other kind), weight 10+20+30+50 = 110 and amount 100+200+300+500.5 =
    // 1100.5. The party cases show a prefix match on name or code that ignores letter case and
    // finds nothing inside the name; settled lists b (owing 0) and e (owing -99.5).
    const FilterCase cases[] = {
        {"range only", "", "", "2025-03-01", "2025-03-20", "", false, 'a', {a, b, c, e}, "110", "1100.5"},
        {"party name prefix", "张三", "", "2025-03-01", "2025-03-20", "", false, 'a', {a, c}, "40", "400"},
        {"party code prefix", "zs", "", "2025-03-01", "2025-03-20", "", false, 'a', {a, c}, "40", "400"},
        {"party code in capitals", "ZSB", "", "2025-03-01", "2025-03-20", "", false, 'a', {a, c}, "40", "400"},
        {"party inside the name", "三", "", "2025-03-01", "2025-03-20", "", false, 'a', {}, "0", "0"},
        {"number prefix", "", "XS2503050", "2025-03-01", "2025-03-20", "", false, 'a', {b, c}, "50", "500"},
        {"same day at both ends", "", "", "2025-03-05", "2025-03-05", "", false, 'a', {b, c}, "50", "500"},
        {"first day at both ends", "", "", "2025-03-01", "2025-03-01", "", false, 'a', {a}, "10", "100"},
        {"range end excludes later",
         "",
         "",
         "2025-02-01",
         "2025-03-04",
         "",
         false,
         'a',
         {QStringLiteral("XS250221000001"), a},
         "17",
         "170"},
        {"salesperson exact", "", "", "2025-03-01", "2025-03-20", "王五", false, 'a', {a, c, e}, "90", "900.5"},
        {"salesperson not a prefix", "", "", "2025-03-01", "2025-03-20", "王", false, 'a', {}, "0", "0"},
        {"inbound", "", "", "2025-03-01", "2025-03-20", "", true, 'a', {d}, "40", "400"},
        {"settled, overpaid too", "", "", "2025-03-01", "2025-03-20", "", false, 'y', {b, e}, "70", "700.5"},
        {"owing", "", "", "2025-03-01", "2025-03-20", "", false, 'w', {a, c}, "40", "400"},
        {"combined", "张", "XS", "2025-03-05", "2025-03-05", "王五", false, 'w', {c}, "30", "300"},
        {"combined, nothing", "张", "XS", "2025-03-05", "2025-03-05", "赵六", false, 'w', {}, "0", "0"},
    };
    // Every control is set in each case, so nothing carries over from the case before.
    for (const FilterCase &k : cases) {
        SCOPED_TRACE(k.name);
        f.page->listPane->Edit17->setText(QString::fromUtf8(k.party));
        f.page->listPane->Edit16->setText(QString::fromUtf8(k.number));
        f.page->listPane->Edit19->setText(QString::fromUtf8(k.from));
        f.page->listPane->Edit20->setText(QString::fromUtf8(k.to));
        f.page->listPane->ComboBox9->setEditText(QString::fromUtf8(k.salesperson));
        (k.inbound ? f.page->listPane->rrb1 : f.page->listPane->rrb2)->setChecked(true);
        (k.balance == 'y'   ? f.page->listPane->rrbyf
         : k.balance == 'w' ? f.page->listPane->rrbwf
                            : f.page->listPane->rrball)
            ->setChecked(true);
        f.page->listPane->BitBtn20->click();
        EXPECT_EQ(f.listed(), k.listed);
        EXPECT_EQ(f.panel(1), QString::fromUtf8(k.weight));
        EXPECT_EQ(f.panel(3), QString::fromUtf8(k.amount));
        EXPECT_EQ(f.panel(5), QStringLiteral("0"));
    }
    // No case, including those that list nothing, may raise a message.
    EXPECT_TRUE(f.prompt.messages.isEmpty()) << f.prompt.last().toStdString();
}

TEST(SummaryList, StartUpRangeAndTheSalespersonList)
{
    SummaryFixture f;
    // A fresh page holds this date range with the outbound and all-balances radios, and its list
    // stays closed until a query.
    EXPECT_EQ(f.page->listPane->Edit19->text(), QStringLiteral("2025-02-18"));
    EXPECT_EQ(f.page->listPane->Edit20->text(), QStringLiteral("2025-03-20"));
    EXPECT_TRUE(f.page->listPane->rrb2->isChecked());
    EXPECT_TRUE(f.page->listPane->rrball->isChecked());
    EXPECT_FALSE(f.page->listPane->qdjhz.active());
    // Entering the page lists every staff name and shows no text.
    f.folder.addStaff(QStringLiteral("002"), QStringLiteral("王五"), QStringLiteral("x"), QStringLiteral("所有|"));
    f.page->listPane->ComboBox9->setEditText(QStringLiteral("赵六"));
    f.page->PageEntered();
    EXPECT_EQ(f.page->listPane->ComboBox9->currentText(), QString());
    EXPECT_EQ(f.page->listPane->ComboBox9->count(), 2);
    EXPECT_EQ(f.page->listPane->ComboBox9->itemText(1), QStringLiteral("王五"));
}

TEST(SummaryList, DateChecksWriteNothing)
{
    SummaryFixture f;
    seedMarch(f);
    f.page->listPane->BitBtn20->click();
    // Ticks are set on all six documents; a query that ran would clear those in range, so the
    // count of six at the end shows the bad date stopped it.
    f.exec(QStringLiteral("update x_djhzb set sfxz=1"));
    const QStringList before = f.listed();
    ASSERT_FALSE(before.isEmpty());
    // Each date box is emptied in turn: the message is the only effect and the list keeps its
    // rows, then the box gets its text back.
    for (QLineEdit *box : {f.page->listPane->Edit19, f.page->listPane->Edit20}) {
        const QString kept = box->text();
        box->clear();
        f.prompt.reset();
        f.page->listPane->BitBtn20->click();
        EXPECT_EQ(f.prompt.messages, QStringList{QStringLiteral("日期不能为空！")});
        EXPECT_EQ(f.listed(), before);
        box->setText(kept);
    }
    f.prompt.reset();
    // February has no 30th, so the check reports an error naming the text instead of listing.
    f.page->listPane->Edit19->setText(QStringLiteral("2025-02-30"));
    f.page->listPane->BitBtn20->click();
    ASSERT_EQ(f.prompt.errors.size(), 1);
    EXPECT_TRUE(f.prompt.errors[0].contains(QStringLiteral("'2025-02-30' is not a valid date")));
    EXPECT_EQ(f.count(QStringLiteral("x_djhzb"), QStringLiteral("sfxz=1")), 6);
}

TEST(SummaryList, TicksRemarksAndTheirReset)
{
    SummaryFixture f;
    seedMarch(f);
    f.page->listPane->Edit19->setText(QStringLiteral("2025-03-01"));
    f.page->listPane->BitBtn20->click();
    // From 2025-03-01 the list holds a, b, c and e.
    ASSERT_EQ(f.listed().size(), 4);
    // A document outside the range keeps its tick through every query.
    f.exec(QStringLiteral("update x_djhzb set sfxz=1 where djh='XS250221000001'"));

    // N1 ticks the four listed rows on top of the February one, giving five, and leaves the list
    // on its first row; N3 clears only the listed rows' ticks.
    f.page->listPane->N1->trigger();
    EXPECT_EQ(f.count(QStringLiteral("x_djhzb"), QStringLiteral("sfxz=1")), 5);
    EXPECT_EQ(f.page->listPane->qdjhz.recNo(), 0);
    f.page->listPane->N3->trigger();
    EXPECT_EQ(f.count(QStringLiteral("x_djhzb"), QStringLiteral("sfxz=1")), 1);

    // A tick and a remark typed in the grid are stored by the row's iid.
    f.tick(2);
    auto *model = f.page->listPane->dbgrid3->model();
    model->setData(model->index(1, f.columnOf(QStringLiteral("zbz"))), QStringLiteral("月底结"), Qt::EditRole);
    // The XS2503 prefix leaves out the February document, whose tick is still set.
    EXPECT_EQ(f.scalar(QStringLiteral("select djh from x_djhzb where sfxz=1 and djh like 'XS2503%'")), f.listed()[2]);
    EXPECT_EQ(f.scalar(QStringLiteral("select djh from x_djhzb where zbz='月底结'")), f.listed()[1]);

    // The next query over the same range clears the ticks, not the remark.
    f.page->listPane->BitBtn20->click();
    // Only the February tick survives, while the remark stays on its row.
    EXPECT_EQ(f.count(QStringLiteral("x_djhzb"), QStringLiteral("sfxz=1")), 1);
    EXPECT_EQ(f.count(QStringLiteral("x_djhzb"), QStringLiteral("zbz='月底结'")), 1);

    // On a closed list the menu does nothing.
    f.page->listPane->qdjhz.close();
    f.page->listPane->N1->trigger();
    EXPECT_EQ(f.count(QStringLiteral("x_djhzb"), QStringLiteral("sfxz=1")), 1);
}

TEST(SummaryList, SubPagesFollowTheRowAndTheQuery)
{
    SummaryFixture f;
    seedMarch(f);
    const QString c = QStringLiteral("XS250305000002");
    // Three settlements of c: two receipts dated 2025-03-06 and 2025-03-08 whose numbers run the
    // other way, and one payment dated earliest, so number order and date order differ.
    f.settlement(QStringLiteral("HK25030600100002"), c, 60, QStringLiteral("应收款"), QStringLiteral("2025-03-06"));
    f.settlement(QStringLiteral("HK25030600100001"), c, 40, QStringLiteral("应收款"), QStringLiteral("2025-03-08"));
    f.settlement(QStringLiteral("HK25030200100009"), c, 5, QStringLiteral("应付款"), QStringLiteral("2025-03-02"));
    seed::Line line;
    line.djh = c;
    line.spmc = QStringLiteral("纯棉布");
    line.sl = 30;
    seed::Add(line);
    // Walks qhkmxcx from its first record and collects each settlement number.
    auto settlements = [&f] {
        QStringList numbers;
        Query &q = f.page->pg3->qhkmxcx;
        for (q.first(); !q.eof(); q.next())
            numbers << q.text(QStringLiteral("zddh"));
        return numbers;
    };
    f.page->listPane->Edit16->setText(c);
    f.page->listPane->BitBtn20->click();
    ASSERT_EQ(f.listed(), QStringList{c});
    // The lines page is loaded by the query.
    EXPECT_EQ(f.page->pg3->qdjcx.recordCount(), 1);

    // A row click on the receipts page: receipts only, in number order.
    f.page->pg3->setCurrentWidget(f.page->pg3->TabSheet10);
    // A click on row 0 of the receipts tab loads c's two receipts by number and records the row's
    // iid in the session.
    f.clickRow(0);
    EXPECT_EQ(settlements(), (QStringList{QStringLiteral("HK25030600100001"), QStringLiteral("HK25030600100002")}));
    EXPECT_EQ(f.folder.session().lastRowId, f.page->listPane->qdjhz.integer(QStringLiteral("iid")));
    // A query there: every settlement, in date order.
    f.page->listPane->BitBtn20->click();
    // Dates 03-02, 03-06 and 03-08 put the payment first, then the receipts in the opposite order
    // to their numbers.
    EXPECT_EQ(settlements(), (QStringList{QStringLiteral("HK25030200100009"), QStringLiteral("HK25030600100002"),
                                          QStringLiteral("HK25030600100001")}));
    // The payments page: payments only; a query leaves it as it was.
    f.page->pg3->setCurrentWidget(f.page->pg3->TabSheet12);
    EXPECT_EQ(settlements(), QStringList{QStringLiteral("HK25030200100009")});
    // Clearing the number widens the list to every outbound document in range, yet the payments
    // page still shows c's payment.
    f.page->listPane->Edit16->clear();
    f.page->listPane->BitBtn20->click();
    EXPECT_EQ(settlements(), QStringList{QStringLiteral("HK25030200100009")});
    // The list returns to the clicked row after a query.
    EXPECT_EQ(f.page->listPane->qdjhz.text(QStringLiteral("djh")), c);
}

TEST(SummaryList, KindRadiosRelabelAndRequery)
{
    SummaryFixture f;
    seedMarch(f);
    // Checking the inbound radio runs the query itself, with no button click.
    f.page->listPane->rrb1->setChecked(true);
    EXPECT_EQ(f.listed(), QStringList{QStringLiteral("RK250305000001")});
    auto *model = f.page->listPane->dbgrid3->model();
    auto title = [&](const char *field) {
        return model->headerData(f.columnOf(QString::fromLatin1(field)), Qt::Horizontal, Qt::DisplayRole).toString();
    };
    EXPECT_EQ(title("yfkje"), QStringLiteral("已付款金额"));
    EXPECT_EQ(title("wfkje"), QStringLiteral("未付款金额"));
    EXPECT_EQ(title("khmc"), QStringLiteral("供应商"));
    EXPECT_EQ(f.page->listPane->BitBtn82->text(), QStringLiteral("批量付款"));
    EXPECT_EQ(f.page->listPane->BitBtn83->text(), QStringLiteral("单个付款"));
    // The wrong kind for each settlement button.
    f.page->pg3->BitBtn52->click();
    EXPECT_EQ(f.prompt.last(), QStringLiteral("请选择出库单"));

    f.page->listPane->rrb2->setChecked(true);
    // Outbound in the start-up range gives five rows, the February one included.
    EXPECT_EQ(f.listed().size(), 5);
    EXPECT_EQ(title("yfkje"), QStringLiteral("已收款金额"));
    EXPECT_EQ(title("wfkje"), QStringLiteral("未收款金额"));
    EXPECT_EQ(title("khmc"), QStringLiteral("客户名称"));
    EXPECT_EQ(f.page->listPane->BitBtn82->text(), QStringLiteral("批量收款"));
    EXPECT_EQ(f.page->listPane->BitBtn83->text(), QStringLiteral("单个收款"));
    f.page->pg3->BitBtn58->click();
    EXPECT_EQ(f.prompt.last(), QStringLiteral("请选择入库单"));
    EXPECT_TRUE(f.dialogTitles.isEmpty());

    // A kind radio stopped by the date check leaves the list closed.
    f.page->listPane->Edit19->clear();
    f.page->listPane->rrb1->setChecked(true);
    // qdjhz was open before this, so the failed check also closed it.
    EXPECT_FALSE(f.page->listPane->qdjhz.active());
}

TEST(SummaryList, TitleSortOrdersTheListedRows)
{
    SummaryFixture f;
    seedMarch(f);
    f.page->listPane->BitBtn20->click();
    const QString a = QStringLiteral("XS250301000001"), b = QStringLiteral("XS250305000001"),
                  c = QStringLiteral("XS250305000002"), e = QStringLiteral("XS250310000001"),
                  old = QStringLiteral("XS250221000001");
    // Balances are old 70, a 100, b 0, c 200, e -99.5: the first call on wfkje sorts them
    // ascending, the second call on the same column reverses it.
    f.page->listPane->sortByColumn(f.columnOf(QStringLiteral("wfkje")), false);
    EXPECT_EQ(f.listed(), (QStringList{e, b, old, a, c}));
    f.page->listPane->sortByColumn(f.columnOf(QStringLiteral("wfkje")), false);
    EXPECT_EQ(f.listed(), (QStringList{c, a, old, b, e}));
    // Party (Chinese order: 李 < 王 < 张), then the amount descending.
    f.page->listPane->sortByColumn(f.columnOf(QStringLiteral("khmc")), false);
    f.page->listPane->sortByColumn(f.columnOf(QStringLiteral("zje")), true);
    f.page->listPane->sortByColumn(f.columnOf(QStringLiteral("zje")), true);
    EXPECT_EQ(f.listed(), (QStringList{b, e, c, a, old}));
    EXPECT_TRUE(f.page->listPane->dbgrid3->model()
                    ->headerData(f.columnOf(QStringLiteral("zje")), Qt::Horizontal)
                    .toString()
                    .endsWith(QStringLiteral("▼")));
    // A query gives the number order again, without markers.
    f.page->listPane->BitBtn20->click();
    EXPECT_EQ(f.listed(), (QStringList{old, a, b, c, e}));
    EXPECT_EQ(
        f.page->listPane->dbgrid3->model()->headerData(f.columnOf(QStringLiteral("zje")), Qt::Horizontal).toString(),
        QStringLiteral("金额"));
}

TEST(SummaryList, ExportsWriteTheirFiles)
{
    SummaryFixture f;
    seedMarch(f);
    QTemporaryDir out;
    QStringList chosen;
    // Each request for a file gets the next name, file0.xls, file1.xls and so on, so the list
    // records how many exports asked.
    SetChooseSaveFileHook([&](const QString &, const QString &) {
        chosen << out.filePath(QStringLiteral("file%1.xls").arg(chosen.size()));
        return chosen.last();
    });
    SetOpenHook([](const QString &, bool) { return true; });
    // Closed lists export nothing.
    for (QPushButton *button : {f.page->listPane->BitBtn23, f.page->pg3->BitBtn57, f.page->pg3->BitBtn60})
        button->click();
    EXPECT_TRUE(chosen.isEmpty());
    f.page->listPane->BitBtn20->click();
    f.page->listPane->BitBtn23->click();
    EXPECT_EQ(f.prompt.last(), QStringLiteral("数据导出完毕！"));
    f.settlement(QStringLiteral("HK25030600100002"), QStringLiteral("XS250305000002"), 60, QStringLiteral("应收款"),
                 QStringLiteral("2025-03-06"));
    f.page->pg3->setCurrentWidget(f.page->pg3->TabSheet10);
    // Row 3 of old, a, b, c, e is c, whose one settlement fills the receipts page to export.
    f.clickRow(3);
    ASSERT_EQ(f.page->pg3->qhkmxcx.recordCount(), 1);
    f.page->pg3->BitBtn57->click();
    SetChooseSaveFileHook({});
    SetOpenHook({});
    // Two files, the list and the receipts, and each must hold data.
    ASSERT_EQ(chosen.size(), 2);
    for (const QString &file : chosen)
        EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
    EXPECT_TRUE(f.prompt.errors.isEmpty()) << f.prompt.errors.join('\n').toStdString();
}

TEST(SummaryList, ARemarkStillBeingTypedIsStoredBeforeTheBatch)
{
    SummaryFixture f;
    seedMarch(f);
    f.page->listPane->BitBtn20->click();
    QApplication::setActiveWindow(f.page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.page));
    DBGrid *grid = f.page->listPane->dbgrid3;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, f.columnOf(QStringLiteral("zbz"))));
    // The first printable key on the remark cell opens an editor that takes focus, and the rest of
    // the word is typed into it, so nothing is stored yet.
    QTest::keyClicks(grid, "p");
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid);
    QTest::keyClicks(editor, "aid");
    EXPECT_EQ(f.count(QStringLiteral("x_djhzb"), QStringLiteral("zbz='paid'")), 0);
    // Nothing is ticked: the batch asks nothing, and the remark is stored all the same.
    f.page->listPane->BitBtn82->click();
    // The typed remark lands on listed row 1, the row the editor was opened on.
    EXPECT_EQ(f.scalar(QStringLiteral("select djh from x_djhzb where zbz='paid'")), f.listed()[1]);
}

// The lower pane, the row the list returns to and the settlement dialog all
// take the highlighted row, however the operator moved to it.
TEST(SummaryList, SubPagesShowTheCurrentRowHoweverItMoves)
{
    SummaryFixture f;
    seedMarch(f);
    // Every document gets one line and one receipt keyed by its number, so both lower tabs have
    // rows for whichever document is highlighted.
    f.exec(QStringLiteral("insert into x_djmxb (djh, spmc, sl) select djh, '纯棉布', zsl from x_djhzb"));
    f.exec(QStringLiteral("insert into x_hkb (zddh, sddh, qkdh, zy, hkje, djrq, czy, lxdh, khmc, bz) "
                          "select 'HK' || djh, '', djh, '', 1, '2025-03-06', '001', '', '', '应收款' from x_djhzb"));
    f.page->listPane->BitBtn20->click();
    ASSERT_GE(f.listed().size(), 4);
    QApplication::setActiveWindow(f.page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.page));
    DBGrid *grid = f.page->listPane->dbgrid3;
    grid->setFocus();

    // Every line or settlement shown belongs to the highlighted document.
    auto expectShown = [&](const char *step, int row) {
        const Query &list = f.page->listPane->qdjhz;
        // Grid row, list record, each shown line or settlement and the session's row id must all
        // agree with the expected row.
        ASSERT_EQ(grid->currentIndex().row(), row) << step;
        ASSERT_EQ(list.recNo(), row) << step;
        const QString djh = list.text(QStringLiteral("djh"));
        const bool lines = f.page->pg3->currentWidget() == f.page->pg3->tabsheet9;
        const Query &shown = lines ? f.page->pg3->qdjcx : f.page->pg3->qhkmxcx;
        const QString field = lines ? QStringLiteral("djh") : QStringLiteral("qkdh");
        ASSERT_TRUE(shown.active()) << step;
        EXPECT_GE(shown.recordCount(), 1) << step;
        for (int r = 0; r < shown.recordCount(); ++r)
            EXPECT_EQ(shown.textAt(r, shown.fieldIndex(field)), djh) << step;
        EXPECT_EQ(f.folder.session().lastRowId, list.integer(QStringLiteral("iid"))) << step;
    };

    struct Move {
        const char *name;
        std::function<void()> move;
        int row;
    };
    // Expected rows: Enter in the remark of row 1 commits it and moves to row 2; Down and Up step
    // by one; Ctrl+End goes to the last row, and a new query keeps it. The last index is read
    // here, after the query above.
    const QList<Move> moves =
        {
            {"remark of row 2, Enter",
             [&] {
        grid->setCurrentIndex(grid->model()->index(1, f.columnOf(QStringLiteral("zbz"))));
        QTest::keyClicks(grid, "p");
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, grid);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor closes once the key has been handled.
        QApplication::processEvents();
             },
             2},
            {"Down", [&] { QTest::keyClick(grid, Qt::Key_Down); }, 3},
            {"Up", [&] { QTest::keyClick(grid, Qt::Key_Up); }, 2},
            {"click", [&] { f.clickRow(0); }, 0},
            {"End", [&] { QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier); }, int(f.listed().size()) - 1},
            {"query again", [&] { f.page->listPane->BitBtn20->click(); }, int(f.listed().size()) - 1},
    };
    // All six moves run on the lines tab and again on the receipts tab.
    for (QWidget *pane : {static_cast<QWidget *>(f.page->pg3->tabsheet9), f.page->pg3->TabSheet10}) {
        f.page->pg3->setCurrentWidget(pane);
        grid->setFocus();
        for (const Move &m : moves) {
            m.move();
            expectShown(m.name, m.row);
        }
    }
    // Both passes typed into the same row's remark, so only one row carries a remark starting with
    // p.
    EXPECT_EQ(f.count(QStringLiteral("x_djhzb"), QStringLiteral("zbz like 'p%'")), 1);

    // The single receipt button and the add button act on that document.
    QTest::keyClick(grid, Qt::Key_Up);
    f.page->pg3->setCurrentWidget(f.page->pg3->tabsheet9);
    f.page->listPane->BitBtn83->click();
    expectShown("single receipt", int(f.listed().size()) - 2);
    const QString current = f.page->listPane->qdjhz.text(QStringLiteral("djh"));
    QString offered;
    // The next dialog is answered at once with 0, after reading the number it offers in Edit1.
    f.onNextDialog([&](QDialog *dialog) {
        offered = static_cast<TFormxzhk *>(dialog)->Edit1->text();
        return 0;
    });
    f.page->pg3->BitBtn52->click();
    EXPECT_EQ(offered, current);
    expectShown("after the dialog", int(f.listed().size()) - 2);
}

// Totals of many weights read as the decimals the weights have.
TEST(SummaryList, WeightTotalsCarryNoBinaryNoise)
{
    // Each case inserts count rows of one weight and amount 1.1; a plain double sum of 0.1 a
    // thousand times is not exactly 100, yet the panel must read 100, and 3333 × 2.35 must read
    // 7832.55.
    struct Case {
        double weight;
        int count;
        const char *total;
        const char *amount; // count × 1.1
    };
    for (const Case &c :
         {Case{0.1, 1000, "100", "1100"}, Case{0.7, 1000, "700", "1100"}, Case{33.3, 1000, "33300", "1100"},
          Case{1234.7, 1000, "1234700", "1100"}, Case{2.35, 3333, "7832.55", "3666.3"}}) {
        SummaryFixture f;
        // A recursive CTE numbers the rows 1 to count to give distinct document numbers; the
        // weight is written with 17 significant digits so the stored double is the one in the
        // case.
        f.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                              "insert into x_djhzb (djh, khmc, drq, zsl, zje, yfkje, wfkje, djlx) "
                              "select printf('XS250320%06d', i), '张三布行', '2025-03-20', %2, 1.1, 0, 1.1, '出库单' "
                              "from n")
                   .arg(c.count)
                   .arg(c.weight, 0, 'g', 17));
        // Rows dated 2025-03-20 fall on the start-up range's last day.
        f.page->listPane->BitBtn20->click();
        EXPECT_EQ(f.panel(1), QString::fromLatin1(c.total)) << c.weight;
        EXPECT_EQ(f.panel(3), QString::fromLatin1(c.amount)) << c.weight;
    }
}

// The party column is titled "名称" until a kind radio names its side.
TEST(SummaryList, PartyColumnIsTitledByTheKindOnceOneIsChosen)
{
    SummaryFixture f;
    seedMarch(f);
    auto title = [&] {
        return f.page->listPane->dbgrid3->model()
            ->headerData(f.columnOf(QStringLiteral("khmc")), Qt::Horizontal, Qt::DisplayRole)
            .toString();
    };
    EXPECT_EQ(title(), QStringLiteral("名称"));
    Keys::Click(f.page->listPane->BitBtn20);
    EXPECT_EQ(title(), QStringLiteral("名称"));
    Keys::Click(f.page->listPane->rrb1);
    EXPECT_EQ(title(), QStringLiteral("供应商"));
    Keys::Click(f.page->listPane->rrb2);
    EXPECT_EQ(title(), QStringLiteral("客户名称"));
}

// Ctrl+F on the list opens its find box; Enter there (and F3 on the list)
// goes to the next listed row holding the text in a shown column, on from
// the first row after the last.
TEST(SummaryList, FindBoxGoesToTheNextRowHoldingTheText)
{
    SummaryFixture f;
    seedMarch(f);
    Keys::Click(f.page->listPane->BitBtn20);
    // Number order puts the February document first; clicking row 0 makes it current, and its
    // party name is the one searched first.
    ASSERT_EQ(f.listed(), QStringList({QStringLiteral("XS250221000001"), QStringLiteral("XS250301000001"),
                                       QStringLiteral("XS250305000001"), QStringLiteral("XS250305000002"),
                                       QStringLiteral("XS250310000001")}));
    DBGrid *grid = f.page->listPane->dbgrid3;
    f.clickRow(0);
    ASSERT_EQ(Keys::Focus(), grid);
    Keys::Press(Qt::Key_F, Qt::ControlModifier);
    GridFindBox *box = grid->findBox();
    ASSERT_NE(box, nullptr);
    // The wait lets the focus change arrive through the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Keys::Focus() == box->Edit1; }));

    struct Step {
        const char *typed; // the text looked for; null: the last one again
        bool f3OnTheList; // F3 on the list instead of Enter in the box
        const char *found; // the current document afterwards
        const char *message;
    };
    // Traced from row 0: the name matches a next, then c, then wraps to row 0; F3 goes on to a;
    // the amount finds e, the lower-case number finds b, and a missing text leaves b current with
    // one message.
    const Step steps[] = {
        {"张三", false, "XS250301000001", nullptr}, // the next row, not the current one
        {nullptr, false, "XS250305000002", nullptr},
        {nullptr, false, "XS250221000001", nullptr}, // on from the first row
        {nullptr, true, "XS250301000001", nullptr},
        {"500.5", false, "XS250310000001", nullptr}, // an amount as shown
        {"xs250305000001", false, "XS250305000001", nullptr}, // letter case ignored
        {"nothing", false, "XS250305000001", "没有找到“nothing”。"},
    };
    for (const Step &s : steps) {
        f.prompt.reset();
        if (s.f3OnTheList) {
            Keys::Press(Qt::Key_Escape); // the box closes and keeps its text
            ASSERT_FALSE(box->isVisible());
            // The keys are the list's again once its window is active.
            if (QApplication::activeWindow() != f.page)
                QApplication::setActiveWindow(f.page);
            ASSERT_TRUE(QTest::qWaitForWindowActive(f.page));
            grid->setFocus();
            Keys::Press(Qt::Key_F3);
            Keys::Press(Qt::Key_F, Qt::ControlModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return Keys::Focus() == box->Edit1; }));
            EXPECT_TRUE(box->Edit1->hasSelectedText()) << "the last text, selected";
        } else {
            if (s.typed) {
                const QString text = QString::fromUtf8(s.typed);
                Keys::Press(Qt::Key_A, Qt::ControlModifier);
                // Only text starting with an ASCII character is typed key by key; other text is
                // put into the edit directly.
                if (text.front().unicode() < 0x80)
                    Keys::Type(text); // replaces the selected text
                else
                    box->Edit1->setText(text);
            }
            Keys::Press(Qt::Key_Return);
        }
        EXPECT_EQ(f.page->listPane->qdjhz.text(QStringLiteral("djh")), QString::fromUtf8(s.found)) << s.typed;
        EXPECT_EQ(f.prompt.messages, s.message ? QStringList{QString::fromUtf8(s.message)} : QStringList()) << s.typed;
        // After every step the grid's current row follows the list's record.
        EXPECT_EQ(grid->currentIndex().row(), f.page->listPane->qdjhz.recNo());
    }
}
