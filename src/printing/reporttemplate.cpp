/*
 * Reads and writes report templates as JSON and checks that a template can be laid out. parseInto
 * walks the document through typed getters that throw ParseFailure on a bad value; ParseTemplate
 * catches it and returns false with an English reason. CheckTemplate then rejects sizes and band
 * layouts that break the page rules, and TemplateProblemText turns any reason into a user message
 * by its opening words, so a reason and its table entry must change together. TemplateToJson and
 * SaveTemplateFile write the same format back, using the same two name tables as the reader. Page
 * geometry is kept in millimetres and handed out in 0.1 mm units.
 */
#include "printing/reporttemplate.h"

#include "data/errors.h"

#include <QColor>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <cmath>

namespace {

// The one mapping between band types and their JSON names, used for reading (bandTypeOf) and for
// writing (BandTypeName), so renaming an entry changes the file format in both directions.
const struct {
    BandType type;
    const char *name;
} kBandNames[] = {
    {BandType::PageHeader, "pageHeader"},     {BandType::MasterHeader, "masterHeader"}, {BandType::Detail, "detail"},
    {BandType::MasterFooter, "masterFooter"}, {BandType::PageFooter, "pageFooter"},
};

// Item types and their JSON names, shared by itemTypeOf and ItemTypeName in the same way as the
// band table.
const struct {
    ItemType type;
    const char *name;
} kItemNames[] = {
    {ItemType::Text, "text"},
    {ItemType::Line, "line"},
    {ItemType::Rect, "rect"},
};

// Thrown inside the parser; turned into a false result with its reason.
struct ParseFailure {
    // TemplateProblemText picks the user message by matching the opening words of this text, so
    // its wording is part of that lookup.
    QString reason;
};

// Throwing lets a getter deep inside the parse abort the whole parse at once; ParseTemplate
// catches it, so no exception leaves the public functions.
[[noreturn]] void fail(const QString &reason)
{
    throw ParseFailure{reason};
}

// A missing or null key gives the fallback; any other non-number fails. A number must be finite
// and within ±1e6, which keeps the rounded result inside int; lround rounds halves away from zero,
// so 12.5 gives 13 and -12.5 gives -13.
int intValue(const QJsonObject &o, const char *key, int fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return fallback;
    if (!v.isDouble())
        fail(QStringLiteral("\"%1\" is not a number").arg(QLatin1String(key)));
    const double d = v.toDouble();
    if (!std::isfinite(d) || std::fabs(d) > 1e6)
        fail(QStringLiteral("\"%1\" is out of range").arg(QLatin1String(key)));
    return static_cast<int>(std::lround(d));
}

// Only the type is checked here; ranges such as the page size or font size are checked later by
// CheckTemplate.
double doubleValue(const QJsonObject &o, const char *key, double fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return fallback;
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        fail(QStringLiteral("\"%1\" is not a number").arg(QLatin1String(key)));
    return v.toDouble();
}

// With no fallback a missing key gives an empty string, so an item or band without "type" fails
// later as an unknown type.
QString stringValue(const QJsonObject &o, const char *key, const QString &fallback = QString())
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return fallback;
    if (!v.isString())
        fail(QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key)));
    return v.toString();
}

// Strict: a number such as 0 or 1 is rejected rather than read as false or true.
bool boolValue(const QJsonObject &o, const char *key, bool fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return fallback;
    if (!v.isBool())
        fail(QStringLiteral("\"%1\" is not true or false").arg(QLatin1String(key)));
    return v.toBool();
}

// A name with no entry in the table throws, so the loop never falls off the end without a value.
BandType bandTypeOf(const QString &name)
{
    for (const auto &b : kBandNames)
        if (name == QLatin1String(b.name))
            return b.type;
    fail(QStringLiteral("unknown band type \"%1\"").arg(name));
}

ItemType itemTypeOf(const QString &name)
{
    for (const auto &i : kItemNames)
        if (name == QLatin1String(i.name))
            return i.type;
    fail(QStringLiteral("unknown item type \"%1\"").arg(name));
}

// An empty name, which is what a missing key gives, means left, so templates without "align" still
// parse. The match is case-sensitive: "Left" fails.
HAlign alignOf(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String("left"))
        return HAlign::Left;
    if (name == QLatin1String("center"))
        return HAlign::Center;
    if (name == QLatin1String("right"))
        return HAlign::Right;
    fail(QStringLiteral("unknown alignment \"%1\"").arg(name));
}

VAlign valignOf(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String("middle"))
        return VAlign::Middle;
    if (name == QLatin1String("top"))
        return VAlign::Top;
    if (name == QLatin1String("bottom"))
        return VAlign::Bottom;
    fail(QStringLiteral("unknown vertical alignment \"%1\"").arg(name));
}

// Left falls through to the final return, which also covers any value outside the enum.
QString alignName(HAlign a)
{
    switch (a) {
    case HAlign::Center:
        return QStringLiteral("center");
    case HAlign::Right:
        return QStringLiteral("right");
    case HAlign::Left:
        break;
    }
    return QStringLiteral("left");
}

QString valignName(VAlign a)
{
    switch (a) {
    case VAlign::Top:
        return QStringLiteral("top");
    case VAlign::Bottom:
        return QStringLiteral("bottom");
    case VAlign::Middle:
        break;
    }
    return QStringLiteral("middle");
}

// Text fields are read only for text items and fill only for rects; such keys on other item types
// are ignored. A missing size stays 0, and itemToJson leaves a size of 0 out, so the value
// survives a save and reload.
ReportItem parseItem(const QJsonObject &o)
{
    ReportItem item;
    item.type = itemTypeOf(stringValue(o, "type"));
    item.x = intValue(o, "x", 0);
    item.y = intValue(o, "y", 0);
    item.width = intValue(o, "width", 0);
    item.height = intValue(o, "height", 0);
    item.lineWidth = doubleValue(o, "lineWidth", 2);
    if (item.type == ItemType::Text) {
        item.text = stringValue(o, "text");
        item.family = stringValue(o, "family");
        item.size = doubleValue(o, "size", 0);
        item.bold = boolValue(o, "bold", false);
        item.align = alignOf(stringValue(o, "align"));
        item.valign = valignOf(stringValue(o, "valign"));
        item.wrap = boolValue(o, "wrap", false);
        item.shrink = boolValue(o, "shrink", false);
        // Upper-casing before the check makes "lt" valid as "LT". An empty frame passes (no
        // sides), and so do repeated letters such as "LL".
        item.frame = stringValue(o, "frame").toUpper();
        item.padding = intValue(o, "padding", 0);
        // Built once, on the first text item parsed, and reused afterwards.
        static const QRegularExpression sides(QStringLiteral("^[LTRB]*$"));
        if (!sides.match(item.frame).hasMatch())
            fail(QStringLiteral("frame \"%1\" names unknown sides").arg(item.frame));
    }
    if (item.type == ItemType::Rect) {
        item.fill = stringValue(o, "fill");
        // An empty fill means none; otherwise it must be a name QColor accepts.
        if (!item.fill.isEmpty() && !QColor::isValidColorName(item.fill))
            fail(QStringLiteral("fill \"%1\" is not a colour").arg(item.fill));
    }
    return item;
}

// The reverse of parseItem. Family, size and fill are left out when empty or 0, which parse back
// to those same values; every other field is written out.
QJsonObject itemToJson(const ReportItem &item)
{
    QJsonObject o;
    o.insert(QStringLiteral("type"), ItemTypeName(item.type));
    o.insert(QStringLiteral("x"), item.x);
    o.insert(QStringLiteral("y"), item.y);
    o.insert(QStringLiteral("width"), item.width);
    o.insert(QStringLiteral("height"), item.height);
    o.insert(QStringLiteral("lineWidth"), item.lineWidth);
    if (item.type == ItemType::Text) {
        o.insert(QStringLiteral("text"), item.text);
        if (!item.family.isEmpty())
            o.insert(QStringLiteral("family"), item.family);
        if (item.size > 0)
            o.insert(QStringLiteral("size"), item.size);
        o.insert(QStringLiteral("bold"), item.bold);
        o.insert(QStringLiteral("align"), alignName(item.align));
        o.insert(QStringLiteral("valign"), valignName(item.valign));
        o.insert(QStringLiteral("wrap"), item.wrap);
        o.insert(QStringLiteral("shrink"), item.shrink);
        o.insert(QStringLiteral("frame"), item.frame);
        o.insert(QStringLiteral("padding"), item.padding);
    }
    if (item.type == ItemType::Rect && !item.fill.isEmpty())
        o.insert(QStringLiteral("fill"), item.fill);
    return o;
}

// The template is built in a local and moved into out only after CheckTemplate passes, so a failed
// parse leaves the caller's template as it was.
void parseInto(const QByteArray &json, ReportTemplate &out)
{
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // A document that parses but is not an object (an array, say) reports the parser's no-error
    // text after the colon.
    if (doc.isNull() || !doc.isObject())
        fail(QStringLiteral("not a JSON object: %1").arg(parseError.errorString()));
    const QJsonObject root = doc.object();
    // toString gives an empty string for a non-string value, so a wrongly typed format is reported
    // as not a report template rather than as a type error.
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(kReportFormat))
        fail(QStringLiteral("not a report template"));
    if (intValue(root, "version", 0) != kReportVersion)
        fail(QStringLiteral("unsupported template version"));

    ReportTemplate t;
    t.name = stringValue(root, "name");
    // toObject gives an empty object for a missing or non-object value, so each page and margin
    // value then falls back to the template's defaults.
    const QJsonObject page = root.value(QStringLiteral("page")).toObject();
    t.page.width = doubleValue(page, "width", t.page.width);
    t.page.height = doubleValue(page, "height", t.page.height);
    const QJsonObject margins = page.value(QStringLiteral("margins")).toObject();
    t.page.marginLeft = doubleValue(margins, "left", t.page.marginLeft);
    t.page.marginTop = doubleValue(margins, "top", t.page.marginTop);
    t.page.marginRight = doubleValue(margins, "right", t.page.marginRight);
    t.page.marginBottom = doubleValue(margins, "bottom", t.page.marginBottom);

    const QJsonObject font = root.value(QStringLiteral("font")).toObject();
    if (font.contains(QStringLiteral("families"))) {
        const QJsonValue families = font.value(QStringLiteral("families"));
        if (!families.isArray())
            fail(QStringLiteral("\"families\" is not a list"));
        QStringList list;
        for (const QJsonValue &f : families.toArray()) {
            if (!f.isString())
                fail(QStringLiteral("a font family is not a text"));
            list << f.toString();
        }
        // An empty families list keeps the default families instead of leaving the template with
        // none.
        if (!list.isEmpty())
            t.families = list;
    }
    t.fontSize = doubleValue(font, "size", t.fontSize);

    const QJsonObject data = root.value(QStringLiteral("data")).toObject();
    t.linkColumn = stringValue(data, "link", t.linkColumn);
    // Read from the root, not from "data"; a missing key means each master row starts a new page.
    t.masterNewPage = boolValue(root, "masterNewPage", true);

    const QJsonValue bands = root.value(QStringLiteral("bands"));
    // Bands are required: a missing key is undefined, not an array, and fails.
    if (!bands.isArray())
        fail(QStringLiteral("\"bands\" is not a list"));
    for (const QJsonValue &bv : bands.toArray()) {
        if (!bv.isObject())
            fail(QStringLiteral("a band is not an object"));
        const QJsonObject bo = bv.toObject();
        ReportBand band;
        band.type = bandTypeOf(stringValue(bo, "type"));
        band.height = intValue(bo, "height", 0);
        band.fillRows = intValue(bo, "fillRows", 0);
        band.maxHeight = intValue(bo, "maxHeight", 0);
        const QJsonValue items = bo.value(QStringLiteral("items"));
        // Items may be missing; toArray on an undefined value gives an empty list, so the band
        // simply has no items.
        if (!items.isUndefined() && !items.isArray())
            fail(QStringLiteral("\"items\" is not a list"));
        for (const QJsonValue &iv : items.toArray()) {
            if (!iv.isObject())
                fail(QStringLiteral("an item is not an object"));
            band.items.push_back(parseItem(iv.toObject()));
        }
        t.bands.push_back(std::move(band));
    }
    const QString problem = CheckTemplate(t);
    if (!problem.isEmpty())
        fail(problem);
    out = std::move(t);
}

// Rounds to 0.1 mm units: 210 mm gives 2100, and 12.34 mm gives 123.
int mmToUnits(double mm)
{
    return static_cast<int>(std::lround(mm * 10));
}

} // namespace

QString BandTypeName(BandType type)
{
    for (const auto &b : kBandNames)
        if (b.type == type)
            return QLatin1String(b.name);
    return QString();
}

QString ItemTypeName(ItemType type)
{
    for (const auto &i : kItemNames)
        if (i.type == type)
            return QLatin1String(i.name);
    return QString();
}

// Returns the first band of the type, which is the only one in any template that CheckTemplate
// passed. The pointer points into bands and becomes invalid once the vector reallocates.
const ReportBand *ReportTemplate::band(BandType type) const
{
    for (const ReportBand &b : bands)
        if (b.type == type)
            return &b;
    return nullptr;
}

ReportBand *ReportTemplate::band(BandType type)
{
    for (ReportBand &b : bands)
        if (b.type == type)
            return &b;
    return nullptr;
}

int ReportTemplate::pageWidthUnits() const
{
    return mmToUnits(page.width);
}
int ReportTemplate::pageHeightUnits() const
{
    return mmToUnits(page.height);
}
int ReportTemplate::contentLeft() const
{
    return mmToUnits(page.marginLeft);
}
int ReportTemplate::contentTop() const
{
    return mmToUnits(page.marginTop);
}
// Each term is rounded on its own: width 210 mm with margins 12.34 and 12.36 mm gives 2100 − 123 −
// 124 = 1853.
int ReportTemplate::contentWidth() const
{
    return pageWidthUnits() - mmToUnits(page.marginLeft) - mmToUnits(page.marginRight);
}
int ReportTemplate::contentBottom() const
{
    return pageHeightUnits() - mmToUnits(page.marginBottom);
}

// Returns the first problem found as an English reason, or an empty string when the template
// passes. Page sizes are checked in millimetres, everything else in 0.1 mm units.
QString CheckTemplate(const ReportTemplate &t)
{
    if (t.page.width < 10 || t.page.height < 10 || t.page.width > 2000 || t.page.height > 2000)
        return QStringLiteral("the page size is out of range");
    if (t.page.marginLeft < 0 || t.page.marginTop < 0 || t.page.marginRight < 0 || t.page.marginBottom < 0)
        return QStringLiteral("a margin is negative");
    // Checked after rounding to units, so margins that leave less than 0.05 mm also fail.
    if (t.contentWidth() <= 0 || t.contentBottom() <= t.contentTop())
        return QStringLiteral("the margins leave no room on the page");
    if (t.fontSize <= 0 || t.fontSize > 200)
        return QStringLiteral("the font size is out of range");
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(t.linkColumn).hasMatch())
        return QStringLiteral("the link column is not a column name");

    for (size_t i = 0; i < t.bands.size(); ++i) {
        const ReportBand &b = t.bands[i];
        // Compares each band with those before it, so the error names the second occurrence of a
        // type.
        for (size_t j = 0; j < i; ++j)
            if (t.bands[j].type == b.type)
                return QStringLiteral("the band \"%1\" is there twice").arg(BandTypeName(b.type));
        // Only the detail band needs a positive height; other bands may be 0 high.
        if (b.height < 0 || (b.type == BandType::Detail && b.height <= 0))
            return QStringLiteral("the band \"%1\" has no height").arg(BandTypeName(b.type));
        if (b.fillRows < 0 || b.fillRows > 1000)
            return QStringLiteral("fillRows is out of range");
        if (b.maxHeight < 0 || b.maxHeight > 20000)
            return QStringLiteral("maxHeight is out of range");
        for (const ReportItem &item : b.items) {
            // A line may have a negative width or height (drawn up or to the left), so the bounds
            // are taken from both ends: x 100 with width −40 spans 60 to 100.
            const int left = std::min(item.x, item.x + item.width);
            const int right = std::max(item.x, item.x + item.width);
            const int top = std::min(item.y, item.y + item.height);
            const int bottom = std::max(item.y, item.y + item.height);
            // Item coordinates are relative to the band: the right edge is tested against the
            // content width, the bottom edge against the band's own height.
            if (left < 0 || top < 0 || right > t.contentWidth() || bottom > b.height)
                return QStringLiteral("an item of the band \"%1\" lies outside it").arg(BandTypeName(b.type));
            // Lines may be 0 wide or high (horizontal or vertical); text and rect items need both
            // sizes.
            if (item.type != ItemType::Line && (item.width <= 0 || item.height <= 0))
                return QStringLiteral("an item of the band \"%1\" has no size").arg(BandTypeName(b.type));
            if (item.lineWidth < 0 || item.lineWidth > 50)
                return QStringLiteral("a line width is out of range");
            // A size of 0 passes here; the item then has no size of its own.
            if (item.size < 0 || item.size > 200)
                return QStringLiteral("a font size is out of range");
            // Padding applies on both sides and must leave some width: for width 100, a padding of
            // 49 passes (98 < 100) and 50 fails. The max(1, …) keeps a zero width from allowing
            // any padding above 0.
            if (item.padding < 0 || 2 * item.padding >= std::max(1, item.width))
                return QStringLiteral("a padding is out of range");
        }
    }

    // A band the template lacks counts as 0 high.
    auto height = [&t](BandType type) {
        const ReportBand *b = t.band(type);
        return b ? b->height : 0;
    };
    // room is the height left between the page header and the page footer.
    const int room = t.contentBottom() - t.contentTop() - height(BandType::PageHeader) - height(BandType::PageFooter);
    const int header = height(BandType::MasterHeader);
    // The master header must fit with one detail row and, separately, with the master footer; the
    // three together are not required to fit on one page.
    if (header + height(BandType::Detail) > room || header + height(BandType::MasterFooter) > room)
        return QStringLiteral("the bands do not fit on the page");
    return QString();
}

// Turns an English reason into the message shown to the user. Matching is by prefix, so one entry
// covers reasons with details appended, and "the band \"" covers both the duplicate band and the
// missing height. Any other reason, such as "\"x\" is not a number", gets the general message with
// the reason appended.
QString TemplateProblemText(const QString &problem)
{
    struct {
        const char *start;
        const char *text;
    } const known[] = {
        {"the file does not exist", "文件不存在。"},
        {"the file is too large", "文件太大，不是报表模板。"},
        {"the file cannot be read", "文件无法读取（可能没有读取权限）。"},
        {"not a JSON object", "文件内容不完整或格式错误，无法读取。"},
        {"not a report template", "文件不是本系统的报表模板。"},
        {"unsupported template version", "报表模板的版本不受支持。"},
        {"unknown band type", "文件中有无法识别的栏类型。"},
        {"unknown item type", "文件中有无法识别的项目类型。"},
        {"unknown alignment", "文件中有无法识别的对齐方式。"},
        {"unknown vertical alignment", "文件中有无法识别的垂直对齐方式。"},
        {"frame ", "文件中有无法识别的边框设置。"},
        {"fill ", "文件中有无法识别的填充颜色。"},
        {"a font family is not a text", "文件中的字体设置有误。"},
        {"a band is not an object", "文件中的栏设置有误。"},
        {"an item is not an object", "文件中的项目设置有误。"},
        {"the page size is out of range", "页面尺寸超出范围（10～2000毫米）。"},
        {"a margin is negative", "页边距不能小于0。"},
        {"the margins leave no room", "页边距太大，页面上没有可打印的位置。"},
        {"the font size is out of range", "字号超出范围（0～200）。"},
        {"the link column is not a column name", "主从关联的字段名无效。"},
        {"the band \"", "同一种栏出现了两次，或栏的高度为0。"},
        {"fillRows is out of range", "补足行数超出范围（0～1000）。"},
        {"maxHeight is out of range", "明细行可增高到的高度超出范围（0～2000毫米）。"},
        {"an item of the band", "有项目超出了它所在的栏或页面的可打印宽度。"},
        {"a line width is out of range", "线宽超出范围（0～5毫米）。"},
        {"a font size is out of range", "字号超出范围（0～200）。"},
        {"a padding is out of range", "文字的左右留空太大，项目的宽度放不下。"},
        {"the bands do not fit", "页面的高度放不下这些栏，请减小栏高或加大页面。"},
    };
    // The first matching prefix wins, so an entry whose start is also the start of a later one
    // would hide it.
    for (const auto &k : known)
        if (problem.startsWith(QLatin1String(k.start)))
            return QString::fromUtf8(k.text);
    return QStringLiteral("报表模板的设置无效：%1").arg(problem);
}

// error may be null. On failure out is left unchanged, because parseInto assigns it only at the
// very end.
bool ParseTemplate(const QByteArray &json, ReportTemplate &out, QString *error)
{
    try {
        parseInto(json, out);
        return true;
    } catch (const ParseFailure &f) {
        if (error)
            *error = f.reason;
        return false;
    }
}

// Checks existence, opening and size before reading, so each case gets a reason that
// TemplateProblemText knows.
bool LoadTemplateFile(const QString &path, ReportTemplate &out, QString *error)
{
    QFile file(path);
    if (!file.exists()) {
        if (error)
            *error = QStringLiteral("the file does not exist");
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("the file cannot be read: %1").arg(file.errorString());
        return false;
    }
    // A template is a small file; anything far larger is not one.
    if (file.size() > 16 * 1024 * 1024) {
        if (error)
            *error = QStringLiteral("the file is too large");
        return false;
    }
    return ParseTemplate(file.readAll(), out, error);
}

// Page, font, data and masterNewPage are always written out, so the file does not depend on the
// reader's defaults.
QByteArray TemplateToJson(const ReportTemplate &t)
{
    QJsonObject root;
    root.insert(QStringLiteral("format"), QLatin1String(kReportFormat));
    root.insert(QStringLiteral("version"), kReportVersion);
    root.insert(QStringLiteral("name"), t.name);

    QJsonObject margins;
    margins.insert(QStringLiteral("left"), t.page.marginLeft);
    margins.insert(QStringLiteral("top"), t.page.marginTop);
    margins.insert(QStringLiteral("right"), t.page.marginRight);
    margins.insert(QStringLiteral("bottom"), t.page.marginBottom);
    QJsonObject page;
    page.insert(QStringLiteral("width"), t.page.width);
    page.insert(QStringLiteral("height"), t.page.height);
    page.insert(QStringLiteral("margins"), margins);
    root.insert(QStringLiteral("page"), page);

    QJsonObject font;
    // Written even when empty; reading an empty list back keeps the default families.
    font.insert(QStringLiteral("families"), QJsonArray::fromStringList(t.families));
    font.insert(QStringLiteral("size"), t.fontSize);
    root.insert(QStringLiteral("font"), font);

    QJsonObject data;
    data.insert(QStringLiteral("link"), t.linkColumn);
    root.insert(QStringLiteral("data"), data);
    root.insert(QStringLiteral("masterNewPage"), t.masterNewPage);

    QJsonArray bands;
    for (const ReportBand &b : t.bands) {
        QJsonObject bo;
        bo.insert(QStringLiteral("type"), BandTypeName(b.type));
        bo.insert(QStringLiteral("height"), b.height);
        // fillRows and maxHeight are left out when 0, which reads back as 0.
        if (b.fillRows > 0)
            bo.insert(QStringLiteral("fillRows"), b.fillRows);
        if (b.maxHeight > 0)
            bo.insert(QStringLiteral("maxHeight"), b.maxHeight);
        QJsonArray items;
        for (const ReportItem &item : b.items)
            items.append(itemToJson(item));
        bo.insert(QStringLiteral("items"), items);
        bands.append(bo);
    }
    root.insert(QStringLiteral("bands"), bands);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// QSaveFile replaces the target only on commit, so a failed write leaves any old file as it was.
// If the write comes up short, commit is skipped and the temporary file is discarded. Failures are
// thrown as AppError with a message for the user.
void SaveTemplateFile(const QString &path, const ReportTemplate &report)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("报表模板无法保存：%1").arg(file.errorString()));
    const QByteArray json = TemplateToJson(report);
    if (file.write(json) != json.size() || !file.commit())
        throw AppError(QStringLiteral("报表模板无法保存：%1").arg(file.errorString()));
}
