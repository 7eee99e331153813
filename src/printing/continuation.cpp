/*
 * Turns a form's cut texts into continuation lines and gives the renderer the geometry to place
 * them. ContinuationOf breaks a title and one entry per cut into lines, ContinuationLineHeight
 * gives their spacing, and ContinuationLine makes each line's draw command. SpanOf, FrameLikeRows
 * and InsetOf derive the box's extent, frame and text inset from the band whose rows it replaces.
 */
#include "printing/continuation.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The smallest room between a box's frame and its text: 1 mm.
constexpr int kSmallestInset = 10;

} // namespace

// The line's name and item count are not compared: row, column title and text alone identify the
// cell.
bool SameCut(const Overflow &a, const Overflow &b)
{
    return a.row == b.row && a.caption == b.caption && a.text == b.text;
}

ContinuationText ContinuationOf(const std::vector<Overflow> &cuts, const QString &form, const TextMeasure &measure,
                                double width)
{
    // Lines are broken at 96% of the given width, e.g. at 960 in a box 1000 wide.
    auto broken = [&](const QString &text) {
        return BreakLines(
            text, [&measure](const QString &t) { return measure.advance(t); }, width * 0.96);
    };
    // Captions come only from line cells (row above 0), each once in first-seen order: cuts under
    // 颜色, 备注 and 颜色 again give the title 颜色、备注（续）.
    QStringList captions;
    for (const Overflow &o : cuts)
        if (o.row > 0 && !o.caption.isEmpty() && !captions.contains(o.caption))
            captions << o.caption;
    QString title = captions.join(QStringLiteral("、")) + QStringLiteral("（续）");
    if (!form.isEmpty())
        title += QStringLiteral("　") + form;
    ContinuationText text;
    text.title = broken(title);
    for (const Overflow &o : cuts) {
        QStringList lines;
        if (o.row > 0) {
            QString heading = QStringLiteral("序号%1　%2").arg(o.row).arg(o.heading);
            if (!o.caption.isEmpty())
                heading += QStringLiteral("　") + o.caption;
            if (o.items > 0)
                heading += QStringLiteral("（共%1条）").arg(o.items);
            lines << broken(heading + QStringLiteral("："));
        }
        lines << broken(o.text);
        text.entries.push_back(std::move(lines));
    }
    return text;
}

qsizetype ContinuationText::lines() const
{
    qsizetype count = title.size();
    for (const QStringList &entry : entries)
        count += entry.size();
    return count;
}

double ContinuationLineHeight(const TextMeasure &measure)
{
    // Example: a measured line height of 35 gives ceil(42.0) = 42.
    return std::ceil(measure.lineHeight() * 1.2);
}

DrawCommand ContinuationLine(const QString &text, bool bold, const QRectF &rect, const QStringList &families,
                             double size)
{
    DrawCommand c;
    c.type = ItemType::Text;
    c.rect = rect;
    c.text = text;
    c.families = families;
    c.size = size;
    c.bold = bold;
    c.valign = VAlign::Middle;
    return c;
}

BandSpan SpanOf(const ReportBand &band)
{
    if (band.items.empty())
        return {};
    // Both ends of each item count, so a negative width still widens the span: x 100 with width
    // -20 covers 80..100. An empty band gives 0..0.
    BandSpan span{INT_MAX, INT_MIN};
    for (const ReportItem &item : band.items) {
        span.left = std::min({span.left, item.x, item.x + item.width});
        span.right = std::max({span.right, item.x, item.x + item.width});
    }
    return span;
}

std::vector<DrawCommand> FrameLikeRows(const ReportTemplate &report, const ReportBand &band, int left,
                                       const QRectF &box)
{
    const BandSpan span = SpanOf(band);
    std::vector<DrawCommand> frame;
    double ruled = 0;
    // The outline takes the thickest frame line among the framed texts; when there are none, no
    // outline is added.
    for (const ReportItem &item : band.items)
        if (item.type == ItemType::Text && !item.frame.isEmpty())
            ruled = std::max(ruled, item.lineWidth);
    if (ruled > 0) {
        ReportItem outline;
        outline.type = ItemType::Rect;
        outline.lineWidth = ruled;
        frame.push_back(CommandForItem(report, outline, box, QString()));
    }
    for (const ReportItem &item : band.items) {
        // Only zero-width lines that cover the band's full height, drawn in either direction, and
        // stand on its leftmost or rightmost x are kept. Each is redrawn the box's height long, at
        // the band's left plus its x.
        const bool upright = item.type == ItemType::Line && item.width == 0;
        const bool whole =
            std::min(item.y, item.y + item.height) <= 0 && std::max(item.y, item.y + item.height) >= band.height;
        if (upright && whole && (item.x == span.left || item.x == span.right))
            frame.push_back(CommandForItem(report, item, QRectF(left + item.x, box.top(), 0, box.height()), QString()));
    }
    return frame;
}

int InsetOf(const ReportBand &band)
{
    int inset = kSmallestInset;
    for (const ReportItem &item : band.items)
        if (item.type == ItemType::Text)
            inset = std::max(inset, item.padding);
    return inset;
}
