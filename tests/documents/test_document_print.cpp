// Template choice, preview and print of the entry page's document, through
// the shipped templates.
#include "documents/documentprint.h"

#include "data/errors.h"
#include "documents/pagekeys.h"
#include "printing/reportengine.h"
#include "printing/reportpagewidget.h"
#include "printing/reportpreview.h"
#include "print_seed.h"
#include "services/action.h"
#include "services/dialogs.h"
#include "support/pdfread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

using namespace printing_test;

namespace {

// The page size of a PDF in millimetres.
QSizeF pdfPageSize(const QString &path)
{
    // Reads the "Page size: W x H pts" line printed by pdfinfo and converts points to millimetres
    // with 25.4/72; for example, 683.15 pt is 683.15 × 25.4 / 72 ≈ 241.0 mm.
    const QString info = ToolOutput(QStringLiteral("pdfinfo"), {path});
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    // Without a match the result is an empty size, so the callers' EXPECT_NEAR checks against real
    // sizes fail.
    if (!m.hasMatch())
        return QSizeF();
    return QSizeF(m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72);
}

int pdfPages(const QString &path)
{
    const QString info = ToolOutput(QStringLiteral("pdfinfo"), {path});
    // If there is no "Pages:" line, the captured text is empty and toInt() gives 0.
    return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
}

void expectInsidePages(const std::vector<PreparedPage> &pages)
{
    // Every draw command's rectangle, normalised so that a negative width or height is flipped,
    // must lie within its own page's width and height.
    for (size_t p = 0; p < pages.size(); ++p)
        for (const DrawCommand &c : pages[p].commands) {
            const QRectF r = c.rect.normalized();
            // On failure, the message gives the 1-based page number and the command's text.
            EXPECT_TRUE(r.left() >= 0 && r.top() >= 0 && r.right() <= pages[p].width && r.bottom() <= pages[p].height)
                << "page " << p + 1 << ": " << c.text.toStdString();
        }
}

// Answers the print dialog by printing to a PDF file.
void printDialogToPdf(const QString &path)
{
    // path is captured by value because the hook is called after this function has returned.
    SetRunModalHook([path](QDialog *dialog) {
        auto *printDialog = qobject_cast<QPrintDialog *>(dialog);
        EXPECT_NE(printDialog, nullptr);
        if (!printDialog)
            return int(QDialog::Rejected);
        // Switching the dialog's printer to PDF output with a file name makes accepting the dialog
        // write the file instead of printing on a device.
        printDialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        printDialog->printer()->setOutputFileName(path);
        return int(QDialog::Accepted);
    });
}

class DocumentPrint : public ::testing::Test {
protected:
    // Only the templates are copied; print settings are not applied here, so the test that needs
    // them calls SetPrintSettings itself.
    void SetUp() override { CopyReportTemplates(folder.dir()); }
    void TearDown() override
    {
        SetRunModalHook({});
        SetChooseSaveFileHook({});
    }
    // Opens the preview of the boxes as the entry page's button does; the
    // preview window is recorded and closed at once.
    bool preview(EntryPageBoxes &boxes)
    {
        // Reset so that a stopped action can be told apart from one that reached the preview.
        previews = 0;
        SetRunModalHook([this](QDialog *dialog) {
            auto *window = qobject_cast<ReportPreview *>(dialog);
            EXPECT_NE(window, nullptr);
            // Counted even when the dialog is not a preview, so an unexpected dialog also shows up
            // in `previews`.
            ++previews;
            if (window) {
                // The page count and the label are read while the window is open, because they
                // cannot be read after it closes.
                previewPages = window->pageCount();
                previewLabel = window->lblPage->text();
            }
            return int(QDialog::Accepted);
        });
        // RunAction gives false when the action stops, whether on a check, a refused question or a
        // failure, and true when it runs through.
        return RunAction([&] { PreviewEntryDocument(boxes, lines, engine, nullptr); });
    }
    QString path(const QString &name) const { return folder.dir() + name; }

    ProgramFolder folder;
    Query lines; // the entry page's work-line list
    ScriptedPrompt prompt;
    ReportEngine engine;
    // Counts preview windows shown during the last preview() call.
    int previews = 0;
    int previewPages = 0;
    QString previewLabel;
};

// Read from the table: "2" and "3" pick the half-sheet and third-sheet families, any other value
// (including "Y", "" and " 2") picks the A4 one, "r" marks inbound, and "k" is added when the
// arrears value is not exactly "是"; the A4 forms ignore that value.
TEST(TemplateChoice, EveryPaperKindAndArrearsValue)
{
    struct Case {
        const char *stra2;
        bool outbound;
        const char *strdykh;
        const char *file;
    };
    const Case cases[] = {
        {"2", true, "是", "report/sdg.rmf"},     {"2", true, "否", "report/sdgk.rmf"},
        {"2", false, "是", "report/sdgr.rmf"},   {"2", false, "否", "report/sdgrk.rmf"},
        {"2", true, "", "report/sdgk.rmf"},      {"3", true, "是", "report/sdg3.rmf"},
        {"3", true, "否", "report/sdg3k.rmf"},   {"3", false, "是", "report/sdgr3.rmf"},
        {"3", false, "否", "report/sdgr3k.rmf"}, {"4", true, "是", "report/sdg4.rmf"},
        {"4", true, "否", "report/sdg4.rmf"},    {"4", false, "是", "report/sdgr4.rmf"},
        {"4", false, "否", "report/sdgr4.rmf"},  {"Y", true, "是", "report/sdg4.rmf"},
        {"Y", false, "否", "report/sdgr4.rmf"},  {"", true, "是", "report/sdg4.rmf"},
        {" 2", true, "是", "report/sdg4.rmf"},   {"2", true, "是 ", "report/sdgk.rmf"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ChooseDocumentTemplate(QString::fromUtf8(c.stra2), c.outbound, QString::fromUtf8(c.strdykh)),
                  QLatin1String(c.file))
            << c.stra2 << " " << c.outbound << " " << c.strdykh;
}

TEST_F(DocumentPrint, ThePreviewWritesTheHeaderFillsTheRowsAndShowsTheHalfSheet)
{
    EntryPageBoxes boxes = ScenarioDocument(lines);
    // The phone is edited in the boxes but not in the lines, so the checks further down show that
    // the preview writes it through.
    boxes.phone = QStringLiteral("13900000009"); // edited on the page, not yet on the lines
    // The emptied price box comes back as "0" after the preview.
    boxes.price.clear();
    // This answers the outbound question; the scenario's amount paid is not zero, so that is the
    // only question asked.
    prompt.answer(true);
    ASSERT_TRUE(preview(boxes));

    EXPECT_EQ(prompt.questions, QStringList({"您选择的是出库单，确认要打印吗？"}));
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_EQ(boxes.price, QStringLiteral("0"));
    EXPECT_EQ(boxes.paidNow, QStringLiteral("500"));
    EXPECT_EQ(engine.TemplatePath(), path(QStringLiteral("report/sdg.rmf")));
    // Both work lines and the party's table row receive the edited phone before the pages are
    // built.
    EXPECT_EQ(Column(QStringLiteral("x_djmxlsb"), QStringLiteral("khdh")), QStringList({"13900000009", "13900000009"}));
    EXPECT_EQ(Column(QStringLiteral("tb_khb"), QStringLiteral("khdh")), QStringList({"13900000009"}));

    // The preview opened on the built pages.
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(previewPages, 1);
    EXPECT_EQ(previewLabel, QStringLiteral("第 1 页 / 共 1 页"));
    ASSERT_EQ(engine.Pages().size(), 1u);
    const QString text = engine.Pages()[0].plainText();
    for (const char *expected : {"宏达纺织销售单",
                                 "客户：张三布行",
                                 "电话：13900000009",
                                 "地址：杭州市",
                                 "日期：2024-05-10",
                                 "单号：XS240510000002",
                                 "手工单号：XS240510000002",
                                 "纯棉布",
                                 "涤纶布",
                                 "25.5;24.5;30;",
                                 "1520",
                                 "600",
                                 "合计金额（大写）：贰仟壹佰贰拾元整",
                                 "￥2120.00",
                                 "总重量：120",
                                 "总条数：5",
                                 "本次收款：500.00",
                                 "经手人：李四",
                                 "业务员：王五",
                                 "上期欠款：700.00",
                                 "本单欠款：1620",
                                 "累计欠款：2320.00",
                                 "累计已收：800",
                                 "电话：0571-88886666",
                                 "地址：杭州市中山路1号",
                                 "工商银行 6222 0000 1111",
                                 "备注：月底结清",
                                 "白色联留底",
                                 "第 1 页　共 1 页"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    expectInsidePages(engine.Pages());

    // The plain variant and the inbound form.
    Global->strdykh = QStringLiteral("否");
    prompt.answer(true);
    ASSERT_TRUE(preview(boxes));
    EXPECT_EQ(engine.TemplatePath(), path(QStringLiteral("report/sdgk.rmf")));
    EXPECT_FALSE(engine.Pages()[0].plainText().contains(QStringLiteral("累计欠款")));
    // The arrears value is set back to "是" before flipping to inbound, so only the direction
    // changes: the inbound question, sdgr.rmf, and supplier and payment labels.
    Global->strdykh = QStringLiteral("是");
    boxes.outbound = false;
    prompt.answer(true);
    ASSERT_TRUE(preview(boxes));
    EXPECT_EQ(prompt.questions.last(), QStringLiteral("您选择的是入库单，确认要打印吗？"));
    EXPECT_EQ(engine.TemplatePath(), path(QStringLiteral("report/sdgr.rmf")));
    const QString inbound = engine.Pages()[0].plainText();
    EXPECT_TRUE(inbound.contains(QStringLiteral("宏达纺织入库单")));
    EXPECT_TRUE(inbound.contains(QStringLiteral("供应商：张三布行")));
    EXPECT_TRUE(inbound.contains(QStringLiteral("本次付款：500.00")));
}

TEST_F(DocumentPrint, ChecksAndQuestionsStopThePreviewBeforeAnythingIsWritten)
{
    const EntryPageBoxes scenario = ScenarioDocument(lines);
    // The extra row shows whether tb_khb gets rewritten; every stopped case must leave it as the
    // only row.
    folder.exec(QStringLiteral("insert into tb_khb (khmc) values ('earlier')"));
    struct Case {
        const char *what;
        std::function<void(EntryPageBoxes &)> change;
        std::vector<bool> answers;
        QStringList questions;
        QString message;
    };
    const QString kind = QStringLiteral("您选择的是出库单，确认要打印吗？");
    const QString zero = QStringLiteral("已付款金额为0,确认要打印吗？");
    // Answers are consumed in order: the empty-date, empty-number and empty-party checks stop
    // before any question; an empty amount paid asks the zero question before the kind question; a
    // bad date is found only after the kind question is answered yes.
    const Case cases[] = {
        {"no date", [](EntryPageBoxes &b) { b.date.clear(); }, {}, {}, "日期不能为空！"},
        {"no number", [](EntryPageBoxes &b) { b.number.clear(); }, {}, {}, "单据号不能为空！"},
        {"no party", [](EntryPageBoxes &b) { b.party.clear(); }, {}, {}, "客户名称不能为空！"},
        {"kind refused", [](EntryPageBoxes &) {}, {false}, {kind}, ""},
        {"zero refused", [](EntryPageBoxes &b) { b.paidNow = "0"; }, {false}, {zero}, ""},
        {"empty paid, kind refused", [](EntryPageBoxes &b) { b.paidNow.clear(); }, {true, false}, {zero, kind}, ""},
        {"paid not a number",
         [](EntryPageBoxes &b) { b.paidNow = "-"; },
         {},
         {},
         "“-”不是有效的数字。\n'-' is not a valid floating point value"},
        {"date not a date",
         [](EntryPageBoxes &b) { b.date = "2024-13-01"; },
         {true},
         {kind},
         "“2024-13-01”不是有效的日期（应为 年-月-日）。\n'2024-13-01' is not a valid date"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh copy of the scenario, so one case's change does not carry
        // over into the next.
        EntryPageBoxes boxes = scenario;
        // This phone differs from the lines' 13800000001, so any write to the lines would show in
        // the checks below.
        boxes.phone = QStringLiteral("13900000009");
        c.change(boxes);
        prompt.reset();
        for (bool a : c.answers)
            prompt.answer(a);
        EXPECT_FALSE(preview(boxes));
        EXPECT_EQ(prompt.questions, c.questions);
        EXPECT_EQ(prompt.last(), c.message);
        EXPECT_EQ(previews, 0);
        // Nothing was written: the lines keep their old phone and have empty page keys, and tb_khb
        // still holds only the earlier row.
        EXPECT_EQ(Column(QStringLiteral("x_djmxlsb"), QStringLiteral("khdh")),
                  QStringList({"13800000001", "13800000001"}));
        EXPECT_EQ(Column(QStringLiteral("x_djmxlsb"), QStringLiteral("zdjh")), QStringList({"", ""}));
        EXPECT_EQ(Column(QStringLiteral("tb_khb"), QStringLiteral("khmc")), QStringList({"earlier"}));
    }
    // An empty paid-now box is shown as 0 even when the action stops later.
    EntryPageBoxes boxes = scenario;
    // An empty amount paid together with an empty date: the box is set to "0" before the date
    // check stops the action.
    boxes.paidNow.clear();
    boxes.date.clear();
    EXPECT_FALSE(preview(boxes));
    EXPECT_EQ(boxes.paidNow, QStringLiteral("0"));
}

TEST_F(DocumentPrint, WithoutWorkLinesThePreviewEndsSilently)
{
    EntryPageBoxes boxes = ScenarioDocument(lines);
    // With the work lines deleted and the query reopened, the preview finds nothing to print.
    folder.exec(QStringLiteral("delete from x_djmxlsb"));
    folder.exec(QStringLiteral("insert into tb_khb (khmc) values ('earlier')"));
    OpenWorkLineQuery(lines);
    prompt.answer(true);
    // It returns false with no message and no preview, and it leaves tb_khb untouched.
    EXPECT_FALSE(preview(boxes));
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(Column(QStringLiteral("tb_khb"), QStringLiteral("khmc")), QStringList({"earlier"}));
}

TEST_F(DocumentPrint, AMissingOrInvalidTemplateStopsWithAMessage)
{
    EntryPageBoxes boxes = ScenarioDocument(lines);
    // The engine is on sdgk.rmf beforehand; a failed choice must leave it there, as checked below.
    ASSERT_TRUE(engine.LoadTemplate(path(QStringLiteral("report/sdgk"))));
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("report/sdg.rmf"))));
    prompt.answer(true);
    EXPECT_FALSE(preview(boxes));
    // A missing chosen file stops the preview with the not-found message, unlike the designer,
    // which falls back.
    EXPECT_EQ(prompt.messages, QStringList({"报表模板没有找到！"}));
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(engine.TemplatePath(), path(QStringLiteral("report/sdgk.rmf")));

    // A file of that name that is not a template: the same.
    QFile bad(path(QStringLiteral("report/sdg.rmf")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Text in a different, non-JSON layout is reported as damaged rather than missing.
    bad.write("object TRMReport\n  PageSize = 9\nend\n");
    bad.close();
    prompt.reset();
    prompt.answer(true);
    EXPECT_FALSE(preview(boxes));
    // A file that is there but damaged is named as damaged, in Chinese.
    EXPECT_EQ(prompt.messages,
              QStringList({"报表模板“sdg.rmf”已损坏，不能使用：文件内容不完整或格式错误，无法读取。"}));

    // The print after saving prints nothing and reports it as its error
    // (the save that ran it says the document was saved and goes on).
    prompt.reset();
    bool dialogShown = false;
    // Only records whether any dialog appeared; with the template damaged, none should.
    SetRunModalHook([&dialogShown](QDialog *) {
        dialogShown = true;
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(RunAction([&] { PrintEntryDocument(boxes, lines, engine); }));
    // The print reports through prompt.errors rather than prompt.messages, and RunAction gives
    // false.
    EXPECT_EQ(prompt.errors, QStringList({"报表模板“sdg.rmf”已损坏，不能使用：文件内容不完整或格式错误，无法读取。"}));
    EXPECT_FALSE(dialogShown);
}

TEST_F(DocumentPrint, ThePrintAfterSavingGoesThroughThePrintDialog)
{
    EntryPageBoxes boxes = ScenarioDocument(lines);
    const QString pdf = path(QStringLiteral("printed.pdf"));
    // The print dialog will be answered by printing into this PDF.
    printDialogToPdf(pdf);
    ASSERT_TRUE(RunAction([&] { PrintEntryDocument(boxes, lines, engine); }));
    // The print after saving asks none of the preview's questions.
    EXPECT_TRUE(prompt.questions.isEmpty());
    EXPECT_TRUE(prompt.messages.isEmpty());
    ASSERT_TRUE(QFileInfo::exists(pdf));
    // With FABRICDESK_GRAB_DIR set, the printed form is kept there to be looked at.
    if (const QString grab = qEnvironmentVariable("FABRICDESK_GRAB_DIR"); !grab.isEmpty())
        QFile::copy(pdf, QDir(grab).filePath(QStringLiteral("printed-half-sheet.pdf")));

    const QString text = PdfText(pdf);
    for (const char *expected : {"张三布行", "贰仟壹佰贰拾元整", "纯棉布", "涤纶布", "宏达纺织销售单"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    const QSizeF size = pdfPageSize(pdf);
    // The half sheet prints at 241 × 140 mm, matching sdg's page size.
    EXPECT_NEAR(size.width(), 241, 0.5);
    EXPECT_NEAR(size.height(), 140, 0.5);

    // A cancelled dialog prints nothing and says nothing.
    const QString second = path(QStringLiteral("cancelled.pdf"));
    // A rejected print dialog still lets the action complete without an error.
    SetRunModalHook([](QDialog *) { return int(QDialog::Rejected); });
    ASSERT_TRUE(RunAction([&] { PrintEntryDocument(boxes, lines, engine); }));
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST_F(DocumentPrint, PdfPagesHaveThePapersTrueSize)
{
    // Staging is filled once, and each template below builds its pages from the same rows.
    EntryPageBoxes boxes = ScenarioDocument(lines);
    OpenWorkLineQuery(lines);
    NumberWorkLinePages(lines);
    FillDocumentStaging(boxes);
    const struct {
        const char *name;
        double width, height;
    } papers[] = {{"sdg", 241, 140}, {"sdgr3k", 241, 93}, {"sdg4", 210, 297}};
    for (const auto &paper : papers) {
        SCOPED_TRACE(paper.name);
        // Each template is loaded by name without the ".rmf" ending.
        ASSERT_TRUE(engine.LoadTemplate(path(QStringLiteral("report/")) + QLatin1String(paper.name)));
        const QString pdf = path(QLatin1String(paper.name) + QStringLiteral(".pdf"));
        engine.ExportPdf(pdf);
        // With FABRICDESK_GRAB_DIR set, each form is kept there to be looked at.
        if (const QString grab = qEnvironmentVariable("FABRICDESK_GRAB_DIR"); !grab.isEmpty())
            QFile::copy(pdf, QDir(grab).filePath(QLatin1String(paper.name) + QStringLiteral(".pdf")));
        const QSizeF size = pdfPageSize(pdf);
        EXPECT_NEAR(size.width(), paper.width, 0.5);
        EXPECT_NEAR(size.height(), paper.height, 0.5);
    }
    // ExportPdf throws AppError when the target folder does not exist.
    EXPECT_THROW(engine.ExportPdf(path(QStringLiteral("no/such/folder/x.pdf"))), AppError);
}

TEST_F(DocumentPrint, EveryTemplatePrintsLongDocumentsInsideItsPages)
{
    // Needed here because this test reads the lines-per-page global, and the setup does not apply
    // print settings.
    SetPrintSettings();
    EntryPageBoxes boxes;
    boxes.number = kDocumentNo;
    boxes.party = QStringLiteral("张三布行");
    boxes.paidNow = QStringLiteral("0");
    // With a total of 2600, the upper-case amount checked at the end of each case is 贰仟陆佰元整.
    boxes.totalAmount = QStringLiteral("2600");
    struct Case {
        const char *name;
        const char *perPage;
        int lines;
        int pages;
    };
    // perPage is the number of lines per page key: 23 lines at 10 make 10 + 10 + 3, which is 3
    // pages; at 4 they make 5 × 4 + 3, which is 6; a count of 0 skips the page-count check.
    const Case cases[] = {
        {"sdg", "10", 23, 3},   {"sdgk", "10", 23, 3},    {"sdgr", "10", 23, 3}, {"sdgrk", "10", 23, 3},
        {"sdg3", "4", 23, 6},   {"sdg3k", "4", 23, 6},    {"sdgr3", "4", 23, 6}, {"sdgr3k", "4", 23, 6},
        {"sdg4", "250", 23, 1}, {"sdgr4", "250", 260, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        folder.exec(QStringLiteral("delete from x_djmxlsb"));
        for (int i = 1; i <= c.lines; ++i)
            AddWorkLine(kDocumentNo,
                        {QStringLiteral("货品%1号").arg(i), QStringLiteral("白"), QStringLiteral("米"), 10, 1, 10, 1});
        // This is set before NumberWorkLinePages runs, so the new value governs how the lines are
        // grouped under page keys.
        Global->strdyhs = QLatin1String(c.perPage);
        OpenWorkLineQuery(lines);
        NumberWorkLinePages(lines);
        FillDocumentStaging(boxes);
        ASSERT_TRUE(engine.LoadTemplate(path(QStringLiteral("report/")) + QLatin1String(c.name)));
        const std::vector<PreparedPage> &pages = engine.BuildPages();
        // The 260-line A4 case has no fixed page count; it is checked after the loop instead.
        if (c.pages > 0) {
            EXPECT_EQ(static_cast<int>(pages.size()), c.pages);
        }
        expectInsidePages(pages);

        // Every page carries the header and its number; every line is
        // printed once.
        QString all;
        for (size_t p = 0; p < pages.size(); ++p) {
            const QString text = pages[p].plainText();
            EXPECT_TRUE(text.contains(QStringLiteral("张三布行"))) << p;
            // The page label uses a full-width space between the two parts and counts all built
            // pages.
            EXPECT_TRUE(text.contains(QStringLiteral("第 %1 页　共 %2 页").arg(p + 1).arg(pages.size()))) << p;
            all += text + QLatin1Char('\n');
        }
        // MultilineOption anchors ^ and $ at each line, so "货品1号" does not match inside "货品10号"
        // and each line must be printed exactly once.
        for (int i = 1; i <= c.lines; ++i)
            EXPECT_EQ(
                all.count(QRegularExpression(QStringLiteral("^货品%1号$").arg(i), QRegularExpression::MultilineOption)),
                1)
                << i;
        EXPECT_TRUE(all.contains(QStringLiteral("贰仟陆佰元整")));
    }
    // 260 A4 lines: 250 on the first page key, flowing over several sheets,
    // then 10 on the second.
    EXPECT_GT(engine.Pages().size(), 5u);
}

TEST_F(DocumentPrint, ThePreviewWindowNavigatesZoomsPrintsAndExports)
{
    EntryPageBoxes boxes = ScenarioDocument(lines);
    // The 21 added lines, on top of the scenario's, make this document three pages long.
    AddWorkLines(kDocumentNo, 21);
    OpenWorkLineQuery(lines);
    NumberWorkLinePages(lines);
    FillDocumentStaging(boxes);
    ASSERT_TRUE(engine.LoadTemplate(path(QStringLiteral("report/sdg"))));
    engine.BuildPages();

    // The window is built directly from the engine's template and built pages, without going
    // through the entry page.
    ReportPreview window(engine.Template(), engine.Pages());
    EXPECT_EQ(window.pageCount(), 3);
    EXPECT_EQ(window.lblPage->text(), QStringLiteral("第 1 页 / 共 3 页"));
    // On the first page, "prior" is disabled; after "last", "next" is disabled.
    EXPECT_FALSE(window.btnPrior->isEnabled());
    window.btnNext->click();
    EXPECT_EQ(window.currentPage(), 2);
    window.btnLast->click();
    EXPECT_EQ(window.lblPage->text(), QStringLiteral("第 3 页 / 共 3 页"));
    EXPECT_FALSE(window.btnNext->isEnabled());
    window.btnFirst->click();
    EXPECT_EQ(window.currentPage(), 1);

    // At 100 % the sheet has its true size on the screen.
    const double dpi = window.pageView->logicalDpiX();
    // At zoom 1 the page view is 241 mm wide in screen pixels plus a fixed 24 pixels; at 96 dpi
    // that is about 911 pixels.
    EXPECT_NEAR(window.pageView->width() - 24, 241 / 25.4 * dpi, 2);
    window.setZoom(2.0);
    // Zoom 2 doubles only the sheet part of the width, and the tolerance widens to 3 pixels.
    EXPECT_NEAR(window.pageView->width() - 24, 2 * 241 / 25.4 * dpi, 3);
    window.setZoom(1.0);

    window.resize(1100, 760);
    // The screenshot is only checked for being non-null; it is saved into the test folder.
    const QImage shot = window.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    shot.save(path(QStringLiteral("preview.png")));

    // Export: the chosen file receives every page.
    const QString pdf = path(QStringLiteral("exported.pdf"));
    // The save hook returns this path as if the operator had chosen it.
    SetChooseSaveFileHook([&pdf](const QString &, const QString &) { return pdf; });
    window.btnPdf->click();
    EXPECT_EQ(pdfPages(pdf), 3);
    // Print: through the print dialog.
    const QString printed = path(QStringLiteral("printed.pdf"));
    printDialogToPdf(printed);
    window.btnPrint->click();
    // The print button goes through the same PDF-printing hook and prints all three pages.
    EXPECT_EQ(pdfPages(printed), 3);
    EXPECT_TRUE(prompt.messages.isEmpty());
}

} // namespace

TEST(ReportTemplates, TheShippedDocumentTemplates)
{
    // The shipped templates are read from the source tree named by FABRICDESK_SOURCE_DIR, not from
    // the copies the other tests use.
    const QString folder = qEnvironmentVariable("FABRICDESK_SOURCE_DIR") + QStringLiteral("/resources/report/");
    struct Case {
        const char *name;
        double width, height;
        int fillRows;
        bool inbound, arrears;
    };
    const Case cases[] = {
        {"sdg", 241, 140, 10, false, true},   {"sdgk", 241, 140, 10, false, false}, {"sdgr", 241, 140, 10, true, true},
        {"sdgrk", 241, 140, 10, true, false}, {"sdg3", 241, 93, 4, false, true},    {"sdg3k", 241, 93, 4, false, false},
        {"sdgr3", 241, 93, 4, true, true},    {"sdgr3k", 241, 93, 4, true, false},  {"sdg4", 210, 297, 0, false, false},
        {"sdgr4", 210, 297, 0, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReportTemplate t;
        QString error;
        ASSERT_TRUE(LoadTemplateFile(folder + QLatin1String(c.name) + QStringLiteral(".rmf"), t, &error))
            << error.toStdString();
        EXPECT_EQ(t.page.width, c.width);
        EXPECT_EQ(t.page.height, c.height);
        EXPECT_EQ(t.linkColumn, QStringLiteral("zdjh"));
        EXPECT_TRUE(t.masterNewPage);
        ASSERT_NE(t.band(BandType::Detail), nullptr);
        // fillRows is 10 on the half sheets, 4 on the third sheets and 0 on A4.
        EXPECT_EQ(t.band(BandType::Detail)->fillRows, c.fillRows);
        // The font families are checked in order: SimSun first, then the two listed after it.
        EXPECT_EQ(t.families.value(0), QStringLiteral("SimSun"));
        EXPECT_EQ(t.families.value(1), QStringLiteral("WenQuanYi Micro Hei"));
        EXPECT_EQ(t.families.value(2), QStringLiteral("Noto Sans CJK SC"));

        QStringList texts;
        for (const ReportBand &b : t.bands)
            for (const ReportItem &item : b.items)
                texts << item.text;
        // All item texts from all bands are joined with '|', so one contains() call finds a field
        // in any band.
        const QString all = texts.join(QLatin1Char('|'));
        for (const char *field :
             {"[gsmc]", "[khmc]", "[khdh]", "[khdz]", "[drq]",  "[djh]", "[sgdh]", "[spmc]",  "[xhgg]",  "[dw]",
              "[ts]",   "[sl]",   "[dj]",   "[je]",   "[mx]",   "[bz]",  "[zje]",  "[zjedx]", "[zsl]",   "[ylk]",
              "[jsr]",  "[ywy]",  "[gsdh]", "[gsdz]", "[yhzh]", "[zbz]", "[jlz]",  "[#page]", "[#pages]"})
            EXPECT_TRUE(all.contains(QLatin1String(field))) << field;
        // The four arrears fields appear exactly in the templates marked arrears, which are the
        // non-"k" half and third sheets.
        for (const char *field : {"[qcje]", "[bcje]", "[ljje]", "[ljhkje]"})
            EXPECT_EQ(all.contains(QLatin1String(field)), c.arrears) << field;
        // The inbound forms say supplier and payment; the outbound ones say customer and receipt.
        EXPECT_EQ(all.contains(QStringLiteral("供应商：")), c.inbound);
        EXPECT_EQ(all.contains(QStringLiteral("本次付款")), c.inbound);
        EXPECT_EQ(all.contains(QStringLiteral("客户：")), !c.inbound);
        EXPECT_EQ(all.contains(QStringLiteral("本次收款")), !c.inbound);
    }
}
