// Saving a document through the entry page, as an operator does it: the
// whole sales document from party lookup to the new document, the refusals
// and questions, a re-save, and a failure in the middle of the save.
#include "documents/entrypage.h"
#include "services/statuspanels.h"
#include "documents/rollweightsdialog.h"

#include "data/tglobal.h"
#include "save_seed.h"
#include "services/dbgrid.h"
#include "services/rights.h"
#include "services/split.h"
#include "support/entry_fixture.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using saveseed::run;
using saveseed::value;

namespace {

const QString kSaveRight = QStringLiteral("单据录入保存|");
const QString kOutboundQuestion = QStringLiteral("您选择的是出库单，确认要保存吗？");
const QString kZeroQuestion = QStringLiteral("已付款金额为0,确认要保存吗？");

// The entry page with the goods, parties and settings of the sales
// scenario, operator 007.
class SavePage : public ::testing::Test {
protected:
    explicit SavePage(const QString &rights = kSaveRight) : f(rights) {}

    void SetUp() override
    {
        Global->str_kc = QStringLiteral("Y");
        Global->strjydj = QStringLiteral("Y");
        // Print after save is on in the sales scenario only (it answers the
        // print dialog); the other cases save without printing.
        Global->strdyf = QStringLiteral("N");
        Global->str_skr = QStringLiteral("赵六");
        Global->str_ywy = QStringLiteral("王五");
        Global->str_gsmc = QStringLiteral("宏达纺织");
        f.folder.loginAs(QStringLiteral("007"), f.page->Memo2->toPlainText().replace('\n', '|'));
        f.addParty(QStringLiteral("张三布行"), QStringLiteral("客户"), QStringLiteral("13800000001"),
                   QStringLiteral("杭州市"), QStringLiteral("王五"), QStringLiteral("zsbh"));
        f.addParty(QStringLiteral("张氏供应"), QStringLiteral("供应商"), QString(), QString(), QString(),
                   QStringLiteral("zsgy"));
        f.addGoods(QStringLiteral("纯棉布"), QStringLiteral("红"), QStringLiteral("公斤"), 20, 12, 0.5, 100,
                   QStringLiteral("cmb"));
        f.addGoods(QStringLiteral("涤纶布"), QStringLiteral("蓝"), QStringLiteral("公斤"), 0, 8, 0, 50,
                   QStringLiteral("dlb"));
        run(QStringLiteral("update x_jxcb set je=1200 where spmc='纯棉布'"));
        run(QStringLiteral("update x_jxcb set je=400 where spmc='涤纶布'"));
        run(QStringLiteral("insert into x_khdjb (khmc, spmc, xhgg, xsdj, bz) "
                           "values ('张三布行', '纯棉布', '红', 19, '销售单')"));
        saveseed::addOtherSavedDocument(QStringLiteral("XS240510000001"));
        // The start-up, now that the data is there.
        f.page->StartUp();
    }

    EntryPage &page() { return *f.page; }

    void enter(QWidget *box) { QTest::keyClick(box, Qt::Key_Return); }

    // The goods lookup with the text, and OK on the picker's first row.
    void pickGoods(const QString &text)
    {
        page().Edit7->setText(text);
        f.onNextDialog([](QDialog *) { return 6; });
        enter(page().Edit7);
    }

    // The detail-weight dialog, filled and saved.
    void typeDetailWeights(const QList<double> &weights)
    {
        f.onNextDialog([weights](QDialog *d) {
            auto *dialog = qobject_cast<TFormxzmxzl *>(d);
            EXPECT_NE(dialog, nullptr);
            QAbstractItemModel *model = dialog->DBGrid1->model();
            for (int i = 0; i < weights.size(); ++i)
                model->setData(model->index(i, 1), weights[i], Qt::EditRole);
            dialog->BitBtn1->click();
            return dialog->result();
        });
        page().BitBtn92->click();
    }

    // A line typed straight into the boxes and added.
    void addLine(const QString &goods, const QString &colour, const QString &weight, const QString &price)
    {
        page().Edit7->setText(goods);
        page().Edit6->setText(colour);
        page().Edit9->setText(weight);
        page().Edit8->setText(price);
        page().BitBtn5->click();
    }

    void takeParty()
    {
        page().Edit3->setText(QStringLiteral("zs"));
        enter(page().Edit3);
    }

    int count(const QString &table, const QString &where = QString()) { return f.count(table, where); }

    EntryFixture f;
};

class SavePageWithChangeRight : public SavePage {
protected:
    SavePageWithChangeRight() : SavePage(QStringLiteral("单据录入保存|修改删除|")) {}
};

} // namespace

TEST_F(SavePage, SalesDocumentFromStartToNewDocument)
{
    EXPECT_EQ(page().Edit2->text(), QStringLiteral("XS240510000002"));
    EXPECT_EQ(page().ComboBox2->currentText(), QStringLiteral("赵六"));

    takeParty();
    EXPECT_TRUE(f.dialogTitles.isEmpty());
    EXPECT_EQ(page().Edit3->text(), QStringLiteral("张三布行"));
    EXPECT_EQ(page().Edit4->text(), QStringLiteral("13800000001"));
    page().Edit52->setText(QStringLiteral("500"));
    page().Edit78->setText(QStringLiteral("送货上门"));

    pickGoods(QStringLiteral("cmb"));
    EXPECT_EQ(page().Edit8->text(), QStringLiteral("19"));
    typeDetailWeights({25.5, 24.5, 30});
    EXPECT_EQ(page().ets->text(), QStringLiteral("3"));
    EXPECT_EQ(page().Edit9->text(), QStringLiteral("80"));
    EXPECT_EQ(page().Edit10->text(), QStringLiteral("1520"));
    page().BitBtn5->click();

    pickGoods(QStringLiteral("dlb"));
    page().Edit8->setText(QStringLiteral("15"));
    page().ets->setText(QStringLiteral("2"));
    page().Edit9->setText(QStringLiteral("40"));
    EXPECT_EQ(page().Edit10->text(), QStringLiteral("600"));
    page().BitBtn5->click();
    ASSERT_EQ(count(QStringLiteral("x_djmxlsb")), 2);
    const QString workIds = f.scalar(QStringLiteral("select group_concat(iid) from x_djmxlsb"));
    EXPECT_TRUE(f.prompt.messages.isEmpty()) << f.prompt.last().toStdString();

    // Print after save: the templates are in the program folder and the
    // operator cancels the print dialog.
    Global->strdyf = QStringLiteral("Y");
    CopyReportTemplates(f.folder.dir());
    bool printDialogShown = false;
    f.onNextDialog([&](QDialog *d) {
        printDialogShown = d->inherits("QPrintDialog");
        return 0;
    });
    f.prompt.answer(true);
    page().BitBtn2->click();
    EXPECT_TRUE(printDialogShown);
    EXPECT_EQ(f.prompt.questions, QStringList{kOutboundQuestion});
    EXPECT_TRUE(f.prompt.messages.isEmpty()) << f.prompt.last().toStdString();
    EXPECT_EQ(f.scalar(QStringLiteral("select count(*) from tb_mxb")), QStringLiteral("2"));

    // The header with its balance.
    const QVariantMap doc{{"d", QStringLiteral("XS240510000002")}};
    auto header = [&doc](const char *field) {
        return value(QStringLiteral("select * from x_djhzb where djh= :d"), QString::fromLatin1(field), doc);
    };
    EXPECT_DOUBLE_EQ(header("zsl").toDouble(), 120);
    EXPECT_DOUBLE_EQ(header("zje").toDouble(), 2120);
    EXPECT_EQ(header("zjedx").toString(), QStringLiteral("贰仟壹佰贰拾元整"));
    EXPECT_DOUBLE_EQ(header("yfkje").toDouble(), 500);
    EXPECT_DOUBLE_EQ(header("wfkje").toDouble(), 1620);
    EXPECT_EQ(header("sfrq").toString(), QStringLiteral("2024-05-10 金额:500;"));
    EXPECT_EQ(header("sfth").toString(), QStringLiteral("否"));
    EXPECT_DOUBLE_EQ(header("zps").toDouble(), 0);
    EXPECT_EQ(header("jsr").toString(), QStringLiteral("赵六"));
    EXPECT_EQ(header("ywy").toString(), QStringLiteral("王五"));
    EXPECT_EQ(header("zbz").toString(), QStringLiteral("送货上门"));

    // The deposit.
    EXPECT_EQ(count(QStringLiteral("x_hkb")), 1);
    const QVariantMap hk{{"z", QStringLiteral("HK24051000100001")}};
    auto deposit = [&hk](const char *field) {
        return value(QStringLiteral("select * from x_hkb where zddh= :z"), QString::fromLatin1(field), hk);
    };
    EXPECT_EQ(deposit("qkdh").toString(), QStringLiteral("XS240510000002"));
    EXPECT_EQ(deposit("zy").toString(), QStringLiteral("定金"));
    EXPECT_DOUBLE_EQ(deposit("hkje").toDouble(), 500);
    EXPECT_EQ(deposit("bz").toString(), QStringLiteral("应收款"));
    EXPECT_EQ(deposit("czy").toString(), QStringLiteral("007"));
    EXPECT_EQ(deposit("firstxh").toInt(), 1);

    // Stock, prices, remembered prices.
    EXPECT_DOUBLE_EQ(saveseed::stockSl(QStringLiteral("纯棉布"), QStringLiteral("红")), 20);
    EXPECT_DOUBLE_EQ(saveseed::stockJe(QStringLiteral("纯棉布"), QStringLiteral("红")), 240);
    EXPECT_DOUBLE_EQ(saveseed::stockSl(QStringLiteral("涤纶布"), QStringLiteral("蓝")), 10);
    EXPECT_DOUBLE_EQ(saveseed::stockJe(QStringLiteral("涤纶布"), QStringLiteral("蓝")), 80);
    EXPECT_EQ(f.scalar(QStringLiteral("select dj from x_spmcb where spmc='涤纶布'")), QStringLiteral("15"));
    EXPECT_EQ(f.scalar(QStringLiteral("select group_concat(khmc || '/' || spmc || '/' || xhgg || '/' || xsdj, ',') "
                                      "from (select * from x_khdjb order by spmc)")),
              QStringLiteral("张三布行/涤纶布/蓝/15.0,张三布行/纯棉布/红/19.0"));

    // The saved lines keep their ids; the page shows a new document.
    EXPECT_EQ(f.scalar(QStringLiteral("select group_concat(iid) from x_djmxb where djh='XS240510000002'")), workIds);
    EXPECT_EQ(count(QStringLiteral("x_djmxlsb")), 0);
    EXPECT_EQ(page().Edit2->text(), QStringLiteral("XS240510000003"));
    EXPECT_EQ(page().Edit3->text(), QString());
    EXPECT_EQ(page().Edit52->text(), QString());
    EXPECT_EQ(page().Edit78->text(), QStringLiteral("送货上门"));
    EXPECT_EQ(Global->str_skr, QStringLiteral("赵六"));
}

TEST_F(SavePage, RefusalsAndNoWriteNothing)
{
    // No lines: nothing, silently.
    f.prompt.reset();
    const std::string empty = saveseed::snapshot();
    page().BitBtn2->click();
    EXPECT_TRUE(f.prompt.messages.isEmpty());
    EXPECT_TRUE(f.prompt.questions.isEmpty());
    EXPECT_EQ(saveseed::snapshot(), empty);

    takeParty();
    addLine(QStringLiteral("纯棉布"), QStringLiteral("红"), QStringLiteral("10"), QStringLiteral("20"));
    ASSERT_EQ(count(QStringLiteral("x_djmxlsb")), 1);
    const std::string before = saveseed::snapshot();

    struct Case {
        const char *name;
        QLineEdit *box; // emptied for the case, then restored
        QString message;
        QList<bool> answers;
    };
    const std::vector<Case> cases = {
        {"empty date", page().Edit1, QStringLiteral("日期不能为空！"), {}},
        {"empty number", page().Edit2, QStringLiteral("单据号不能为空！"), {}},
        {"empty party", page().Edit3, QStringLiteral("客户名称不能为空！"), {}},
        {"No to the zero question", nullptr, QString(), {false}},
        {"No to the kind question", nullptr, QString(), {true, false}},
    };
    for (const Case &c : cases) {
        f.prompt.reset();
        const QString kept = c.box ? c.box->text() : QString();
        if (c.box)
            c.box->clear();
        page().Edit52->clear();
        for (bool yes : c.answers)
            f.prompt.answer(yes);
        page().BitBtn2->click();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(f.prompt.messages.isEmpty()) << c.name;
            EXPECT_EQ(f.prompt.questions.size(), c.answers.size()) << c.name;
        } else {
            EXPECT_EQ(f.prompt.messages, QStringList{c.message}) << c.name;
        }
        // Only the paid-now box was set to "0".
        EXPECT_EQ(page().Edit52->text(), QStringLiteral("0")) << c.name;
        EXPECT_EQ(saveseed::snapshot(), before) << c.name;
        if (c.box)
            c.box->setText(kept);
    }

    // Without the right to save.
    f.prompt.reset();
    f.folder.loginAs(QStringLiteral("007"), QStringLiteral("修改删除|"));
    page().Edit52->clear();
    page().BitBtn2->click();
    EXPECT_EQ(f.prompt.messages, QStringList{QStringLiteral("您没有此权限！")});
    EXPECT_EQ(page().Edit52->text(), QString());
    EXPECT_EQ(saveseed::snapshot(), before);
}

TEST_F(SavePage, PaidNowZeroAsksTwiceAndWritesNoSettlement)
{
    takeParty();
    addLine(QStringLiteral("纯棉布"), QStringLiteral("红"), QStringLiteral("10"), QStringLiteral("20"));
    f.prompt.answer(true);
    f.prompt.answer(true);
    page().BitBtn2->click();
    EXPECT_EQ(f.prompt.questions, (QStringList{kZeroQuestion, kOutboundQuestion}));
    EXPECT_EQ(count(QStringLiteral("x_hkb")), 0);
    EXPECT_EQ(f.scalar(QStringLiteral("select wfkje from x_djhzb where djh='XS240510000002'")), QStringLiteral("200"));
    EXPECT_EQ(page().Edit2->text(), QStringLiteral("XS240510000003"));
}

TEST_F(SavePage, PrintAfterSaveWithoutItsTemplateStillStartsANewDocument)
{
    // Print after save on, but no report folder in the program folder.
    Global->strdyf = QStringLiteral("Y");
    takeParty();
    page().Edit52->setText(QStringLiteral("100"));
    addLine(QStringLiteral("纯棉布"), QStringLiteral("红"), QStringLiteral("10"), QStringLiteral("20"));
    f.prompt.answer(true);
    page().BitBtn2->click();
    // A print error that says the document was saved.
    EXPECT_EQ(f.prompt.messages, f.prompt.errors);
    EXPECT_EQ(f.prompt.errors,
              QStringList{QStringLiteral("单据XS240510000002已经保存，但打印没有完成：\n报表模板没有找到！")});
    EXPECT_TRUE(f.dialogTitles.isEmpty()); // no print dialog
    EXPECT_EQ(count(QStringLiteral("x_djhzb"), QStringLiteral("djh='XS240510000002'")), 1);
    EXPECT_EQ(count(QStringLiteral("x_djmxlsb")), 0);
    EXPECT_EQ(page().Edit2->text(), QStringLiteral("XS240510000003"));
    EXPECT_EQ(page().Edit52->text(), QString());
}

TEST_F(SavePage, ResaveOfASavedNumberNeedsTheChangeRight)
{
    takeParty();
    addLine(QStringLiteral("纯棉布"), QStringLiteral("红"), QStringLiteral("10"), QStringLiteral("20"));
    // The number on the page is saved already (as after a reload).
    page().Edit2->setText(QStringLiteral("XS240510000001"));
    const std::string before = saveseed::snapshot();
    page().Edit52->setText(QStringLiteral("5"));
    page().BitBtn2->click();
    EXPECT_EQ(f.prompt.messages, QStringList{QStringLiteral("您没有此权限！")});
    EXPECT_TRUE(f.prompt.questions.isEmpty());
    EXPECT_EQ(saveseed::snapshot(), before);
}

TEST_F(SavePageWithChangeRight, ResaveKeepsStockAndCountsReceipts)
{
    takeParty();
    page().Edit52->setText(QStringLiteral("100"));
    addLine(QStringLiteral("纯棉布"), QStringLiteral("红"), QStringLiteral("10"), QStringLiteral("20"));
    const QString number = page().Edit2->text();
    const QString total = page().sb1->panelText(3), weight = page().sb1->panelText(1);
    f.prompt.answer(true);
    page().BitBtn2->click();
    ASSERT_EQ(count(QStringLiteral("x_djhzb"), QStringLiteral("djh='%1'").arg(number)), 1);
    const QString stockSql = QStringLiteral("select sl || '/' || je from x_jxcb where spmc='纯棉布'");
    const QString stock = f.scalar(stockSql);
    EXPECT_EQ(stock, QStringLiteral("90.0/1080.0"));

    // A receipt recorded directly, then the document reloaded as saved.
    run(QStringLiteral("insert into x_hkb (zddh, sddh, qkdh, zy, hkje, djrq, czy, lxdh, khmc, bz) values "
                       "('HK24051000100002', '', :d, '货款', 50, '2024-05-10', '007', '', '张三布行', '应收款')"),
        {{"d", number}});
    run(QStringLiteral("insert into x_djmxlsb select * from x_djmxb where djh= :d"), {{"d", number}});
    page().reopenLinesAtLast();
    page().Edit2->setText(number);
    takeParty();
    page().Edit52->setText(QStringLiteral("100"));
    page().sb1->setPanelText(1, weight);
    page().sb1->setPanelText(3, total);

    f.prompt.reset();
    f.prompt.answer(true);
    page().BitBtn2->click();
    EXPECT_TRUE(f.prompt.messages.isEmpty()) << f.prompt.last().toStdString();
    EXPECT_EQ(f.scalar(stockSql), stock);
    EXPECT_EQ(count(QStringLiteral("x_hkb")), 2);
    EXPECT_EQ(
        f.scalar(QStringLiteral("select yfkje || '/' || wfkje || '/' || sfrq from x_djhzb where djh='%1'").arg(number)),
        QStringLiteral("150.0/50.0/2024-05-10 金额:100;2024-05-10 金额:50;"));
}

TEST_F(SavePageWithChangeRight, InboundWithNewGoods)
{
    page().rrb8->setChecked(true);
    ASSERT_TRUE(page().Edit2->text().startsWith(QLatin1String("RK")));
    page().Edit3->setText(QStringLiteral("zs"));
    enter(page().Edit3);
    EXPECT_EQ(page().Edit3->text(), QStringLiteral("张氏供应"));
    addLine(QStringLiteral("亚麻布"), QStringLiteral("米白"), QStringLiteral("30"), QStringLiteral("9.5"));
    f.prompt.answer(true);
    f.prompt.answer(true);
    page().BitBtn2->click();
    EXPECT_EQ(f.prompt.questions.last(), QStringLiteral("您选择的是入库单，确认要保存吗？"));
    EXPECT_EQ(f.scalar(QStringLiteral("select dj || '/' || jhdj from x_spmcb where spmc='亚麻布'")),
              QStringLiteral("0.0/9.5"));
    EXPECT_EQ(f.scalar(QStringLiteral("select count(*) || '/' || sl || '/' || je from x_jxcb where spmc='亚麻布'")),
              QStringLiteral("1/30.0/285.0"));
}

namespace {
QString failAtHeader(const QString &sql)
{
    return sql.contains(QLatin1String("insert into x_djhzb")) ? QStringLiteral("disk I/O error") : QString();
}
} // namespace

TEST_F(SavePage, FailureHalfwayShowsTheErrorAndWritesNothing)
{
    takeParty();
    page().Edit52->setText(QStringLiteral("50"));
    addLine(QStringLiteral("涤纶布"), QStringLiteral("蓝"), QStringLiteral("10"), QStringLiteral("15"));
    addLine(QStringLiteral("新布"), QStringLiteral("灰"), QStringLiteral("0"), QStringLiteral("15"));
    const std::string before = saveseed::snapshot();
    f.prompt.reset();
    f.prompt.answer(true);
    Connection::setFailHook(failAtHeader);
    page().BitBtn2->click();
    Connection::setFailHook(nullptr);
    EXPECT_EQ(f.prompt.errors, QStringList{QStringLiteral("disk I/O error")});
    EXPECT_EQ(saveseed::snapshot(), before);
    EXPECT_FALSE(DemoDM->democnn.inTransaction());
    // The document stays on the page and can be saved again.
    EXPECT_EQ(page().Edit2->text(), QStringLiteral("XS240510000002"));
    f.prompt.answer(true);
    page().BitBtn2->click();
    EXPECT_EQ(count(QStringLiteral("x_djhzb"), QStringLiteral("djh='XS240510000002'")), 1);
}
