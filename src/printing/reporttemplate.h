#pragma once
// The report template model: what a template file ("*.rmf" in report/ beside
// the program) holds, and its loading, checking and saving. A template is a
// JSON document, data only (no scripts):
//
//   {
//     "format": "fabricdesk-report", "version": 1, "name": "...",
//     "page": { "width": 241, "height": 140,                       (mm)
//               "margins": { "left": 8, "top": 6, "right": 8, "bottom": 6 } },
//     "font": { "families": ["SimSun", "WenQuanYi Micro Hei", "Noto Sans CJK SC",
//                             "HanaMinB"], "size": 10 },           (points)
//     "data": { "link": "zdjh" },
//     "masterNewPage": true,
//     "bands": [ { "type": "pageHeader" | "masterHeader" | "detail" |
//                          "masterFooter" | "pageFooter",
//                  "height": 300, "fillRows": 0, "maxHeight": 0,
//                  "items": [ ... ] } ]
//   }
//
// A detail band with a maxHeight above its height grows, line by line, up to
// that height so that its wrapped texts fit (the items that reach its bottom
// grow with it); without one (as in the first templates) its rows keep their
// height. The program's fonts that "families" does not name are tried after
// those it names.
//
// Positions and sizes of bands and items are in 0.1 mm; an item's position
// is relative to its band's top left corner, which lies on the left margin.
// Items:
//   { "type": "text", "x", "y", "width", "height", "text": "客户：[khmc]",
//     "family": "", "size": 10, "bold": false, "align": "left|center|right",
//     "valign": "top|middle|bottom", "wrap": false, "shrink": false,
//       (a text that does not fit its box wraps when "wrap", is made
//       smaller, down to 6 pt, when "shrink"; what still cannot fit ends with
//       "…" and is printed whole in place of blank rows of the form's last
//       page where it fits, else after the form)
//     "frame": "LTRB" (sides to rule), "lineWidth": 2 (0.1 mm), "padding": 8 }
//   { "type": "line", "x", "y", "width", "height", "lineWidth" }
//       (from (x, y) to (x + width, y + height))
//   { "type": "rect", "x", "y", "width", "height", "lineWidth", "fill": "#eeeeee" }
//
// Fields in a text: [column] is the column of the current row (a detail
// band reads its detail row first, then the master row; the other bands read
// the master row), [sum(column)] the sum over the master row's detail rows,
// [total(column)] the sum over every detail row of the report, [#row] the
// detail row's number, running on over the master rows of one group (the
// group column the printing caller names; without one, each master row
// numbers from 1), [#page] the page number and [#pages] the number of pages
// of the form (the master rows of one group value, when the caller names a
// group column; else the whole report). An unknown column gives "". A text
// that names a column, and whose every column holds no value (NULL) in its
// row, is left out with its frame ("上期欠款：[qcje]" of a document the books
// hold no balance for); a column holding an empty text prints its label.
#include "services/programfont.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

enum class BandType { PageHeader, MasterHeader, Detail, MasterFooter, PageFooter };
enum class ItemType { Text, Line, Rect };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct ReportItem {
    ItemType type = ItemType::Text;
    int x = 0, y = 0, width = 0, height = 0; // 0.1 mm
    QString text; // text items: literal text with fields
    QString family; // empty: the template's fonts
    double size = 0; // points; 0: the template's size
    bool bold = false;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Middle;
    bool wrap = false; // wraps after a ";" or a blank and between Chinese characters, never inside a number
    bool shrink = false; // makes the font smaller (down to 6 pt) until the text fits
    QString frame; // text items: the sides ruled, any of "L", "T", "R", "B"
    double lineWidth = 2; // 0.1 mm
    int padding = 0; // 0.1 mm inside the item's box, left and right
    QString fill; // rect items: a fill colour "#rrggbb", or empty
};

struct ReportBand {
    BandType type = BandType::Detail;
    int height = 0; // 0.1 mm
    int fillRows = 0; // detail band: blank rows added so a master row's last page shows at least this many
    std::vector<ReportItem> items;
    int maxHeight = 0; // detail band: the height (0.1 mm) a row may grow to so that its texts fit; 0: none
};

struct ReportPage {
    double width = 210, height = 297; // mm
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
};

struct ReportTemplate {
    QString name;
    ReportPage page;
    QStringList families = ProgramFontFamilies();
    double fontSize = 10;
    QString linkColumn = QStringLiteral("zdjh"); // links detail rows (tb_mxb) to master rows (tb_khb)
    bool masterNewPage = true; // each master row begins a new physical page
    std::vector<ReportBand> bands;

    // The band of that type, or nullptr when the template has none.
    const ReportBand *band(BandType type) const;
    ReportBand *band(BandType type);
    // Page and margins in 0.1 mm.
    int pageWidthUnits() const;
    int pageHeightUnits() const;
    int contentLeft() const;
    int contentTop() const;
    int contentWidth() const;
    int contentBottom() const;
};

inline constexpr const char *kReportFormat = "fabricdesk-report";
inline constexpr int kReportVersion = 1;

// Reads a template from JSON. Returns false (with the reason in *error) when
// the text is not a template of this format and version, or fails Check.
bool ParseTemplate(const QByteArray &json, ReportTemplate &out, QString *error = nullptr);
// Reads a template file; false (with the reason) when it is missing or invalid.
bool LoadTemplateFile(const QString &path, ReportTemplate &out, QString *error = nullptr);
// The JSON text of a template.
QByteArray TemplateToJson(const ReportTemplate &report);
// Writes a template file in one step (a crash never leaves half a file).
// Throws AppError when it cannot be written.
void SaveTemplateFile(const QString &path, const ReportTemplate &report);

// Checks that the template can be laid out: a detail band at most, bands
// of known types and positive sizes, every item inside its band and the
// band inside the page's width, and the bands of one page fitting between
// the margins. Returns the first problem, or an empty text.
QString CheckTemplate(const ReportTemplate &report);

// A reason of ParseTemplate, LoadTemplateFile or CheckTemplate as the
// operator reads it: one Chinese sentence.
QString TemplateProblemText(const QString &problem);

// Names used in the files.
QString BandTypeName(BandType type);
QString ItemTypeName(ItemType type);
