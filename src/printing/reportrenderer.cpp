#include "printing/reportrenderer.h"

#include "data/textforms.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QFontMetricsF>
#include <QTextLayout>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// Stands for the number of pages until the last page is laid out.
const QChar kPagesMarker(0xE000);

// 1 pt = 0.3528 mm = 3.528 units of 0.1 mm.
constexpr double kUnitsPerPoint = 254.0 / 72.0;

double numberOf(const QString &text)
{
    if (!IsFloatText(text))
        return 0;
    return text.trimmed().toDouble();
}

// --- Breaking a text into lines. A text wraps only where a reader expects
// it: after a ";" that ends an item of a list, after a blank, and between
// Chinese characters; never inside a number or a word of Latin letters.

bool isItemEnd(QChar c)
{
    return c == QLatin1Char(';') || c == QChar(0xFF1B); // ";" or "；"
}

// True when a line may end after text[i].
bool breakAfter(const QString &text, qsizetype i)
{
    if (i + 1 >= text.size())
        return true;
    const QChar c = text[i];
    const QChar next = text[i + 1];
    if (isItemEnd(c) || c.isSpace())
        return true;
    // Between two characters of which one is not ASCII (Chinese text).
    return c.unicode() >= 0x80 || next.unicode() >= 0x80;
}

// Splits one paragraph into the pieces between its break points.
QStringList breakPieces(const QString &text)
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

// The lines of a text in a box `width` wide, measured with `advance` (a
// text's width). A piece wider than the box stands on a line of its own
// (the caller sees it in the widest line). Explicit line ends are kept.
QStringList breakLines(const QString &text, const std::function<double(const QString &)> &advance, double width)
{
    QStringList lines;
    QString body = text;
    body.replace(QLatin1String("\r\n"), QStringLiteral("\n"));
    body.replace(QChar::LineSeparator, QLatin1Char('\n'));
    for (const QString &paragraph : body.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString &piece : breakPieces(paragraph)) {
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

// The items of a list text ("22.5;23;24.5;"), without their ";"; empty
// items dropped.
QStringList listItems(const QString &text)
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

// The smallest size a list is printed at; below it, the list is cut short
// and printed in full after the last line of its group.
constexpr double kSmallestListSize = 6;

// Text measured in 0.1 mm at a given point size, for the layout (the
// painter measures again on its device).
class Measure {
public:
    Measure(const QStringList &families, bool bold, double size)
    {
        m_font.setFamilies(families);
        m_font.setBold(bold);
        m_font.setHintingPreference(QFont::PreferNoHinting);
        // Measured eight times larger than needed: the pixel size is whole.
        m_font.setPixelSize(std::max(1, static_cast<int>(std::lround(size * kUnitsPerPoint * kScale))));
        m_metrics = std::make_unique<QFontMetricsF>(m_font);
    }
    double advance(const QString &text) const { return m_metrics->horizontalAdvance(text) / kScale; }
    double lineHeight() const { return m_metrics->height() / kScale; }
    // The lines of the text in the width, or none when a piece is wider.
    bool fits(const QString &text, double width, double height, QStringList *lines = nullptr) const
    {
        const QStringList broken = breakLines(
            text, [this](const QString &t) { return advance(t); }, width);
        if (lines)
            *lines = broken;
        if (broken.size() * lineHeight() > height)
            return false;
        for (const QString &line : broken)
            if (advance(line) > width)
                return false;
        return true;
    }

private:
    static constexpr double kScale = 8;
    QFont m_font;
    std::unique_ptr<QFontMetricsF> m_metrics;
};

// A list that did not fit its cell: printed in full after the last line of
// its group.
struct Overflow {
    int row = 0; // the line's running number
    QString heading; // the line's name columns
    QString text; // the whole list
    int items = 0;
};

// What the fields of one band run read.
struct FieldContext {
    const ReportRow *master = nullptr;
    const ReportRow *detail = nullptr;
    const std::vector<int> *masterDetails = nullptr; // detail rows of the master row
    const ReportData *data = nullptr;
    int row = 0; // number of the detail row within its master row (detail band)
    int page = 0; // physical page number
    bool blank = false; // a padding row: every field is empty
};

class Layout {
public:
    Layout(const ReportTemplate &t, const ReportData &d, const LayoutColumns &columns)
        : m_t(t), m_d(d), m_link(columns.link.isEmpty() ? t.linkColumn : columns.link), m_group(columns.group),
          m_lineName(columns.lineName)
    {}

    std::vector<PreparedPage> run();

private:
    int height(BandType type) const
    {
        const ReportBand *b = m_t.band(type);
        return b ? b->height : 0;
    }
    void startPage(int master);
    void finishPage(int master);
    void place(const ReportBand *band, int top, const FieldContext &ctx);
    void fitList(DrawCommand &c, const FieldContext &ctx);
    void placeOverflows(int master);
    QString fill(const QString &text, const FieldContext &ctx);
    QString sumOf(const QString &column, const FieldContext &ctx);
    QString totalOf(const QString &column);
    FieldContext context(int master) const;
    // The group value of a master row ("" without a group column).
    QString groupOf(int master) const;

    const ReportTemplate &m_t;
    const ReportData &m_d;
    QString m_link;
    QString m_group;
    QStringList m_lineName;
    std::vector<std::vector<int>> m_details;
    std::vector<PreparedPage> m_pages;
    int m_y = 0;
    int m_footerTop = 0;
    QHash<QString, QString> m_totals;
    std::vector<Overflow> m_overflows; // of the group being laid out
};

QString Layout::groupOf(int master) const
{
    return m_group.isEmpty() ? QString() : m_d.masters[master].value(m_group.toLower());
}

FieldContext Layout::context(int master) const
{
    FieldContext ctx;
    ctx.data = &m_d;
    ctx.page = static_cast<int>(m_pages.size());
    if (master >= 0 && master < static_cast<int>(m_d.masters.size())) {
        ctx.master = &m_d.masters[master];
        ctx.masterDetails = &m_details[master];
    }
    return ctx;
}

QString Layout::sumOf(const QString &column, const FieldContext &ctx)
{
    double sum = 0;
    if (ctx.masterDetails)
        for (int i : *ctx.masterDetails)
            sum += numberOf(m_d.details[i].value(column));
    return FormatGeneral(sum);
}

QString Layout::totalOf(const QString &column)
{
    auto it = m_totals.constFind(column);
    if (it != m_totals.constEnd())
        return it.value();
    double sum = 0;
    for (const ReportRow &row : m_d.details)
        sum += numberOf(row.value(column));
    const QString text = FormatGeneral(sum);
    m_totals.insert(column, text);
    return text;
}

QString Layout::fill(const QString &text, const FieldContext &ctx)
{
    static const QRegularExpression field(
        QStringLiteral("\\[(#[a-z]+|(sum|total)\\(([A-Za-z_][A-Za-z0-9_]*)\\)|[A-Za-z_][A-Za-z0-9_]*)\\]"));
    if (!text.contains(QLatin1Char('[')))
        return text;
    QString out;
    qsizetype last = 0;
    auto it = field.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        if (ctx.blank)
            continue;
        const QString name = m.captured(1);
        const QString function = m.captured(2);
        if (name == QLatin1String("#page"))
            out += QString::number(ctx.page);
        else if (name == QLatin1String("#pages"))
            out += kPagesMarker;
        else if (name == QLatin1String("#row"))
            out += ctx.row > 0 ? QString::number(ctx.row) : QString();
        else if (name.startsWith(QLatin1Char('#')))
            out += QString();
        else if (function == QLatin1String("sum"))
            out += sumOf(m.captured(3).toLower(), ctx);
        else if (function == QLatin1String("total"))
            out += totalOf(m.captured(3).toLower());
        else {
            const QString column = name.toLower();
            if (ctx.detail && ctx.detail->contains(column))
                out += ctx.detail->value(column);
            else if (ctx.master)
                out += ctx.master->value(column);
        }
    }
    out += text.mid(last);
    return out;
}

void Layout::place(const ReportBand *band, int top, const FieldContext &ctx)
{
    if (!band)
        return;
    PreparedPage &page = m_pages.back();
    const int left = m_t.contentLeft();
    for (const ReportItem &item : band->items) {
        const QRectF rect(left + item.x, top + item.y, item.width, item.height);
        DrawCommand c = CommandForItem(m_t, item, rect, item.type == ItemType::Text ? fill(item.text, ctx) : QString());
        if (c.type == ItemType::Text && c.wrap && ctx.detail && !ctx.blank)
            fitList(c, ctx);
        page.commands.push_back(std::move(c));
    }
}

// A list in a detail cell (detail weights "22.5;23;24.5;") is printed whole:
// at its own size when it fits, else smaller down to 6 pt; when it does not
// fit even then, the cell shows the items that fit and "…(共N条，见续页)", and the
// whole list is printed after the last line of its group. It is never cut
// through an item.
void Layout::fitList(DrawCommand &c, const FieldContext &ctx)
{
    const QStringList items = listItems(c.text);
    if (items.size() < 2)
        return;
    // A little room is left for the device's own rounding of the glyphs.
    const double width = (c.rect.width() - 2 * c.padding) * 0.96;
    const double height = c.rect.height() * 0.96;
    const double smallest = std::min(c.size, kSmallestListSize);
    for (double size = c.size; size >= smallest - 1e-9; size -= 0.25)
        if (Measure(c.families, c.bold, size).fits(c.text, width, height)) {
            c.size = size;
            return;
        }
    const Measure measure(c.families, c.bold, smallest);
    const QString tail = QStringLiteral("…(共%1条，见续页)").arg(items.size());
    auto shortList = [&items, &tail](qsizetype keep) {
        QString text;
        for (qsizetype i = 0; i < keep; ++i)
            text += items[i] + QLatin1Char(';');
        return text + tail;
    };
    qsizetype keep = items.size() - 1;
    while (keep > 0 && !measure.fits(shortList(keep), width, height))
        --keep;
    Overflow overflow;
    overflow.row = ctx.row;
    QStringList name;
    for (const QString &column : m_lineName)
        name << ctx.detail->value(column.toLower());
    overflow.heading = name.join(QLatin1Char(' ')).trimmed();
    overflow.text = c.text;
    overflow.items = static_cast<int>(items.size());
    m_overflows.push_back(std::move(overflow));
    c.text = shortList(keep);
    c.size = smallest;
}

// The lists cut short in the cells of a group, in full, after its last
// line: under a title naming the group, line by line, over as many pages
// as they need.
void Layout::placeOverflows(int master)
{
    if (m_overflows.empty())
        return;
    const double size = m_t.fontSize;
    const Measure measure(m_t.families, false, size);
    const double lineHeight = std::ceil(measure.lineHeight() * 1.2);
    const double width = m_t.contentWidth();
    const QString group = groupOf(master);
    const QString title =
        group.isEmpty() ? QStringLiteral("明细重量（续）") : QStringLiteral("明细重量（续）　单号：%1").arg(group);
    auto line = [&](const QString &text, bool bold) {
        if (m_y + lineHeight > m_footerTop) {
            finishPage(master);
            startPage(master);
        }
        DrawCommand c;
        c.type = ItemType::Text;
        c.rect = QRectF(m_t.contentLeft(), m_y, width, lineHeight);
        c.text = text;
        c.families = m_t.families;
        c.size = size;
        c.bold = bold;
        c.valign = VAlign::Middle;
        m_pages.back().commands.push_back(std::move(c));
        m_y += static_cast<int>(lineHeight);
    };
    if (m_y + 3 * lineHeight > m_footerTop) {
        finishPage(master);
        startPage(master);
    } else {
        m_y += static_cast<int>(lineHeight / 2); // a little room after the form
    }
    line(title, true);
    for (const Overflow &o : m_overflows) {
        line(QStringLiteral("序号%1　%2　明细重量（共%3条）：").arg(o.row).arg(o.heading).arg(o.items), false);
        const QStringList lines = breakLines(
            o.text, [&measure](const QString &t) { return measure.advance(t); }, width * 0.96);
        for (const QString &text : lines)
            line(text, false);
    }
    m_overflows.clear();
}

void Layout::startPage(int master)
{
    PreparedPage page;
    page.width = m_t.pageWidthUnits();
    page.height = m_t.pageHeightUnits();
    m_pages.push_back(std::move(page));
    m_y = m_t.contentTop();
    m_footerTop = m_t.contentBottom() - height(BandType::PageFooter);
    place(m_t.band(BandType::PageHeader), m_y, context(master));
    m_y += height(BandType::PageHeader);
}

void Layout::finishPage(int master)
{
    place(m_t.band(BandType::PageFooter), m_footerTop, context(master));
}

std::vector<PreparedPage> Layout::run()
{
    m_details = m_d.detailsByMaster(m_link);
    const ReportBand *header = m_t.band(BandType::MasterHeader);
    const ReportBand *detail = m_t.band(BandType::Detail);
    const ReportBand *footer = m_t.band(BandType::MasterFooter);
    const int headerHeight = height(BandType::MasterHeader);
    const int detailHeight = height(BandType::Detail);
    const int footerHeight = height(BandType::MasterFooter);

    bool open = false;
    // Row numbers run on over the master rows of one group; a master row
    // without a group value numbers its rows from 1.
    int number = 0;
    QString group;
    const int masters = static_cast<int>(m_d.masters.size());
    for (int m = 0; m < masters; ++m) {
        const std::vector<int> &rows = m_details[m];
        if (groupOf(m).isEmpty() || groupOf(m) != group)
            number = 0;
        group = groupOf(m);
        // What must follow the master header on its page: a detail row, or
        // the footer when there is none.
        const int firstNeed = detail && !rows.empty() ? detailHeight : footerHeight;
        if (open && (m_t.masterNewPage || m_y + headerHeight + firstNeed > m_footerTop)) {
            finishPage(m - 1);
            open = false;
        }
        if (!open) {
            startPage(m);
            open = true;
        }
        place(header, m_y, context(m));
        m_y += headerHeight;

        int onPage = 0;
        if (detail) {
            for (int index : rows) {
                if (m_y + detailHeight > m_footerTop) {
                    // The master row continues on the next page, under its header again.
                    finishPage(m);
                    startPage(m);
                    place(header, m_y, context(m));
                    m_y += headerHeight;
                    onPage = 0;
                }
                FieldContext ctx = context(m);
                ctx.detail = &m_d.details[index];
                ctx.row = ++number;
                place(detail, m_y, ctx);
                m_y += detailHeight;
                ++onPage;
            }
            // Blank rows keep a short page's table at its full length, as far
            // as the page has room for them and the footer.
            FieldContext blank = context(m);
            blank.blank = true;
            while (onPage < detail->fillRows && m_y + detailHeight + footerHeight <= m_footerTop) {
                place(detail, m_y, blank);
                m_y += detailHeight;
                ++onPage;
            }
        }
        if (footer) {
            if (m_y + footerHeight > m_footerTop) {
                finishPage(m);
                startPage(m);
                place(header, m_y, context(m));
                m_y += headerHeight;
            }
            place(footer, m_y, context(m));
            m_y += footerHeight;
        }
        // After the group's last page: the lists its cells cut short.
        if (m + 1 == masters || group.isEmpty() || groupOf(m + 1) != group)
            placeOverflows(m);
    }
    if (open)
        finishPage(static_cast<int>(m_d.masters.size()) - 1);

    const QString count = QString::number(m_pages.size());
    for (PreparedPage &page : m_pages)
        for (DrawCommand &c : page.commands)
            if (c.type == ItemType::Text)
                c.text.replace(kPagesMarker, count);
    return std::move(m_pages);
}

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
        const QFontMetricsF metrics(font);
        body = breakLines(
                   text, [&metrics](const QString &t) { return metrics.horizontalAdvance(t); }, width)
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

// Texts are laid out and drawn in device pixels, with the font at the
// device's own size: glyphs (and the emboldening of fonts without a bold
// face) then look the same on the screen, the printer and in the PDF.
void paintText(QPainter &painter, const DrawCommand &c)
{
    if (c.text.isEmpty())
        return;
    const QTransform toDevice = painter.worldTransform();
    const double scale = toDevice.m11();
    const QRectF box = toDevice.mapRect(c.rect);
    const QRectF inner = box.adjusted(c.padding * scale, 0, -c.padding * scale, 0);
    if (inner.width() <= 0 || inner.height() <= 0)
        return;
    const double pixelsPerPoint = kUnitsPerPoint * scale;
    double size = c.size;
    double textHeight = 0, widest = 0;
    QFont font = fontOf(c, size, pixelsPerPoint);
    auto layout = layoutText(c.text, font, inner.width(), c.wrap, &textHeight, &widest);
    if (c.shrink) {
        const double slack = scale * 0.5;
        while ((textHeight > inner.height() + slack || widest > inner.width() + slack) && size > c.size * 0.6) {
            size *= 0.92;
            font = fontOf(c, size, pixelsPerPoint);
            layout = layoutText(c.text, font, inner.width(), c.wrap, &textHeight, &widest);
        }
    }
    double top = inner.top();
    if (c.valign == VAlign::Middle)
        top += (inner.height() - textHeight) / 2;
    else if (c.valign == VAlign::Bottom)
        top += inner.height() - textHeight;
    // A text higher than its box starts at the box's top and is cut at its bottom.
    if (textHeight > inner.height())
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

QString PreparedPage::plainText() const
{
    QStringList texts;
    for (const DrawCommand &c : commands)
        if (c.type == ItemType::Text && !c.text.isEmpty())
            texts << c.text;
    return texts.join(QLatin1Char('\n'));
}

std::vector<PreparedPage> LayoutReport(const ReportTemplate &report, const ReportData &data,
                                       const LayoutColumns &columns)
{
    return Layout(report, data, columns).run();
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

DrawCommand CommandForItem(const ReportTemplate &report, const ReportItem &item, const QRectF &rect,
                           const QString &text)
{
    DrawCommand c;
    c.type = item.type;
    c.rect = rect;
    c.text = text;
    c.families = report.families;
    if (!item.family.isEmpty())
        c.families.prepend(item.family);
    c.size = item.size > 0 ? item.size : report.fontSize;
    c.bold = item.bold;
    c.align = item.align;
    c.valign = item.valign;
    c.wrap = item.wrap;
    c.shrink = item.shrink;
    c.frame = item.frame;
    c.lineWidth = item.lineWidth;
    c.padding = item.padding;
    c.fill = item.fill;
    return c;
}
