// The detail-query page in the logged-in main window: the page change, the
// kind radios, the detail weights of the clicked line, the export right,
// the reload into the entry page, and the reprint.
#include "services/weightlist.h"
#include "app/helppage.h"
#include "app/mainwindow.h"
#include "documents/detailquerypage.h"
#include "documents/entrypage.h"
#include "services/statuspanels.h"

#include "data/inifile.h"
#include "data/tglobal.h"
#include "documents/documentprint.h"
#include "detailquery_seed.h"
#include "print_seed.h"
#include "printing/reportengine.h"
#include "services/dbgrid.h"
#include "services/dialogs.h"
#include "services/rights.h"
#include "support/mainwindow_fixture.h"
#include "support/pdfread.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using printing_test::StagedBalance;
using savedseed::saveDocument;
using saveseed::run;
using saveseed::value;

namespace {

const QString kOut1 = QStringLiteral("XS240510000001");
const QString kOut2 = QStringLiteral("XS240510000002");
const QString kIn1 = QStringLiteral("RK240510000001");

// The slip the engine last built, printed to a PDF and read back, without
// its blanks. With FABRICDESK_GRAB_DIR set, the PDF is kept there as `name`.
QString printedSlip(ReportEngine &engine, const QString &name)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(name);
    engine.ExportPdf(pdf);
    KeepToLookAt(pdf, name);
    return PdfText(pdf, {QStringLiteral("-layout")}).remove(QRegularExpression(QStringLiteral("[\\s\u3000]")));
}

class DetailQueryPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saveseed::addGoods(QStringLiteral("纯棉布"), QStringLiteral("红"), QStringLiteral("公斤"), 20, 12, 0);
        saveseed::addStock(QStringLiteral("纯棉布"), QStringLiteral("红"), QStringLiteral("公斤"), 100, 1200);
        saveseed::addGoods(QStringLiteral("涤纶布"), QStringLiteral("蓝"), QStringLiteral("公斤"), 15, 8, 0);
        saveseed::addStock(QStringLiteral("涤纶布"), QStringLiteral("蓝"), QStringLiteral("公斤"), 50, 400);
        // Saved with a deposit of 500 (and a receipt of 100 later); saved
        // with nothing paid (and 300 paid later); an inbound document.
        out1Ids = saveDocument(kOut1, true,
                               {{QStringLiteral("纯棉布"), QStringLiteral("红"), 10, 20},
                                {QStringLiteral("涤纶布"), QStringLiteral("蓝"), 5, 15}},
                               QStringLiteral("500"));
        run(QStringLiteral("insert into x_hkb (zddh, qkdh, zy, hkje, djrq, bz, firstxh) values "
                           "('HK24051000100009', :d, '收款', 100, '2024-05-10', '应收款', 0)"),
            {{"d", kOut1}});
        run(QStringLiteral("update x_djhzb set yfkje=600, wfkje=zje-600 where djh= :d"), {{"d", kOut1}});
        saveDocument(kOut2, true, {{QStringLiteral("纯棉布"), QStringLiteral("红"), 3, 20}}, QStringLiteral("0"),
                     QStringLiteral("李四布庄"));
        run(QStringLiteral("update x_djhzb set yfkje=45, wfkje=15 where djh= :d"), {{"d", kOut2}});
        saveDocument(kIn1, false, {{QStringLiteral("涤纶布"), QStringLiteral("蓝"), 20, 8}}, QStringLiteral("0"),
                     QStringLiteral("张氏供应"));
        window = std::make_unique<LoggedInWindow>(folder);
        ASSERT_TRUE(window->started());
        (*window)->resize(1223, 692);
        (*window)->show();
    }

    TFormmain &main() { return window->window(); }
    DetailQueryPage &page() { return *main().TabSheet2; }
    EntryPage &entry() { return *main().TabSheet1; }
    Query &list() { return page().qdjcx; }

    // The operator chooses the page's tab.
    void enterPage() { main().pg1->setCurrentWidget(main().TabSheet2); }

    // Runs a print (the reprint, the preview, a save that prints), answering
    // its question with 是; returns the windows it opened (previews, print
    // dialogs), each closed at once.
    int previewsOf(const std::function<void()> &print)
    {
        int previews = 0;
        SetRunModalHook([&](QDialog *) {
            ++previews;
            return 0;
        });
        prompt.answer(true);
        print();
        SetRunModalHook({});
        return previews;
    }

    void clickRow(int row)
    {
        page().DBGrid2->setCurrentIndex(page().DBGrid2->model()->index(row, 0));
        page().DBGrid2CellClick();
    }

    ProgramFolder folder;
    ScriptedPrompt prompt;
    std::unique_ptr<LoggedInWindow> window;
    QList<qint64> out1Ids;
};

} // namespace

TEST_F(DetailQueryPageTest, StartsWithTheLastThirtyDaysAndEmptyBoxes)
{
    EXPECT_EQ(page().Edit14->text(), QStringLiteral("2024-04-10"));
    EXPECT_EQ(page().Edit15->text(), QStringLiteral("2024-05-10"));
    EXPECT_TRUE(page().Edit11->text().isEmpty());
    EXPECT_TRUE(page().rrb5->isChecked());
    EXPECT_TRUE(page().rpx1->isChecked());
    EXPECT_FALSE(page().BitBtn16->isVisibleTo(&page()));
    // A new document fills the second salesperson box (empty text).
    EXPECT_EQ(page().ComboBox10->count(), 1);
    EXPECT_TRUE(page().ComboBox10->currentText().isEmpty());
}

TEST_F(DetailQueryPageTest, PageChangeRunsTheQueryAndReturnsToTheClickedRow)
{
    page().ComboBox8->setEditText(QStringLiteral("王五"));
    enterPage();
    ASSERT_EQ(list().recordCount(), 4);
    EXPECT_EQ(list().text("djh"), kIn1);
    EXPECT_EQ(ShownWeightList(page().Memo4), QStringLiteral("20;"));
    EXPECT_EQ(page().sb2->panelText(1), QStringLiteral("38"));
    EXPECT_EQ(page().sb2->panelText(3), QStringLiteral("495"));
    // The first salesperson box is refilled and left empty.
    EXPECT_TRUE(page().ComboBox8->currentText().isEmpty());
    EXPECT_EQ(page().ComboBox8->count(), 1);

    clickRow(2);
    EXPECT_EQ(main().session().lastRowId, out1Ids[1]);
    EXPECT_EQ(ShownWeightList(page().Memo4), QStringLiteral("5;"));
    // With FABRICDESK_GRAB_DIR set, the page is kept there to be looked at.
    const QString grabDir = qEnvironmentVariable("FABRICDESK_GRAB_DIR");
    if (!grabDir.isEmpty())
        main().grab().save(QDir(grabDir).filePath(QStringLiteral("detailquery.png")));

    main().pg1->setCurrentWidget(main().TabSheet1);
    enterPage();
    EXPECT_EQ(list().integer("iid"), out1Ids[1]);
    EXPECT_EQ(page().DBGrid2->currentIndex().row(), 2);

    // A row no longer in the result: the first row, no message.
    page().Edit12->setText(QStringLiteral("李四"));
    main().pg1->setCurrentWidget(main().TabSheet1);
    enterPage();
    EXPECT_EQ(list().recNo(), 0);
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.last().toStdString();
}

TEST_F(DetailQueryPageTest, KindRadiosFilterAndRetitleThePartyColumn)
{
    enterPage();
    auto title = [this] { return page().DBGrid2->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(); };
    page().rrb4->setChecked(true);
    EXPECT_EQ(title(), QStringLiteral("供应商"));
    ASSERT_EQ(list().recordCount(), 1);
    EXPECT_EQ(list().text("djh"), kIn1);
    EXPECT_EQ(page().sb2->panelText(3), QStringLiteral("160"));
    page().rrb5->setChecked(true);
    EXPECT_EQ(title(), QStringLiteral("供应商"));
    EXPECT_EQ(list().recordCount(), 4);
    page().rrb3->setChecked(true);
    EXPECT_EQ(title(), QStringLiteral("客户名称"));
    EXPECT_EQ(list().recordCount(), 3);

    // Nothing found: no detail weights, totals 0.
    page().Edit11->setText(QStringLiteral("XX"));
    page().BitBtn14->click();
    EXPECT_EQ(list().recordCount(), 0);
    EXPECT_TRUE(ShownWeightList(page().Memo4).isEmpty());
    EXPECT_EQ(page().sb2->panelText(1), QStringLiteral("0"));
    EXPECT_EQ(page().sb2->panelText(3), QStringLiteral("0"));
}

TEST_F(DetailQueryPageTest, ReloadKeepsTheLineIdsAndShowsTheDepositOrThePaidAmount)
{
    enterPage();
    // XS240510000001 (row 2): saved with a deposit of 500, later receipts.
    clickRow(2);
    page().BitBtn15->click();
    EXPECT_EQ(main().pg1->currentWidget(), main().TabSheet1);
    EXPECT_EQ(entry().Edit2->text(), kOut1);
    EXPECT_TRUE(entry().rrb7->isChecked());
    EXPECT_EQ(entry().Edit3->text(), QStringLiteral("张三布行"));
    EXPECT_EQ(entry().Edit1->text(), QStringLiteral("2024-05-10"));
    EXPECT_EQ(entry().ComboBox4->currentText(), QStringLiteral("王五"));
    EXPECT_EQ(entry().Edit52->text(), QStringLiteral("500"));
    EXPECT_TRUE(entry().Edit37->text().isEmpty());
    EXPECT_EQ(entry().sb1->panelText(1), QStringLiteral("15"));
    EXPECT_EQ(entry().sb1->panelText(3), QStringLiteral("275"));
    Query &work = entry().qsplsb;
    ASSERT_EQ(work.recordCount(), 2);
    EXPECT_EQ(work.integer("iid"), out1Ids[0]);
    work.next();
    EXPECT_EQ(work.integer("iid"), out1Ids[1]);

    // XS240510000002: saved with nothing paid, 45 paid since.
    main().pg1->setCurrentWidget(main().TabSheet2);
    clickRow(3);
    page().BitBtn15->click();
    EXPECT_EQ(entry().Edit2->text(), kOut2);
    EXPECT_EQ(entry().Edit52->text(), QStringLiteral("45"));

    // The inbound document selects the inbound radio and its caption.
    main().pg1->setCurrentWidget(main().TabSheet2);
    clickRow(0);
    page().BitBtn15->click();
    EXPECT_EQ(entry().Edit2->text(), kIn1);
    EXPECT_TRUE(entry().rrb8->isChecked());
    EXPECT_EQ(entry().Label3->text(), QStringLiteral("供应商"));
    EXPECT_EQ(entry().qsplsb.recordCount(), 1);
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.last().toStdString();
}

TEST_F(DetailQueryPageTest, ReprintWritesPageKeysAndStagingRowsFromTheBooks)
{
    CopyReportTemplates(folder.dir());
    // A document of 15 lines at 10 lines a page.
    QList<savedseed::DocLine> lines;
    for (int i = 0; i < 15; ++i)
        lines.push_back({QStringLiteral("纯棉布"), QStringLiteral("红"), 1, 20});
    const QString big = QStringLiteral("XS240510000009");
    saveDocument(big, true, lines, QStringLiteral("0"), QStringLiteral("王二布行"));
    Global->str_gsmc = QStringLiteral("宏达纺织");
    page().Edit11->setText(big);
    enterPage();
    ASSERT_EQ(list().recordCount(), 15);

    const int previews = previewsOf([this] { page().BitBtn16Click(); });
    EXPECT_EQ(prompt.questions, QStringList{QStringLiteral("您确定要重打印打单号为：XS240510000009单据吗？")});
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(page().reportEngine().TemplatePath(), folder.dir() + QStringLiteral("report/sdg.rmf"));

    auto count = [](const QString &sql) { return value(sql, QStringLiteral("n")).toInt(); };
    EXPECT_EQ(count(QStringLiteral("select count(*) as n from x_djmxb where zdjh='XS240510000009_1'")), 10);
    EXPECT_EQ(count(QStringLiteral("select count(*) as n from x_djmxb where zdjh='XS240510000009_2'")), 5);
    EXPECT_EQ(count(QStringLiteral("select count(*) as n from tb_mxb")), 15);
    EXPECT_EQ(count(QStringLiteral("select count(*) as n from tb_khb")), 2);
    // Header rows: the document's figures, with its balance from the books.
    Query khb(&DemoDM->democnn);
    khb.add(QStringLiteral("select * from tb_khb order by zdjh"));
    khb.open();
    EXPECT_EQ(khb.text("zdjh"), QStringLiteral("XS240510000009_1"));
    EXPECT_EQ(khb.text("gsmc"), QStringLiteral("宏达纺织销售单"));
    EXPECT_EQ(khb.text("zje"), QStringLiteral("300.00"));
    EXPECT_EQ(khb.text("zjedx"), QStringLiteral("叁佰元整"));
    EXPECT_EQ(khb.text("zsl"), QStringLiteral("15"));
    EXPECT_EQ(khb.text("ywy"), QStringLiteral("王五"));
    EXPECT_EQ(khb.text("khmc"), QStringLiteral("王二布行"));
    for (const auto &[column, shown] : {std::pair{"ylk", "0元"},
                                        {"qcje", "0.00"},
                                        {"bcje", "300"},
                                        {"ljje", "300.00"},
                                        {"ljhkje", "0"},
                                        {"zps", "0"}})
        EXPECT_EQ(khb.text(QLatin1String(column)), QString::fromUtf8(shown)) << column;
    // Line rows: as the entry page stages them.
    Query mxb(&DemoDM->democnn);
    mxb.add(QStringLiteral("select * from tb_mxb"));
    mxb.open();
    EXPECT_EQ(mxb.text("je"), QStringLiteral("20"));
    EXPECT_EQ(mxb.text("jedx"), QStringLiteral("贰拾元整"));
    EXPECT_EQ(mxb.text("drq"), QStringLiteral("2024-05-10"));
    EXPECT_EQ(mxb.text("khzjh"), QString());
    EXPECT_EQ(mxb.text("ts"), QStringLiteral("0"));
    EXPECT_EQ(mxb.text("zd1"), QString());

    // No to the question: nothing changes.
    const std::string before = saveseed::snapshot();
    prompt.answer(false);
    page().BitBtn16Click();
    EXPECT_EQ(saveseed::snapshot(), before);
}

// A reprint of eleven pages, clicked with the mouse: its pages print in page
// order, each line with its roll count and weights, and the balance block
// holds the saved document's own figures.
TEST_F(DetailQueryPageTest, ElevenPageReprintPrintsInPageOrderWithRollsAndTheBooksFigures)
{
    CopyReportTemplates(folder.dir());
    const QString party = QStringLiteral("王二布行");
    // An earlier document the party still owes 60 on.
    saveDocument(QStringLiteral("XS240510000008"), true, {{QStringLiteral("纯棉布"), QStringLiteral("红"), 3, 20}},
                 QStringLiteral("0"), party);
    QList<savedseed::DocLine> lines;
    for (int i = 0; i < 105; ++i)
        lines.push_back({QStringLiteral("涤纶布"), QStringLiteral("蓝"), 26, 1, 12.5, 13.5});
    const QString big = QStringLiteral("XS240510000009");
    saveDocument(big, true, lines, QStringLiteral("100"), party);
    run(QStringLiteral("update x_djmxb set ts=2, mx='12.5;13.5;' where djh= :d"), {{"d", big}});
    page().Edit11->setText(big);
    enterPage();
    ASSERT_EQ(list().recordCount(), 105);

    page().BitBtn16->show(); // hidden in the window's layout
    ASSERT_EQ(previewsOf(
                  [this] { QTest::mouseClick(page().BitBtn16, Qt::LeftButton, {}, page().BitBtn16->rect().center()); }),
              1);
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.last().toStdString();

    Query khb(&DemoDM->democnn);
    khb.add(QStringLiteral("select * from tb_khb order by rowid"));
    khb.open();
    ASSERT_EQ(khb.recordCount(), 11);
    for (int n = 1; !khb.eof(); khb.next(), ++n) {
        EXPECT_EQ(khb.text("zdjh"), big + QStringLiteral("_%1").arg(n));
        // Paid 100 of 2730; 60 owed before; 210 rolls.
        EXPECT_EQ(khb.text("ylk") + '|' + khb.text("bcje") + '|' + khb.text("qcje") + '|' + khb.text("ljje") + '|'
                      + khb.text("ljhkje") + '|' + khb.text("zps"),
                  QStringLiteral("100.00|2630|60.00|2690.00|100|210"));
    }
    EXPECT_EQ(value(QStringLiteral("select count(*) as n from tb_mxb where ts='2' and mx='12.5;13.5;' and zd1='12.5'"),
                    QStringLiteral("n"))
                  .toInt(),
              105);

    // The slip as printed.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("reprint.pdf"));
    page().reportEngine().ExportPdf(pdf);
    const QStringList pages = PdfText(pdf, {QStringLiteral("-layout")}).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 11);
    for (int n = 1; n <= 11; ++n) {
        const QString &text = pages[n - 1];
        QString squeezed = text;
        squeezed.remove(QRegularExpression(QStringLiteral("[\\s\u3000]")));
        EXPECT_TRUE(squeezed.contains(QStringLiteral("第%1页共11页").arg(n))) << n;
        // Row numbers run on over the pages: this page starts at row 10n-9.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("(^|\\s)%1\\s+涤纶布").arg(10 * n - 9)))) << n;
        for (const QString &shown : {QStringLiteral("12.5;13.5;"), QStringLiteral("总条数：210"),
                                     QStringLiteral("本单欠款：2630"), QStringLiteral("上期欠款：60.00")})
            EXPECT_TRUE(squeezed.contains(shown)) << n << " " << shown.toStdString();
    }
}

// A document saved with 500 received and a receipt of 100 recorded since:
// its slip shows what the books hold (600 received, 400 owed) however it is
// printed — loaded by "修改/重打印" and previewed (the paid-now box shows the
// deposit, 500), reprinted, or saved again with print after saving. Once a
// header box is changed it is typed work, printed as typed.
TEST_F(DetailQueryPageTest, EveryPrintOfASavedDocumentShowsTheBooksFigures)
{
    CopyReportTemplates(folder.dir());
    const QString party = QStringLiteral("王二布行");
    // An earlier document the party still owes 60 on.
    saveDocument(QStringLiteral("XS240510000008"), true, {{QStringLiteral("纯棉布"), QStringLiteral("红"), 3, 20}},
                 QStringLiteral("0"), party);
    const QString doc = QStringLiteral("XS240510000009");
    saveDocument(doc, true, {{QStringLiteral("纯棉布"), QStringLiteral("红"), 50, 20}}, QStringLiteral("500"), party);
    run(QStringLiteral("insert into x_hkb (zddh, qkdh, zy, hkje, djrq, bz, firstxh) values "
                       "('HK24051100100001', :d, '收款', 100, '2024-05-11', '应收款', 0)"),
        {{"d", doc}});
    run(QStringLiteral("update x_djhzb set yfkje=600, wfkje=400 where djh= :d"), {{"d", doc}});
    const QString books = QStringLiteral("600.00|400|60.00|460.00|600");

    page().Edit11->setText(doc);
    enterPage();
    ASSERT_EQ(list().recordCount(), 1);
    page().BitBtn15->click();
    ASSERT_EQ(main().pg1->currentWidget(), &entry());
    EXPECT_EQ(entry().Edit52->text(), QStringLiteral("500"));

    EXPECT_EQ(previewsOf([this] { entry().BitBtn3->click(); }), 1);
    EXPECT_EQ(prompt.questions, QStringList{QStringLiteral("您选择的是出库单，确认要打印吗？")});
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.last().toStdString();
    EXPECT_EQ(StagedBalance(), books);
    const QString slip = printedSlip(entry().rmkdst(), QStringLiteral("reloaded-preview.pdf"));
    for (const char *shown :
         {"本次收款：600.00", "上期欠款：60.00", "本单欠款：400", "累计欠款：460.00", "累计已收：600", "￥1000.00"})
        EXPECT_TRUE(slip.contains(QString::fromUtf8(shown))) << shown << "\n" << slip.toStdString();

    EXPECT_EQ(previewsOf([this] { page().BitBtn16Click(); }), 1);
    EXPECT_EQ(StagedBalance(), books);

    // The phone changed on the page: not in the books yet.
    entry().Edit4->setText(QStringLiteral("13900000009"));
    EXPECT_EQ(previewsOf([this] { entry().BitBtn3->click(); }), 1);
    EXPECT_EQ(StagedBalance(), QStringLiteral("500.00|500|60.00|560.00|500"));

    // Saved so, and printed after the save: the books again.
    Global->strdyf = QStringLiteral("Y");
    prompt.reset();
    EXPECT_EQ(previewsOf([this] { entry().BitBtn2->click(); }), 1);
    EXPECT_EQ(prompt.questions, QStringList{QStringLiteral("您选择的是出库单，确认要保存吗？")});
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.last().toStdString();
    EXPECT_EQ(StagedBalance(), books);
    EXPECT_EQ(value(QStringLiteral("select khdh from tb_khb"), QStringLiteral("khdh")).toString(),
              QStringLiteral("13900000009"));
}

// A document whose lines are saved but whose header row is missing prints
// its lines and what they carry (the salesperson among them), with an empty
// balance block: neither figures nor zeros.
TEST_F(DetailQueryPageTest, ADocumentWithoutItsHeaderRowPrintsWithoutABalanceBlock)
{
    CopyReportTemplates(folder.dir());
    Global->str_gsmc = QStringLiteral("宏达纺织");
    const QString doc = QStringLiteral("XS240510000009");
    saveDocument(doc, true, {{QStringLiteral("纯棉布"), QStringLiteral("红"), 50, 20}}, QStringLiteral("500"),
                 QStringLiteral("王二布行"), QStringLiteral("2024-05-10"), QStringLiteral("赵六"));
    run(QStringLiteral("delete from x_djhzb where djh= :d"), {{"d", doc}});
    page().Edit11->setText(doc);
    enterPage();
    ASSERT_EQ(list().recordCount(), 1);

    auto expectSlipWithoutBalance = [&](ReportEngine &engine, const QString &name) {
        EXPECT_EQ(StagedBalance(), QStringLiteral("∅|∅|∅|∅|∅"));
        EXPECT_EQ(
            value(QStringLiteral("select ywy||'|'||zbz||'|'||zje||'|'||gsmc as v from tb_khb"), QStringLiteral("v"))
                .toString(),
            QStringLiteral("赵六||1000.00|宏达纺织销售单"));
        const QString slip = printedSlip(engine, name);
        for (const char *shown :
             {"客户：王二布行", "业务员：赵六", "单号：XS240510000009", "纯棉布", "￥1000.00", "壹仟元整", "备注："})
            EXPECT_TRUE(slip.contains(QString::fromUtf8(shown))) << shown << "\n" << slip.toStdString();
        // No balance block: neither figures nor their bare labels.
        for (const char *label : {"本次收款", "上期欠款", "本单欠款", "累计欠款", "累计已收"})
            EXPECT_FALSE(slip.contains(QString::fromUtf8(label))) << label << "\n" << slip.toStdString();
        EXPECT_FALSE(slip.contains(QStringLiteral("0元")));
    };

    EXPECT_EQ(previewsOf([this] { page().BitBtn16Click(); }), 1);
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.last().toStdString();
    expectSlipWithoutBalance(page().reportEngine(), QStringLiteral("headerless-reprint.pdf"));

    page().BitBtn15->click();
    prompt.reset();
    EXPECT_EQ(previewsOf([this] { entry().BitBtn3->click(); }), 1);
    EXPECT_EQ(prompt.questions, QStringList{QStringLiteral("您选择的是出库单，确认要打印吗？")});
    expectSlipWithoutBalance(entry().rmkdst(), QStringLiteral("headerless-preview.pdf"));
}

TEST_F(DetailQueryPageTest, PaperRadiosChooseTheTemplateAndLinesAPage)
{
    HelpPage &help = *main().TabSheet5;
    struct Case {
        QAbstractButton *control;
        const char *stra2, *lines, *outbound, *inbound;
    };
    // Start-up forced the half sheet with arrears printing.
    const std::vector<Case> cases = {
        {help.rba3, "3", "4", "report/sdg3.rmf", "report/sdgr3.rmf"},
        {help.rba4, "4", "250", "report/sdg4.rmf", "report/sdgr4.rmf"},
        {help.rba2, "2", "10", "report/sdg.rmf", "report/sdgr.rmf"},
    };
    for (const Case &c : cases) {
        c.control->click();
        EXPECT_EQ(Global->stra2, QLatin1String(c.stra2)) << c.stra2;
        EXPECT_EQ(Global->strdyhs, QLatin1String(c.lines)) << c.stra2;
        EXPECT_EQ(DocumentTemplatePath(true), folder.dir() + QLatin1String(c.outbound)) << c.stra2;
        EXPECT_EQ(DocumentTemplatePath(false), folder.dir() + QLatin1String(c.inbound)) << c.stra2;
    }
    // The arrears box writes the settings file at once.
    help.ccbb1->setChecked(true);
    help.ccbb1->click();
    EXPECT_EQ(Global->strdykh, QStringLiteral("否"));
    EXPECT_EQ(IniFile(folder.iniPath()).readString(QStringLiteral("judge"), QStringLiteral("strdykh"), QString()),
              QStringLiteral("否"));
    EXPECT_EQ(DocumentTemplatePath(true), folder.dir() + QStringLiteral("report/sdgk.rmf"));
}

TEST_F(DetailQueryPageTest, SecondDesignButtonOpensTheHalfSheetTemplateWhateverThePaper)
{
    HelpPage &help = *main().TabSheet5;
    help.rba4->click();
    help.SpeedButton35Click();
    EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("报表模板没有找到！")});

    CopyReportTemplates(folder.dir());
    QStringList opened;
    SetRunModalHook([&](QDialog *dialog) {
        opened << dialog->windowTitle();
        return 0;
    });
    help.SpeedButton35Click();
    SetRunModalHook({});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].contains(QStringLiteral("sdg.rmf"))) << opened[0].toStdString();
}

TEST(DetailQueryRights, ExportAndReloadNeedTheirWordsAnEmptyListDoesNothing)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    folder.addStaff(QStringLiteral("007"), QStringLiteral("王五"), QStringLiteral("pw"),
                    QStringLiteral("单据录入保存|"));
    saveseed::addGoods(QStringLiteral("纯棉布"), QStringLiteral("红"), QStringLiteral("公斤"), 20, 12, 0);
    saveDocument(kOut1, true, {{QStringLiteral("纯棉布"), QStringLiteral("红"), 1, 20}});
    LoggedInWindow window(folder, QStringLiteral("007"), QStringLiteral("pw"));
    ASSERT_TRUE(window.started());
    DetailQueryPage &page = *window->TabSheet2;
    window->pg1->setCurrentWidget(&page);
    ASSERT_EQ(page.qdjcx.recordCount(), 1);

    page.BitBtn17->click();
    page.BitBtn15->click();
    EXPECT_EQ(prompt.messages, QStringList({QStringLiteral("您没有此权限！"), QStringLiteral("您没有此权限！")}));
    EXPECT_EQ(window->pg1->currentWidget(), &page);

    // With the rights and an empty list: nothing at all.
    window->session().logIn({QStringLiteral("007"), QStringLiteral("007"), QString(), QStringLiteral("所有")});
    prompt.reset();
    page.Edit11->setText(QStringLiteral("XX"));
    page.BitBtn14->click();
    page.BitBtn17->click();
    page.BitBtn15->click();
    page.BitBtn16->click();
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.last().toStdString();
    EXPECT_TRUE(prompt.questions.isEmpty());
    EXPECT_EQ(window->pg1->currentWidget(), &page);
}

// The weights box shows the highlighted line's weights, however the
// operator moved to it and after leaving the page and coming back.
TEST_F(DetailQueryPageTest, WeightsBoxFollowsTheCurrentRow)
{
    enterPage();
    ASSERT_EQ(list().recordCount(), 4);
    DBGrid *grid = page().DBGrid2;
    auto expectShown = [&](const char *step) {
        ASSERT_EQ(grid->currentIndex().row(), list().recNo()) << step;
        EXPECT_EQ(ShownWeightList(page().Memo4), list().text("mx")) << step;
    };
    clickRow(2);
    expectShown("click");
    const struct {
        const char *name;
        Qt::Key key;
        int row;
    } keys[] = {{"PageDown", Qt::Key_PageDown, 3},
                {"Up", Qt::Key_Up, 2},
                {"PageUp", Qt::Key_PageUp, 0},
                {"Down", Qt::Key_Down, 1}};
    for (const auto &k : keys) {
        QTest::keyClick(grid, k.key);
        EXPECT_EQ(list().recNo(), k.row) << k.name;
        expectShown(k.name);
    }
    // Back to the page: the clicked row again, with its own weights.
    clickRow(2);
    QTest::keyClick(grid, Qt::Key_PageDown);
    main().pg1->setCurrentWidget(main().TabSheet1);
    enterPage();
    EXPECT_EQ(list().integer("iid"), out1Ids[1]);
    expectShown("page entered");
}
