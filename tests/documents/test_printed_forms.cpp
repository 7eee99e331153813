// Printed forms that never mislead, read back from the PDF: every detail
// weight printed whole, pages in page order, row numbers running on.
#include "documents/documentprint.h"
#include "documents/documentstaging.h"
#include "documents/pagekeys.h"
#include "printing/reportengine.h"
#include "print_seed.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using namespace printing_test;

namespace {

QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// n weights of two decimals between 20 and 32, none of them a piece of
// another (a weight cut in two would read as a number not on the list).
QStringList weights(int n, double first)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << QString::number(first + 0.37 * i, 'f', 2);
    return list;
}

// The text read back without its blanks and line ends (the reader turns
// wide blanks into spaces and puts each cell on a line of its own).
QString squeezed(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.remove(blanks);
}

// Every "number;" of a text, as read back.
QStringList listedNumbers(const QString &text)
{
    static const QRegularExpression item(QStringLiteral("(?<![\\d.])(\\d+(?:\\.\\d+)?);"));
    QStringList found;
    for (auto it = item.globalMatch(text); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

class PrintedForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        CopyReportTemplates(folder.dir());
        SetPrintSettings();
        UseDocumentLayout(engine);
    }

    // The document of the work lines staged as the preview stages it.
    void stage(const QString &total)
    {
        OpenWorkLineQuery(lines);
        NumberWorkLinePages(lines);
        EntryPageBoxes boxes;
        boxes.date = QStringLiteral("2024-05-10");
        boxes.number = kDocumentNo;
        boxes.party = QStringLiteral("张三布行");
        boxes.paidNow = QStringLiteral("0");
        boxes.totalWeight = QStringLiteral("0");
        boxes.totalAmount = total;
        FillDocumentStaging(boxes);
    }

    // The staged document through a template into a PDF; its text.
    QString printToPdf(const QString &templateName, const QString &pdfName)
    {
        EXPECT_TRUE(engine.LoadTemplate(folder.dir() + QStringLiteral("report/") + templateName));
        const QString pdf = folder.dir() + pdfName;
        engine.ExportPdf(pdf);
        // With FABRICDESK_GRAB_DIR set, the PDF is kept there to be looked at.
        if (const QString grab = qEnvironmentVariable("FABRICDESK_GRAB_DIR"); !grab.isEmpty()) {
            QFile::remove(QDir(grab).filePath(pdfName));
            QFile::copy(pdf, QDir(grab).filePath(pdfName));
        }
        return runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    }

    ProgramFolder folder;
    Query lines; // the entry page's work-line list
    ScriptedPrompt prompt;
    ReportEngine engine;
};

} // namespace

TEST_F(PrintedForms, EveryDetailWeightIsPrintedWholeOnEveryPaper)
{
    const QStringList ten = {QStringLiteral("22.7"),  QStringLiteral("23"),    QStringLiteral("22.5"),
                             QStringLiteral("23.4"),  QStringLiteral("21.85"), QStringLiteral("24.15"),
                             QStringLiteral("22.05"), QStringLiteral("23.65"), QStringLiteral("22.35"),
                             QStringLiteral("24.75")};
    const QStringList thirty = weights(30, 20.13);
    AddWorkLine(kDocumentNo, {QStringLiteral("纯棉布"), QStringLiteral("红"), QStringLiteral("公斤"), 20, 230.4, 4608,
                              10, ten.join(QLatin1Char(';')) + QLatin1Char(';')});
    AddWorkLine(kDocumentNo, {QStringLiteral("涤纶布"), QStringLiteral("蓝"), QStringLiteral("公斤"), 15, 765.3,
                              11479.5, 30, thirty.join(QLatin1Char(';')) + QLatin1Char(';')});
    stage(QStringLiteral("16087.5"));

    QStringList all = ten + thirty;
    for (const char *name : {"sdg", "sdg3", "sdg4"}) {
        SCOPED_TRACE(name);
        const QString text = printToPdf(QLatin1String(name), QLatin1String(name) + QStringLiteral("-weights.pdf"));
        const QStringList read = listedNumbers(text);
        // Every weight is there; nothing read is a piece of a weight.
        for (const QString &w : all)
            EXPECT_TRUE(read.contains(w)) << w.toStdString() << "\n" << text.toStdString();
        for (const QString &r : read)
            EXPECT_TRUE(all.contains(r)) << r.toStdString() << "\n" << text.toStdString();

        // The ten weights fit their cell; thirty do not: the cell says how
        // many there are, and the whole list follows the document's last line.
        const std::vector<PreparedPage> &pages = engine.Pages();
        QStringList texts;
        for (const PreparedPage &page : pages)
            texts << page.plainText().split(QLatin1Char('\n'));
        EXPECT_TRUE(texts.contains(ten.join(QLatin1Char(';')) + QLatin1Char(';')));
        const auto cut = std::find_if(texts.begin(), texts.end(),
                                      [](const QString &t) { return t.endsWith(QStringLiteral("…(共30条，见续页)")); });
        ASSERT_NE(cut, texts.end());
        EXPECT_TRUE(thirty.join(QLatin1Char(';')).startsWith(cut->left(cut->indexOf(QStringLiteral("…")))));
        EXPECT_TRUE(squeezed(text).contains(QStringLiteral("明细重量（续）单号：XS240510000002")));
        EXPECT_TRUE(squeezed(text).contains(QStringLiteral("序号2涤纶布蓝明细重量（共30条）：")));
    }
}

TEST_F(PrintedForms, ElevenPagesPrintInPageOrderWithRowNumbersRunningOn)
{
    AddWorkLines(kDocumentNo, 105);
    stage(QStringLiteral("1050"));
    const QString text = printToPdf(QStringLiteral("sdg"), QStringLiteral("sdg-eleven-pages.pdf"));

    const QStringList printed = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(printed.size(), 11);
    const std::vector<PreparedPage> &pages = engine.Pages();
    ASSERT_EQ(pages.size(), 11u);
    for (int p = 1; p <= 11; ++p) {
        SCOPED_TRACE(p);
        const QStringList texts = pages[p - 1].plainText().split(QLatin1Char('\n'));
        EXPECT_TRUE(squeezed(printed[p - 1]).contains(QStringLiteral("第%1页共11页").arg(p)));
        // The page's lines, each under its own running number.
        const int first = 10 * (p - 1) + 1;
        const int last = std::min(105, 10 * p);
        for (int row = first; row <= last; ++row) {
            const int at = texts.indexOf(QStringLiteral("布%1").arg(row));
            ASSERT_GT(at, 0) << row;
            EXPECT_EQ(texts[at - 1], QString::number(row));
            EXPECT_TRUE(printed[p - 1].contains(QRegularExpression(QStringLiteral("布%1(?!\\d)").arg(row))));
        }
        EXPECT_FALSE(texts.contains(QStringLiteral("布%1").arg(first - 1)));
        EXPECT_FALSE(texts.contains(QStringLiteral("布%1").arg(last + 1)));
    }
}
