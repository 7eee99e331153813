#include "printing/reportrenderer.h"

#include "data/textforms.h"
#include "printing/continuation.h"
#include "printing/textfit.h"
#include "services/programfont.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

double numberOf(const QString &text)
{
    if (!IsFloatText(text))
        return 0;
    return text.trimmed().toDouble();
}

// The fonts of a text: the item's own, the template's, then those of the
// program that the template does not name (a template made before a font
// joined the program's list still finds every character).
QStringList familiesOf(const ReportTemplate &report, const QString &itemFamily)
{
    QStringList families = report.families;
    if (!itemFamily.isEmpty())
        families.prepend(itemFamily);
    for (const QString &family : ProgramFontFamilies())
        if (!families.contains(family, Qt::CaseInsensitive))
            families << family;
    return families;
}

// The commands of one band run, from the band's top, and the texts it cut.
struct BandRun {
    std::vector<DrawCommand> commands;
    int height = 0; // 0.1 mm; a detail row that grew is higher than its band
    std::vector<Overflow> cuts;
    QStringList whole; // the texts it shows whole
};

// What the fields of one band run read.
struct FieldContext {
    const ReportRow *master = nullptr;
    const ReportRow *detail = nullptr;
    const std::vector<int> *masterDetails = nullptr; // detail rows of the master row
    const ReportData *data = nullptr;
    int row = 0; // number of the detail row within its master row (detail band)
    int page = 0; // page number within the form
    bool blank = false; // a padding row: every field is empty
};

// The literal text of an item that shows no field ("商品名称"), or "".
QString literalOf(const ReportItem &item)
{
    return item.type == ItemType::Text && !item.text.contains(QLatin1Char('[')) ? item.text.trimmed() : QString();
}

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
    BandRun lay(const ReportBand *band, const FieldContext &ctx);
    void put(BandRun run, int top, bool keepCuts);
    void keep(Overflow cut);
    void placeOverflows(int master);
    int placeInBlankRows(int master, const ReportBand &detail, int rows, const BandRun &footer);
    bool placed(const Overflow &cut) const;
    bool saidElsewhere(const Overflow &cut, const QSet<QString> &whole, int master) const;
    QString formName(int master) const;
    // The text with its fields filled in; *absent: the text names a column
    // and every column it names holds no value in its row.
    QString fill(const QString &text, const FieldContext &ctx, bool *absent = nullptr);
    QString sumOf(const QString &column, const FieldContext &ctx);
    QString totalOf(const QString &column);
    FieldContext context(int master) const;
    // The group value of a master row ("" without a group column).
    QString groupOf(int master) const;
    // True when master row m begins a form of its own.
    bool beginsForm(int m) const;
    QString captionOf(const ReportItem &item);
    QString groupCaption() const;

    const ReportTemplate &m_t;
    const ReportData &m_d;
    QString m_link;
    QString m_group;
    QStringList m_lineName;
    std::vector<std::vector<int>> m_details;
    std::vector<PreparedPage> m_pages;
    int m_y = 0;
    int m_footerTop = 0;
    int m_rowRoom = 0; // the highest a detail row may grow to: a page's room under the master header
    QHash<QString, QString> m_totals;
    std::vector<Overflow> m_overflows; // of the group being laid out
    QSet<QString> m_whole; // the texts the group shows whole
    std::vector<Overflow> m_placed; // the texts of the group printed in its blank rows
    TextMeasures m_measures;
    QHash<const ReportItem *, QString> m_captions;
    QString m_groupCaption;
    int m_form = -1; // the form being laid out
    int m_formFirstPage = 0; // the index of its first page
    std::vector<int> m_formOfPage;
};

QString Layout::groupOf(int master) const
{
    return m_group.isEmpty() ? QString() : m_d.masters[master].value(m_group.toLower());
}

// Without a group column the report is one form; with one, consecutive
// master rows of one group value are a form, and a master row without a
// value is a form of its own.
bool Layout::beginsForm(int m) const
{
    if (m == 0)
        return true;
    return !m_group.isEmpty() && (groupOf(m).isEmpty() || groupOf(m) != groupOf(m - 1));
}

FieldContext Layout::context(int master) const
{
    FieldContext ctx;
    ctx.data = &m_d;
    ctx.page = static_cast<int>(m_pages.size()) - m_formFirstPage;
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

QString Layout::fill(const QString &text, const FieldContext &ctx, bool *absent)
{
    static const QRegularExpression field(
        QStringLiteral("\\[(#[a-z]+|(sum|total)\\(([A-Za-z_][A-Za-z0-9_]*)\\)|[A-Za-z_][A-Za-z0-9_]*)\\]"));
    if (absent)
        *absent = false;
    if (!text.contains(QLatin1Char('[')))
        return text;
    QString out;
    qsizetype last = 0;
    // Whether the text names a column, and whether any of its fields has a
    // value (an empty text is one; the report's own fields always have one).
    bool named = false, valued = false;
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
            // A column of the detail row, else of the master row. One the
            // row does not have prints nothing, but is not absent.
            const QString column = name.toLower();
            const ReportRow *row = ctx.detail && ctx.detail->contains(column) ? ctx.detail : ctx.master;
            const QString value = row ? row->value(column) : QString();
            out += value;
            named = true;
            valued = valued || !value.isNull() || !row || !row->contains(column);
            continue;
        }
        valued = true;
    }
    out += text.mid(last);
    if (absent)
        *absent = !ctx.blank && named && !valued;
    return out;
}

// The title a detail cell stands under: the literal text of the heads'
// item that spans most nearly the cell's width ("明细重量", not the form's
// title over the whole width), or "".
QString Layout::captionOf(const ReportItem &item)
{
    auto known = m_captions.constFind(&item);
    if (known != m_captions.constEnd())
        return known.value();
    QString caption;
    double best = 0;
    for (BandType type : {BandType::MasterHeader, BandType::PageHeader}) {
        const ReportBand *band = m_t.band(type);
        if (!band || !caption.isEmpty())
            continue;
        for (const ReportItem &title : band->items) {
            const QString text = literalOf(title);
            const double shared = std::min(item.x + item.width, title.x + title.width) - std::max(item.x, title.x);
            const double spanned = std::max(item.x + item.width, title.x + title.width) - std::min(item.x, title.x);
            if (!text.isEmpty() && spanned > 0 && shared / spanned >= std::max(best, 0.5) && shared / spanned > best) {
                best = shared / spanned;
                caption = text;
            }
        }
    }
    m_captions.insert(&item, caption);
    return caption;
}

// The words the heads print before the group column ("单号" of
// "单号：[djh]"), or "".
QString Layout::groupCaption() const
{
    if (m_group.isEmpty())
        return QString();
    const QString field = QLatin1Char('[') + m_group + QLatin1Char(']');
    for (BandType type : {BandType::MasterHeader, BandType::PageHeader}) {
        const ReportBand *band = m_t.band(type);
        if (!band)
            continue;
        for (const ReportItem &item : band->items) {
            const qsizetype at = item.text.indexOf(field, 0, Qt::CaseInsensitive);
            if (item.type != ItemType::Text || at < 0)
                continue;
            QString label = item.text.left(at);
            label = label.mid(label.lastIndexOf(QLatin1Char(']')) + 1).trimmed();
            while (label.endsWith(QChar(0xFF1A)) || label.endsWith(QLatin1Char(':')))
                label.chop(1);
            return label.trimmed();
        }
    }
    return QString();
}

// The band's items with their fields filled in and their texts fitted. A
// detail row grows, up to its band's maxHeight, so that its texts fit: the
// items that reach its bottom grow with it.
BandRun Layout::lay(const ReportBand *band, const FieldContext &ctx)
{
    BandRun run;
    if (!band)
        return run;
    run.height = band->height;
    const bool line = band->type == BandType::Detail && ctx.detail && !ctx.blank;
    const int growth = line ? std::max(0, std::min(band->maxHeight, m_rowRoom) - band->height) : 0;
    const int left = m_t.contentLeft();
    for (const ReportItem &item : band->items) {
        const QRectF rect(left + item.x, item.y, item.width, item.height);
        bool absent = false;
        const QString text = item.type == ItemType::Text ? fill(item.text, ctx, &absent) : QString();
        // A text whose columns all hold no value in the row is left out,
        // words and frame: its label over nothing would read as a value
        // left blank.
        if (absent)
            continue;
        DrawCommand c = CommandForItem(m_t, item, rect, text);
        if (c.type == ItemType::Text && !c.text.isEmpty()) {
            const bool grows = growth > 0 && item.y + item.height >= band->height;
            TextBox box;
            box.text = c.text;
            box.families = c.families;
            box.bold = c.bold;
            box.size = c.size;
            box.wrap = c.wrap;
            box.shrink = c.shrink;
            box.list = line && c.wrap;
            box.width = c.rect.width() - 2 * c.padding;
            box.height = c.rect.height();
            box.maxHeight = grows ? box.height + growth : 0;
            const TextFit fit = FitText(m_measures, box);
            if (fit.cut) {
                Overflow cut;
                cut.text = c.text;
                cut.items = fit.items;
                if (line) {
                    cut.row = ctx.row;
                    cut.caption = captionOf(item);
                }
                run.cuts.push_back(std::move(cut));
            } else {
                run.whole << c.text;
            }
            c.text = fit.text;
            c.size = fit.size;
            if (grows)
                run.height = std::max(run.height, static_cast<int>(std::ceil(item.y + fit.height)));
        }
        run.commands.push_back(std::move(c));
    }
    // The line is named by its name columns, but for those printed in full
    // after the form anyway.
    if (line && !run.cuts.empty()) {
        QStringList name;
        for (const QString &column : m_lineName) {
            const QString value = ctx.detail->value(column.toLower());
            if (std::none_of(run.cuts.begin(), run.cuts.end(), [&value](const Overflow &o) { return o.text == value; }))
                name << value;
        }
        for (Overflow &cut : run.cuts)
            cut.heading = name.join(QLatin1Char(' ')).trimmed();
    }
    // Every edge on the band's bottom or below it moves down with the bottom.
    const double bottom = band->height;
    const int grown = run.height - band->height;
    if (grown > 0)
        for (DrawCommand &c : run.commands) {
            double top = c.rect.y();
            double end = c.rect.y() + c.rect.height();
            if (top >= bottom)
                top += grown;
            if (end >= bottom)
                end += grown;
            c.rect = QRectF(c.rect.x(), top, c.rect.width(), end - top);
        }
    return run;
}

// Puts a band run on the current page at `top`; the texts it cut are printed
// after the form when `keepCuts`.
void Layout::put(BandRun run, int top, bool keepCuts)
{
    PreparedPage &page = m_pages.back();
    for (DrawCommand &c : run.commands) {
        c.rect.translate(0, top);
        page.commands.push_back(std::move(c));
    }
    for (const QString &text : run.whole)
        m_whole.insert(text);
    if (keepCuts)
        for (Overflow &cut : run.cuts)
            keep(std::move(cut));
}

// A text cut in its box, kept once however often its band is printed.
void Layout::keep(Overflow cut)
{
    if (placed(cut)
        || std::any_of(m_overflows.begin(), m_overflows.end(), [&cut](const Overflow &o) { return SameCut(o, cut); }))
        return;
    m_overflows.push_back(std::move(cut));
}

// The name of a master row's form after a continuation's title ("单号：A"),
// or "" without a group column.
QString Layout::formName(int master) const
{
    const QString group = groupOf(master);
    if (group.isEmpty() || m_groupCaption.isEmpty())
        return group;
    return m_groupCaption + QStringLiteral("：") + group;
}

// A text of the heads and feet that the form shows whole elsewhere, or that
// names the form in the continuation's title, is not said again.
bool Layout::saidElsewhere(const Overflow &cut, const QSet<QString> &whole, int master) const
{
    return cut.row == 0
           && (whole.contains(cut.text) || cut.text == m_groupCaption + QStringLiteral("：") + groupOf(master));
}

// In place of blank rows of the form's last page: as many of the texts cut
// short as fit there, in their order, in one box across the detail band
// framed as its rows are. The texts of the form so far and those its
// footer will cut go in; what does not fit follows the form. Returns the
// number of blank rows the box takes.
int Layout::placeInBlankRows(int master, const ReportBand &detail, int rows, const BandRun &footer)
{
    std::vector<Overflow> cuts = m_overflows;
    for (const Overflow &cut : footer.cuts)
        if (std::none_of(cuts.begin(), cuts.end(), [&cut](const Overflow &o) { return SameCut(o, cut); }))
            cuts.push_back(cut);
    QSet<QString> whole = m_whole;
    for (const QStringList &texts : {footer.whole, lay(m_t.band(BandType::PageFooter), context(master)).whole})
        for (const QString &text : texts)
            whole.insert(text);
    std::erase_if(cuts, [&](const Overflow &o) { return saidElsewhere(o, whole, master); });
    if (cuts.empty())
        return 0;

    const BandSpan span = SpanOf(detail);
    const int inset = InsetOf(detail);
    const double width = span.right - span.left - 2 * inset;
    if (width <= 0)
        return 0;
    const QStringList families = familiesOf(m_t, QString());
    // The first `count` texts at a size, in the rows they need with a
    // quarter of a line of room above and below.
    struct Boxed {
        ContinuationText text;
        double size = 0, lineHeight = 0;
        size_t count = 0;
        int rows = 0;
    };
    auto boxed = [&](double size, size_t count) {
        const TextMeasure &measure = m_measures.at(families, false, size);
        Boxed b{ContinuationOf({cuts.begin(), cuts.begin() + static_cast<std::ptrdiff_t>(count)}, formName(master),
                               measure, width),
                size, ContinuationLineHeight(measure), count};
        b.rows = static_cast<int>(std::ceil((b.text.lines() + 0.5) * b.lineHeight / detail.height));
        return b;
    };
    // All of them, made smaller down to 6 pt where that saves a page of
    // their own; else as many as fit, from the first, at their own size.
    Boxed fit;
    for (double size = m_t.fontSize; size >= kSmallestTextSize && fit.count == 0; size -= 0.5)
        if (Boxed whole = boxed(size, cuts.size()); whole.rows <= rows)
            fit = std::move(whole);
    const bool all = fit.count > 0;
    for (size_t count = 1; !all && count < cuts.size(); ++count) {
        Boxed some = boxed(m_t.fontSize, count);
        if (some.rows > rows)
            break;
        fit = std::move(some);
    }
    if (fit.count == 0)
        return 0;

    const QRectF box(m_t.contentLeft() + span.left, m_y, span.right - span.left, fit.rows * detail.height);
    PreparedPage &page = m_pages.back();
    for (DrawCommand &c : FrameLikeRows(m_t, detail, m_t.contentLeft(), box))
        page.commands.push_back(std::move(c));
    double y = box.top() + (box.height() - fit.text.lines() * fit.lineHeight) / 2;
    auto line = [&](const QString &piece, bool bold) {
        const QRectF rect(box.left() + inset, y, width, fit.lineHeight);
        page.commands.push_back(ContinuationLine(piece, bold, rect, families, fit.size));
        y += fit.lineHeight;
    };
    for (const QString &piece : fit.text.title)
        line(piece, true);
    for (const QStringList &entry : fit.text.entries)
        for (const QString &piece : entry)
            line(piece, false);
    // Printed: not again after the form, whichever band cuts them again.
    m_placed.insert(m_placed.end(), cuts.begin(), cuts.begin() + static_cast<std::ptrdiff_t>(fit.count));
    std::erase_if(m_overflows, [this](const Overflow &o) { return placed(o); });
    m_y += fit.rows * detail.height;
    return fit.rows;
}

bool Layout::placed(const Overflow &cut) const
{
    return std::any_of(m_placed.begin(), m_placed.end(), [&cut](const Overflow &o) { return SameCut(o, cut); });
}

// The texts cut short in the boxes of a group, in full, after its last
// line: under a title naming their columns and the group, line by line,
// over as many pages as they need.
void Layout::placeOverflows(int master)
{
    // The page head and foot of the form are laid out on every page, also
    // after this; what they cut is printed here.
    const FieldContext ctx = context(master);
    for (BandType type : {BandType::PageHeader, BandType::PageFooter}) {
        BandRun run = lay(m_t.band(type), ctx);
        for (const QString &text : run.whole)
            m_whole.insert(text);
        for (Overflow &cut : run.cuts)
            keep(std::move(cut));
    }
    std::erase_if(m_overflows, [&](const Overflow &o) { return saidElsewhere(o, m_whole, master); });
    m_whole.clear();
    m_placed.clear();
    if (m_overflows.empty())
        return;
    const double size = m_t.fontSize;
    const QStringList families = familiesOf(m_t, QString());
    const TextMeasure &measure = m_measures.at(families, false, size);
    const double lineHeight = ContinuationLineHeight(measure);
    const double width = m_t.contentWidth();
    auto line = [&](const QString &text, bool bold) {
        if (m_y + lineHeight > m_footerTop) {
            finishPage(master);
            startPage(master);
        }
        m_pages.back().commands.push_back(
            ContinuationLine(text, bold, QRectF(m_t.contentLeft(), m_y, width, lineHeight), families, size));
        m_y += static_cast<int>(lineHeight);
    };
    if (m_y + 3 * lineHeight > m_footerTop) {
        finishPage(master);
        startPage(master);
    } else {
        m_y += static_cast<int>(lineHeight / 2); // a little room after the form
    }
    const ContinuationText text = ContinuationOf(m_overflows, formName(master), measure, width);
    for (const QString &piece : text.title)
        line(piece, true);
    for (const QStringList &lines : text.entries) {
        // A text that fits on a page is kept together on one.
        const double room = m_footerTop - m_t.contentTop() - height(BandType::PageHeader);
        if (m_y + lines.size() * lineHeight > m_footerTop && lines.size() * lineHeight <= room) {
            finishPage(master);
            startPage(master);
        }
        for (const QString &piece : lines)
            line(piece, false);
    }
    m_overflows.clear();
}

void Layout::startPage(int master)
{
    PreparedPage page;
    page.width = m_t.pageWidthUnits();
    page.height = m_t.pageHeightUnits();
    m_pages.push_back(std::move(page));
    m_formOfPage.push_back(m_form);
    m_y = m_t.contentTop();
    m_footerTop = m_t.contentBottom() - height(BandType::PageFooter);
    put(lay(m_t.band(BandType::PageHeader), context(master)), m_y, false);
    m_y += height(BandType::PageHeader);
}

void Layout::finishPage(int master)
{
    put(lay(m_t.band(BandType::PageFooter), context(master)), m_footerTop, false);
}

std::vector<PreparedPage> Layout::run()
{
    m_details = m_d.detailsByMaster(m_link);
    m_groupCaption = groupCaption();
    const ReportBand *header = m_t.band(BandType::MasterHeader);
    const ReportBand *detail = m_t.band(BandType::Detail);
    const ReportBand *footer = m_t.band(BandType::MasterFooter);
    const int headerHeight = height(BandType::MasterHeader);
    const int detailHeight = height(BandType::Detail);
    const int footerHeight = height(BandType::MasterFooter);
    m_rowRoom = m_t.contentBottom() - m_t.contentTop() - height(BandType::PageHeader) - height(BandType::PageFooter)
                - headerHeight;
    auto putHeader = [&](int m) {
        put(lay(header, context(m)), m_y, true);
        m_y += headerHeight;
    };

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
        const bool endsForm = m + 1 == masters || group.isEmpty() || groupOf(m + 1) != group;
        // A form begins on a page of its own, numbered from 1.
        const bool newForm = beginsForm(m);
        // What must follow the master header on its page: a detail row, or
        // the footer when there is none.
        const int firstNeed = detail && !rows.empty() ? detailHeight : footerHeight;
        if (open && (newForm || m_t.masterNewPage || m_y + headerHeight + firstNeed > m_footerTop)) {
            finishPage(m - 1);
            open = false;
        }
        if (newForm) {
            ++m_form;
            m_formFirstPage = static_cast<int>(m_pages.size());
        }
        if (!open) {
            startPage(m);
            open = true;
        }
        putHeader(m);

        int onPage = 0;
        if (detail) {
            for (int index : rows) {
                auto lineContext = [&] {
                    FieldContext ctx = context(m);
                    ctx.detail = &m_d.details[index];
                    ctx.row = number + 1;
                    return ctx;
                };
                BandRun row = lay(detail, lineContext());
                if (m_y + row.height > m_footerTop) {
                    // The master row continues on the next page, under its header again.
                    finishPage(m);
                    startPage(m);
                    putHeader(m);
                    onPage = 0;
                    row = lay(detail, lineContext());
                }
                ++number;
                const int rowHeight = row.height;
                put(std::move(row), m_y, true);
                m_y += rowHeight;
                ++onPage;
            }
            // Blank rows keep a short page's table at its full length, as far
            // as the page has room for them and the footer. On the form's
            // last page the texts cut short take their place where they fit.
            int blanks = 0;
            while (onPage + blanks < detail->fillRows
                   && m_y + (blanks + 1) * detailHeight + footerHeight <= m_footerTop)
                ++blanks;
            if (endsForm && blanks > 0)
                blanks -= placeInBlankRows(m, *detail, blanks, lay(footer, context(m)));
            FieldContext blank = context(m);
            blank.blank = true;
            for (; blanks > 0; --blanks) {
                put(lay(detail, blank), m_y, false);
                m_y += detailHeight;
            }
        }
        if (footer) {
            if (m_y + footerHeight > m_footerTop) {
                finishPage(m);
                startPage(m);
                putHeader(m);
            }
            put(lay(footer, context(m)), m_y, true);
            m_y += footerHeight;
        }
        // After the group's last page: the texts its boxes cut short.
        if (endsForm)
            placeOverflows(m);
    }
    if (open)
        finishPage(masters - 1);

    // The number of pages of each page's form.
    std::vector<int> pagesOfForm(static_cast<size_t>(m_form + 1), 0);
    for (int form : m_formOfPage)
        ++pagesOfForm[form];
    for (size_t p = 0; p < m_pages.size(); ++p) {
        const QString count = QString::number(pagesOfForm[m_formOfPage[p]]);
        for (DrawCommand &c : m_pages[p].commands)
            if (c.type == ItemType::Text)
                c.text.replace(kPagesMarker, count);
    }
    return std::move(m_pages);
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

DrawCommand CommandForItem(const ReportTemplate &report, const ReportItem &item, const QRectF &rect,
                           const QString &text)
{
    DrawCommand c;
    c.type = item.type;
    c.rect = rect;
    c.text = text;
    c.families = familiesOf(report, item.family);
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
