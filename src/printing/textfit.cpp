#include "printing/textfit.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {

bool isItemEnd(QChar c)
{
    return c == QLatin1Char(';') || c == QChar(0xFF1B); // ";" or "；"
}

// Marks a line never starts with, and marks a line never ends with.
bool closes(QChar c)
{
    return QStringLiteral("，。、；：！？）」』】》〉”’…,.;:!?)]}%").contains(c);
}
bool opens(QChar c)
{
    return QStringLiteral("（「『【《〈“‘([{").contains(c);
}

// True when a line may end after text[i].
bool breakAfter(const QString &text, qsizetype i)
{
    if (i + 1 >= text.size())
        return true;
    const QChar c = text[i];
    const QChar next = text[i + 1];
    if (closes(next) || opens(c))
        return false;
    if (isItemEnd(c) || c.isSpace())
        return true;
    // Never between the two halves of a character beyond the basic plane.
    if (c.isHighSurrogate() && next.isLowSurrogate())
        return false;
    // Between two characters of which one is not ASCII (Chinese text).
    return c.unicode() >= 0x80 || next.unicode() >= 0x80;
}

// A little room is left in a box for the device's own rounding of the glyphs.
constexpr double kRoom = 0.96;
// The steps a text is made smaller by (points).
constexpr double kStep = 0.25;

struct Lines {
    QStringList lines;
    double height = 0; // with the space below the last line
    bool fits = false;
};

// The lines of a text at one size, and whether they fit `width` and
// `height`: the last line needs the height of its characters, not the space
// the font keeps below them.
Lines linesOf(const TextMeasure &measure, const QString &text, bool wrap, double width, double height)
{
    Lines out;
    if (wrap) {
        // Lines as wide as the box hold no more than this: a text far longer
        // is not broken into lines at every size only to be found too long.
        const int most = static_cast<int>(std::floor((height - measure.em()) / measure.lineHeight())) + 1;
        if (most < 1 || measure.advance(text) > most * (width + 2 * measure.advance(QStringLiteral(" ")))) {
            out.height = height + measure.lineHeight();
            return out;
        }
        out.lines = BreakLines(
            text, [&measure](const QString &t) { return measure.advance(t); }, width);
    } else {
        QString body = text;
        body.replace(QLatin1String("\r\n"), QStringLiteral("\n"));
        body.replace(QChar::LineSeparator, QLatin1Char('\n'));
        out.lines = body.split(QLatin1Char('\n'));
    }
    out.height = out.lines.size() * measure.lineHeight();
    out.fits = out.height - measure.lineHeight() + measure.em() <= height;
    for (qsizetype i = 0; out.fits && i < out.lines.size(); ++i)
        out.fits = measure.advance(out.lines[i]) <= width;
    return out;
}

// The beginning of a list that fits, followed by how many items it has.
QString shortList(const QStringList &items, qsizetype keep)
{
    QString text;
    for (qsizetype i = 0; i < keep; ++i)
        text += items[i] + QLatin1Char(';');
    return text + QStringLiteral("…(共%1条，见续页)").arg(items.size());
}

} // namespace

QStringList BreakPieces(const QString &text)
{
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (breakAfter(text, i)) {
            pieces << text.mid(start, i + 1 - start);
            start = i + 1;
        }
    return pieces;
}

QStringList BreakLines(const QString &text, const std::function<double(const QString &)> &advance, double width)
{
    QStringList lines;
    QString body = text;
    body.replace(QLatin1String("\r\n"), QStringLiteral("\n"));
    body.replace(QChar::LineSeparator, QLatin1Char('\n'));
    for (const QString &paragraph : body.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString &piece : BreakPieces(paragraph)) {
            if (!line.isEmpty() && advance((line + piece).trimmed()) > width) {
                lines << line.trimmed();
                line.clear();
            }
            line += piece;
        }
        lines << line.trimmed();
    }
    return lines;
}

QStringList ListItems(const QString &text)
{
    QStringList items;
    QString item;
    for (QChar c : text) {
        if (isItemEnd(c)) {
            if (!item.trimmed().isEmpty())
                items << item.trimmed();
            item.clear();
        } else {
            item += c;
        }
    }
    if (!item.trimmed().isEmpty())
        items << item.trimmed();
    return items;
}

struct TextMeasure::Font {
    // Measured eight times larger than needed: the pixel size is whole.
    static constexpr double kScale = 8;
    QFont font;
    std::unique_ptr<QFontMetricsF> metrics;
};

TextMeasure::TextMeasure(const QStringList &families, bool bold, double size) : m_font(std::make_unique<Font>())
{
    m_font->font.setFamilies(families);
    m_font->font.setBold(bold);
    m_font->font.setHintingPreference(QFont::PreferNoHinting);
    m_font->font.setPixelSize(std::max(1, static_cast<int>(std::lround(size * kUnitsPerPoint * Font::kScale))));
    m_font->metrics = std::make_unique<QFontMetricsF>(m_font->font);
}

TextMeasure::~TextMeasure() = default;

double TextMeasure::advance(const QString &text) const
{
    QString measured = text;
    measured.replace(kPagesMarker, QStringLiteral("99"));
    return m_font->metrics->horizontalAdvance(measured) / Font::kScale;
}

double TextMeasure::lineHeight() const
{
    return m_font->metrics->height() / Font::kScale;
}

double TextMeasure::em() const
{
    return m_font->font.pixelSize() / Font::kScale;
}

const TextMeasure &TextMeasures::at(const QStringList &families, bool bold, double size)
{
    const QString key = families.join(QLatin1Char('|')) + (bold ? QStringLiteral("|b|") : QStringLiteral("|n|"))
                        + QString::number(size, 'f', 2);
    std::shared_ptr<TextMeasure> &made = m_made[key];
    if (!made)
        made = std::make_shared<TextMeasure>(families, bold, size);
    return *made;
}

TextFit FitText(TextMeasures &measures, const TextBox &box)
{
    TextFit fit;
    fit.text = box.text;
    fit.size = box.size;
    if (box.text.isEmpty() || box.width <= 0 || box.height <= 0)
        return fit;
    const double width = box.width * kRoom;
    const double height = box.height * kRoom;
    const double grown = std::max(box.height, box.maxHeight) * kRoom;
    const double smallest = box.shrink || box.list ? std::min(box.size, kSmallestTextSize) : box.size;
    const double little = std::max(smallest, box.size * 0.8);
    auto fitsAt = [&](double size, double limit) {
        const Lines lines = linesOf(measures.at(box.families, box.bold, size), box.text, box.wrap, width, limit);
        if (lines.fits) {
            fit.size = size;
            fit.height = std::min(lines.height, limit) / kRoom;
        }
        return lines.fits;
    };
    // The sizes tried, largest first.
    std::vector<double> sizes;
    for (int step = 0; box.size - step * kStep >= smallest - 1e-9; ++step)
        sizes.push_back(box.size - step * kStep);
    // At its own size, or a little smaller, in the box's own height.
    for (double size : sizes)
        if (size >= little - 1e-9 && fitsAt(size, height))
            return fit;
    // In the height the box may grow to, from its own size down; a box that
    // keeps its height goes on getting smaller.
    for (double size : sizes)
        if ((grown > height || size < little - 1e-9) && fitsAt(size, grown))
            return fit;

    // It cannot fit: the beginning that does, at the smallest size.
    const TextMeasure &measure = measures.at(box.families, box.bold, smallest);
    auto shows = [&](const QString &text) { return linesOf(measure, text, box.wrap, width, grown); };
    fit.size = smallest;
    fit.cut = true;
    const QStringList items = box.list ? ListItems(box.text) : QStringList();
    if (items.size() >= 2) {
        qsizetype keep = items.size() - 1;
        while (keep > 0 && !shows(shortList(items, keep)).fits)
            --keep;
        fit.text = shortList(items, keep);
        fit.items = static_cast<int>(items.size());
    } else {
        QString body;
        fit.text = QStringLiteral("…");
        for (const QString &piece : BreakPieces(box.text)) {
            const QString next = (body + piece).trimmed() + QStringLiteral("…");
            if (!shows(next).fits)
                break;
            body += piece;
            fit.text = next;
        }
    }
    fit.height = std::min(shows(fit.text).height, grown) / kRoom;
    return fit;
}
