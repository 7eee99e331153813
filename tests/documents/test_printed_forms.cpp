// Printed forms that never mislead, read back from the PDF: every detail
// weight printed whole, pages in page order, row numbers running on.
#include "documents/documentprint.h"
#include "documents/documentstaging.h"
#include "documents/pagekeys.h"
#include "printing/reportengine.h"
#include "printing/reportpainter.h"
#include "print_seed.h"
#include "support/pdfread.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace printing_test;

// Readable failure messages for texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << text.toStdString();
}

namespace {

// n weights of two decimals between 20 and 32, none of them a piece of
// another (a weight cut in two would read as a number not on the list).
QStringList weights(int n, double first)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << QString::number(first + 0.37 * i, 'f', 2);
    return list;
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
    void stage(const QString &total, EntryPageBoxes boxes = {})
    {
        OpenWorkLineQuery(lines);
        NumberWorkLinePages(lines);
        boxes.date = QStringLiteral("2024-05-10");
        boxes.number = kDocumentNo;
        if (boxes.party.isEmpty())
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
        KeepToLookAt(pdf, pdfName);
        return PdfText(pdf);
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
        // On A4 the row grows until the thirty fit.
        if (QLatin1String(name) == QLatin1String("sdg4")) {
            EXPECT_TRUE(texts.contains(thirty.join(QLatin1Char(';')) + QLatin1Char(';')));
            continue;
        }
        const auto cut = std::find_if(texts.begin(), texts.end(),
                                      [](const QString &t) { return t.endsWith(QStringLiteral("…(共30条，见续页)")); });
        ASSERT_NE(cut, texts.end());
        EXPECT_TRUE(thirty.join(QLatin1Char(';')).startsWith(cut->left(cut->indexOf(QStringLiteral("…")))));
        EXPECT_TRUE(Squeezed(text).contains(QStringLiteral("明细重量（续）单号：XS240510000002")));
        EXPECT_TRUE(Squeezed(text).contains(QStringLiteral("序号2涤纶布蓝明细重量（共30条）：")));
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
        EXPECT_TRUE(Squeezed(printed[p - 1]).contains(QStringLiteral("第%1页共11页").arg(p)));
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

namespace {

// A text of `length` characters as an operator types it (Chinese words,
// numbers, blanks), made of its own word so that no two texts share a piece.
QString longText(const QString &word, int length)
{
    QString text;
    for (int i = 1; text.size() < length; ++i)
        text += word + QString::number(i) + (i % 4 == 0 ? QStringLiteral(" ") : QString());
    return text.left(length);
}

// Every page of the last build painted on the screen, a printer and in the
// PDF: no text is cut by its box, none is smaller than 6 pt.
void expectNothingClipped(const std::vector<PreparedPage> &pages)
{
    for (size_t p = 0; p < pages.size(); ++p) {
        for (double dotsPerInch : {96, 300, 1200})
            EXPECT_EQ(ClippedTexts(pages[p], dotsPerInch), QStringList()) << "page " << p + 1 << " " << dotsPerInch;
        for (const DrawCommand &c : pages[p].commands)
            if (c.type == ItemType::Text && !c.text.isEmpty())
                EXPECT_GE(c.size, 6) << c.text.toStdString();
    }
}

} // namespace

// Texts as long as the boxes and columns take them (255 characters, the
// address 254) and texts a little too long for their cells, on every
// document template: each is in the PDF's text layer whole, exactly once
// (in its cell, or after the form when its cell shows its beginning and
// "…"); no text is cut by its box, none overlaps another.
TEST_F(PrintedForms, TheLongestTextsArePrintedWholeOnEveryTemplate)
{
    Global->str_gsmc = longText(QStringLiteral("宏达纺织"), 255);
    Global->str_gsdz = longText(QStringLiteral("中山路"), 255);
    Global->str_gsdh = longText(QStringLiteral("电"), 255);
    Global->stryh_r = longText(QStringLiteral("工商银行"), 255);
    Global->strjlz_r = longText(QStringLiteral("白色联留底"), 255);
    Line longest(longText(QStringLiteral("全棉府绸"), 255), longText(QStringLiteral("大红"), 255),
                 longText(QStringLiteral("公斤"), 255), 20, 230.4, 4608, 10, QString(),
                 longText(QStringLiteral("张经理"), 255));
    AddWorkLine(kDocumentNo, longest);
    // Everyday texts a little longer than their cells: a remark, a goods
    // name and a colour.
    const Line usual(QStringLiteral("全棉精梳高支府绸面料加宽幅特供款"), QStringLiteral("大红色带暗纹八号"),
                     QStringLiteral("公斤"), 15, 765.3, 11479.5, 3, QString(),
                     QStringLiteral("周五上午十点前送到仓库二号门，送货前请先电话联系张经理"));
    AddWorkLine(kDocumentNo, usual);
    WorkLineHeader header;
    header.party = longText(QStringLiteral("张三布行"), 255);
    header.phone = longText(QStringLiteral("手机"), 255);
    header.address = longText(QStringLiteral("杭州市"), 254);
    header.handler = longText(QStringLiteral("李四"), 255);
    header.salesperson = longText(QStringLiteral("王五"), 255);
    header.manualNo = longText(QStringLiteral("手工"), 255);
    header.number = kDocumentNo;
    header.date = QDate(2024, 5, 10);
    WriteHeaderOntoWorkLines(header);
    EntryPageBoxes boxes;
    boxes.party = header.party;
    boxes.salesperson = header.salesperson;
    boxes.manualNo = header.manualNo;
    boxes.remark = longText(QStringLiteral("月底结清"), 255);
    stage(QStringLiteral("16087.5"), boxes);

    const QStringList fields = {Global->str_gsdz,   Global->str_gsdh, Global->stryh_r, Global->strjlz_r,
                                longest.spmc,       longest.xhgg,     longest.dw,      longest.bz,
                                header.party,       header.phone,     header.address,  header.handler,
                                header.salesperson, header.manualNo,  boxes.remark,    usual.bz};
    for (const char *name : {"sdg", "sdgk", "sdgr", "sdgrk", "sdg3", "sdg3k", "sdgr3", "sdgr3k", "sdg4", "sdgr4"}) {
        SCOPED_TRACE(name);
        const QString pdfName = QLatin1String(name) + QStringLiteral("-longest.pdf");
        printToPdf(QLatin1String(name), pdfName);
        const QString pdf = folder.dir() + pdfName;
        const QString drawn = PdfText(pdf, {QStringLiteral("-raw")});
        // The company name stands before the title in the form's head.
        EXPECT_EQ(CountSqueezed(drawn, Global->str_gsmc + QStringLiteral("销售单"))
                      + CountSqueezed(drawn, Global->str_gsmc + QStringLiteral("入库单")),
                  1);
        for (const QString &field : fields)
            EXPECT_EQ(CountSqueezed(drawn, field), 1) << field.left(12).toStdString();
        // The usual goods name and colour fit their cells; they name their
        // line where its remark follows the form.
        for (const QString &field : {usual.spmc, usual.xhgg})
            EXPECT_GE(CountSqueezed(drawn, field), 1) << field.toStdString();
        // The long line's cells show the beginning of their texts.
        QStringList texts;
        for (const PreparedPage &page : engine.Pages())
            texts << page.plainText().split(QLatin1Char('\n'));
        for (const QString &field : {usual.spmc, usual.xhgg})
            EXPECT_TRUE(texts.contains(field)) << field.toStdString();
        for (const QString &field : {longest.spmc, longest.bz, header.address}) {
            const auto cell = std::find_if(texts.begin(), texts.end(), [&field](const QString &t) {
                return t.endsWith(QStringLiteral("…")) && field.contains(t.chopped(1).section(QChar(0xFF1A), -1));
            });
            EXPECT_NE(cell, texts.end()) << field.left(12).toStdString();
        }
        expectNothingClipped(engine.Pages());
        EXPECT_EQ(OverlappingWords(pdf), QStringList());
    }
}

// On A4 a document of more than 250 lines prints a page key's partial sum
// as such, and 合计 only with the document's total.
TEST_F(PrintedForms, AnA4PagesPartialSumIsLabelledAsSuch)
{
    Global->stra2 = QStringLiteral("4");
    Global->strdyhs = QStringLiteral("250");
    AddWorkLines(kDocumentNo, 260); // 10 each
    stage(QStringLiteral("2600"));
    for (const char *name : {"sdg4", "sdgr4"}) {
        SCOPED_TRACE(name);
        const QString text = printToPdf(QLatin1String(name), QLatin1String(name) + QStringLiteral("-260.pdf"));
        QStringList texts;
        for (const PreparedPage &page : engine.Pages())
            texts << page.plainText().split(QLatin1Char('\n'));
        // Each page key's sums under 本页小计: 250 and 10 lines.
        const QStringList labels = texts.filter(QStringLiteral("小计"));
        EXPECT_EQ(labels, (QStringList{"本页小计", "本页小计"}));
        const qsizetype first = texts.indexOf(QStringLiteral("本页小计"));
        const qsizetype second = texts.lastIndexOf(QStringLiteral("本页小计"));
        EXPECT_TRUE(texts.mid(first, 5).contains(QStringLiteral("2500")));
        EXPECT_TRUE(texts.mid(second, 5).contains(QStringLiteral("100")));
        // 合计 stands only with the document's total.
        for (const QString &t : texts.filter(QStringLiteral("合计")))
            EXPECT_TRUE(t.startsWith(QStringLiteral("合计金额（大写）：贰仟陆佰元整"))) << t.toStdString();
        EXPECT_EQ(Squeezed(text).count(QStringLiteral("￥2600.00")), 2);
    }
}

// A name with a character beyond the basic plane prints in a font that has
// it, never as a box: the only character no other font has is drawn from
// HanaMinB, which the PDF then embeds. (The PDF writer maps only the
// characters of the basic plane back to text, so the reader finds the rest
// of the name.)
TEST_F(PrintedForms, ACharacterBeyondTheBasicPlanePrintsInAFontThatHasIt)
{
    const QString party = QStringLiteral("𠮷野家布行");
    AddWorkLine(kDocumentNo, {QStringLiteral("𠮷祥府绸"), QStringLiteral("红"), QStringLiteral("米"), 10, 1, 10, 1});
    EntryPageBoxes boxes;
    boxes.party = party;
    WorkLineHeader header;
    header.party = party;
    header.number = kDocumentNo;
    header.date = QDate(2024, 5, 10);
    WriteHeaderOntoWorkLines(header);
    stage(QStringLiteral("10"), boxes);
    const QString text = printToPdf(QStringLiteral("sdg"), QStringLiteral("sdg-beyond.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("野家布行"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("祥府绸"))) << text.toStdString();
    EXPECT_FALSE(
        PdfFonts(folder.dir() + QStringLiteral("sdg-beyond.pdf")).filter(QStringLiteral("HanaMinB")).isEmpty());
}

// A short document whose everyday remark is too long for its cell prints
// on one sheet: the remark whole in one box in place of blank rows below
// its last line (the table keeps its length), not on a sheet of its own;
// the remaining blank rows follow. Nothing overlaps, nothing is clipped or
// smaller than 6 pt.
TEST_F(PrintedForms, ARemarkCutShortOnAShortFormIsPrintedWholeInItsBlankRows)
{
    const QString remark = QStringLiteral("周五上午十点前送到仓库二号门，送货前请先电话联系张经理");
    AddWorkLine(kDocumentNo, {QStringLiteral("纯棉布"), QStringLiteral("红"), QStringLiteral("公斤"), 20, 230.4, 4608,
                              10, QString(), QStringLiteral("月底送")});
    AddWorkLine(kDocumentNo,
                {QStringLiteral("涤纶布"), QStringLiteral("蓝"), QStringLiteral("公斤"), 15, 40, 600, 2, QString()});
    for (const char *name : {"sdg", "sdgk", "sdgr", "sdg3", "sdgr3k"}) {
        SCOPED_TRACE(name);
        DemoDM->democnn.exec(QStringLiteral("update x_djmxlsb set bz='月底送' where spmc='纯棉布'"), {});
        stage(QStringLiteral("5208"));
        printToPdf(QLatin1String(name), QStringLiteral("short.pdf"));
        auto footerTop = [this] {
            for (const DrawCommand &c : engine.Pages().front().commands)
                if (c.text == QStringLiteral("本页合计"))
                    return c.rect.top();
            return -1.0;
        };
        const double tableEnd = footerTop();
        ASSERT_GT(tableEnd, 0);

        DemoDM->democnn.exec(QStringLiteral("update x_djmxlsb set bz= :bz where spmc='纯棉布'"), {{"bz", remark}});
        stage(QStringLiteral("5208"));
        const QString pdfName = QLatin1String(name) + QStringLiteral("-remark.pdf");
        printToPdf(QLatin1String(name), pdfName);
        const QString pdf = folder.dir() + pdfName;
        ASSERT_EQ(engine.Pages().size(), 1u);
        EXPECT_EQ(footerTop(), tableEnd);
        const QStringList texts = engine.Pages().front().plainText().split(QLatin1Char('\n'));
        // The cell shows the beginning; the box under the lines the rest.
        EXPECT_EQ(texts.filter(QStringLiteral("…")).size(), 1);
        EXPECT_TRUE(texts.contains(QStringLiteral("序号1　纯棉布 红　备注：")));
        EXPECT_LT(texts.indexOf(QStringLiteral("涤纶布")), texts.indexOf(QStringLiteral("序号1　纯棉布 红　备注：")));
        const QString drawn = PdfText(pdf, {QStringLiteral("-raw")});
        EXPECT_EQ(drawn.count(QLatin1Char('\f')), 1);
        EXPECT_EQ(CountSqueezed(drawn, remark), 1);
        EXPECT_EQ(CountSqueezed(drawn, QStringLiteral("备注（续）单号：XS240510000002")), 1);
        EXPECT_EQ(OverlappingWords(pdf), QStringList());
        expectNothingClipped(engine.Pages());
    }
}
