#include "printing/reportpainter.h"

#include "printing/textfit.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <cmath>
#include <memory>

namespace {

// The font of a text command at `pixels` device pixels per point.
QFont fontOf(const DrawCommand &c, double size, double pixelsPerPoint)
{
    QFont font;
    font.setFamilies(c.families);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size * pixelsPerPoint))));
    font.setBold(c.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Lays a text out in lines of the given width; returns the text's height
// and, through *widest, its widest line.
std::unique_ptr<QTextLayout> layoutText(const QString &text, const QFont &font, double width, bool wrap,
                                        double *textHeight, double *widest)
{
    QString body = text;
    if (wrap) {
        // A line laid out may come out a little wider than its measure on
        // a coarse device: a little room is left for it.
        const QFontMetricsF metrics(font);
        body = BreakLines(
                   text, [&metrics](const QString &t) { return metrics.horizontalAdvance(t); }, width * 0.98)
                   .join(QChar::LineSeparator);
    } else {
        body.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
        body.replace(QLatin1Char('\n'), QChar::LineSeparator);
    }
    auto layout = std::make_unique<QTextLayout>(body, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    double y = 0;
    double maxWidth = 0;
    layout->beginLayout();
    for (;;) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        maxWidth = std::max(maxWidth, line.naturalTextWidth());
    }
    layout->endLayout();
    *textHeight = y;
    *widest = maxWidth;
    return layout;
}

// A text command laid out on a device: the lines in the font at the
// device's own size, in the box inside the padding.
struct PlacedText {
    QRectF inner; // device pixels
    double textHeight = 0, widest = 0;
    double lineHeight = 0; // the font's
    double pitch = 0; // from one line to the next
    double em = 0; // the font's size in pixels
    double slack = 0; // what the device's rounding may add
    std::unique_ptr<QTextLayout> layout;
    int lines() const { return layout ? layout->lineCount() : 0; }
    // True when the lines do not fit the box and the painter cuts them (the
    // last line needs the height of its characters, not the space the font
    // keeps below them).
    bool clipped() const
    {
        const double ink = lines() > 0 ? (lines() - 1) * pitch + em : 0;
        return ink > inner.height() + slack || widest > inner.width() + slack;
    }
    // On a coarse device (a screen) the font's line height is rounded up
    // and may take more room than the layout gave the lines: they close up,
    // never nearer than the height of their characters.
    void closeUp()
    {
        if (lines() < 2 || !clipped())
            return;
        pitch = std::max(em, std::min(lineHeight, (inner.height() - em) / (lines() - 1)));
        for (int i = 0; i < lines(); ++i) {
            QTextLine line = layout->lineAt(i);
            line.setPosition(QPointF(line.position().x(), i * pitch));
        }
        textHeight = (lines() - 1) * pitch + lineHeight;
    }
};

// Texts are laid out and drawn in device pixels, with the font at the
// device's own size: glyphs (and the emboldening of fonts without a bold
// face) then look the same on the screen, the printer and in the PDF. The
// layout has fitted the text already; a text that does not fit on the
// device and may shrink is made a little smaller still, never below 6 pt.
PlacedText placeText(const QTransform &toDevice, const DrawCommand &c)
{
    PlacedText placed;
    const double scale = toDevice.m11();
    const QRectF box = toDevice.mapRect(c.rect);
    placed.inner = box.adjusted(c.padding * scale, 0, -c.padding * scale, 0);
    placed.slack = scale * 0.5;
    if (placed.inner.width() <= 0 || placed.inner.height() <= 0)
        return placed;
    const double pixelsPerPoint = kUnitsPerPoint * scale;
    double size = c.size;
    const double smallest = std::min(c.size, std::max(kSmallestTextSize, c.size * 0.6));
    auto layOut = [&] {
        const QFont font = fontOf(c, size, pixelsPerPoint);
        placed.em = font.pixelSize();
        placed.layout = layoutText(c.text, font, placed.inner.width(), c.wrap, &placed.textHeight, &placed.widest);
        placed.lineHeight = placed.pitch = placed.lines() > 0 ? placed.textHeight / placed.lines() : 0;
        placed.closeUp();
    };
    layOut();
    while (c.shrink && placed.clipped() && size * 0.92 >= smallest) {
        size *= 0.92;
        layOut();
    }
    return placed;
}

void paintText(QPainter &painter, const DrawCommand &c)
{
    if (c.text.isEmpty())
        return;
    PlacedText placed = placeText(painter.worldTransform(), c);
    if (!placed.layout)
        return;
    const QRectF &inner = placed.inner;
    QTextLayout *layout = placed.layout.get();
    double top = inner.top();
    if (c.valign == VAlign::Middle)
        top += (inner.height() - placed.textHeight) / 2;
    else if (c.valign == VAlign::Bottom)
        top += inner.height() - placed.textHeight;
    // A text higher than its box starts at the box's top and is cut at its bottom.
    if (placed.textHeight > inner.height())
        top = inner.top();
    for (int i = 0; i < layout->lineCount(); ++i) {
        QTextLine line = layout->lineAt(i);
        double x = 0;
        if (c.align == HAlign::Center)
            x = (inner.width() - line.naturalTextWidth()) / 2;
        else if (c.align == HAlign::Right)
            x = inner.width() - line.naturalTextWidth();
        line.setPosition(QPointF(std::max(0.0, x), line.position().y()));
    }
    painter.save();
    painter.setClipRect(c.rect, Qt::IntersectClip);
    painter.resetTransform();
    painter.setPen(Qt::black);
    layout->draw(&painter, QPointF(inner.left(), top));
    painter.restore();
}

QPen penOf(double lineWidth)
{
    QPen pen(Qt::black);
    pen.setWidthF(lineWidth);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

} // namespace

QStringList ClippedTexts(const PreparedPage &page, double dotsPerInch)
{
    QTransform toDevice;
    toDevice.scale(dotsPerInch / 254.0, dotsPerInch / 254.0);
    QStringList clipped;
    for (const DrawCommand &c : page.commands)
        if (c.type == ItemType::Text && !c.text.isEmpty() && placeText(toDevice, c).clipped())
            clipped << c.text;
    return clipped;
}

void BeginPageTransform(QPainter &painter, double dotsPerInch, const QPointF &origin)
{
    const double scale = dotsPerInch / 254.0;
    painter.translate(origin);
    painter.scale(scale, scale);
}

void PaintPage(QPainter &painter, const PreparedPage &page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setClipRect(QRectF(0, 0, page.width, page.height), Qt::IntersectClip);
    for (const DrawCommand &c : page.commands) {
        switch (c.type) {
        case ItemType::Line:
            if (c.lineWidth > 0) {
                painter.setPen(penOf(c.lineWidth));
                painter.drawLine(c.rect.topLeft(), c.rect.bottomRight());
            }
            break;
        case ItemType::Rect:
            painter.setPen(c.lineWidth > 0 ? penOf(c.lineWidth) : QPen(Qt::NoPen));
            painter.setBrush(c.fill.isEmpty() ? QBrush(Qt::NoBrush) : QBrush(QColor(c.fill)));
            painter.drawRect(c.rect);
            painter.setBrush(Qt::NoBrush);
            break;
        case ItemType::Text:
            paintText(painter, c);
            if (!c.frame.isEmpty() && c.lineWidth > 0) {
                painter.setPen(penOf(c.lineWidth));
                const QRectF &r = c.rect;
                if (c.frame.contains(QLatin1Char('L')))
                    painter.drawLine(r.topLeft(), r.bottomLeft());
                if (c.frame.contains(QLatin1Char('T')))
                    painter.drawLine(r.topLeft(), r.topRight());
                if (c.frame.contains(QLatin1Char('R')))
                    painter.drawLine(r.topRight(), r.bottomRight());
                if (c.frame.contains(QLatin1Char('B')))
                    painter.drawLine(r.bottomLeft(), r.bottomRight());
            }
            break;
        }
    }
    painter.restore();
}

QPageLayout PageLayoutOf(const ReportTemplate &report)
{
    const double w = report.page.width;
    const double h = report.page.height;
    const bool landscape = w > h;
    // Page sizes are given in portrait; the orientation turns them.
    const QSizeF portrait = landscape ? QSizeF(h, w) : QSizeF(w, h);
    const QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

bool PrintPages(QPrinter &printer, const std::vector<PreparedPage> &pages, int first, int last)
{
    const int count = static_cast<int>(pages.size());
    if (first <= 0)
        first = 1;
    if (last <= 0 || last > count)
        last = count;
    if (count == 0 || first > last)
        return true;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The full page is the painter's device: margins are the template's.
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF pageRect = printer.pageRect(QPrinter::DevicePixel);
    const QPointF origin = paper.topLeft() - pageRect.topLeft();
    for (int i = first; i <= last; ++i) {
        if (i > first)
            printer.newPage();
        painter.save();
        BeginPageTransform(painter, printer.resolution(), origin);
        PaintPage(painter, pages[i - 1]);
        painter.restore();
    }
    painter.end();
    return true;
}
