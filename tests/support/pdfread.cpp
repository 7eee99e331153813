/*
 * Reads PDFs by running pdftotext and pdffonts and parsing what they print on standard output.
 * Text checks compare with all whitespace removed. OverlappingWords parses word boxes from
 * pdftotext -bbox output and checks every pair of words on each page. KeepToLookAt copies a file
 * into a folder named by an environment variable.
 */
#include "support/pdfread.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <vector>

QString ToolOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits at most 60 seconds, then reads whatever output there is. A tool that cannot start
    // gives empty text.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfText(const QString &pdf, const QStringList &options)
{
    // "-" makes pdftotext write the text to standard output.
    return ToolOutput(QStringLiteral("pdftotext"), options + QStringList{pdf, QStringLiteral("-")});
}

QString Squeezed(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.remove(blanks);
}

int CountSqueezed(const QString &text, const QString &part)
{
    // Example: part "Total 12" is found twice in "Total 12 … Total\n12", since both sides are
    // squeezed to "Total12".
    return static_cast<int>(Squeezed(text).count(Squeezed(part)));
}

QStringList OverlappingWords(const QString &pdf)
{
    const QString html = ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QStringList found;
    const QStringList pages = html.split(QStringLiteral("<page "));
    // Chunk 0 is the text before the first page, so p starts at 1 and equals the page number.
    for (int p = 1; p < pages.size(); ++p) {
        std::vector<std::pair<QRectF, QString>> words;
        for (auto it = word.globalMatch(pages[p]); it.hasNext();) {
            const auto m = it.next();
            const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
            words.emplace_back(box, m.captured(5));
        }
        // Two words overlap when they share more than a sliver both ways
        // (the reader's boxes take the font's whole height).
        for (size_t i = 0; i < words.size(); ++i)
            for (size_t j = i + 1; j < words.size(); ++j) {
                const QRectF shared = words[i].first & words[j].first;
                const double lower = std::min(words[i].first.height(), words[j].first.height());
                // Example: for heights 10 and 12, the lower is 10, so the shared part must be
                // taller than 3 and wider than 0.5.
                if (shared.width() > 0.5 && shared.height() > lower * 0.3)
                    found << QStringLiteral("page %1: %2 / %3").arg(p).arg(words[i].second, words[j].second);
            }
    }
    return found;
}

QStringList PdfFonts(const QString &pdf)
{
    return ToolOutput(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void KeepToLookAt(const QString &pdf, const QString &name)
{
    const QString grab = qEnvironmentVariable("FABRICDESK_GRAB_DIR");
    if (grab.isEmpty())
        return;
    // Removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(QDir(grab).filePath(name));
    QFile::copy(pdf, QDir(grab).filePath(name));
}
