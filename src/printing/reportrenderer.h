#pragma once
// The report renderer: lays a template's bands out over the staging rows
// into prepared pages (lists of drawing commands in 0.1 mm page
// coordinates), and paints a prepared page on any painter. The preview, the
// printer and the PDF file all paint through PaintPage.
#include "printing/reportdata.h"
#include "printing/reporttemplate.h"

#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;
class QPrinter;

struct DrawCommand {
    ItemType type = ItemType::Text;
    // 0.1 mm from the page's top left corner. A line runs from
    // rect.topLeft() to rect.bottomRight().
    QRectF rect;
    QString text; // text commands: the text with its fields filled in
    QStringList families;
    double size = 10; // points
    bool bold = false;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Middle;
    bool wrap = false;
    bool shrink = false;
    QString frame;
    double lineWidth = 2; // 0.1 mm
    int padding = 0; // 0.1 mm
    QString fill;
};

// The drawing command of a template item in the given rectangle (0.1 mm
// on the page) with its text (the fields filled in, or the item's own text).
DrawCommand CommandForItem(const ReportTemplate &report, const ReportItem &item, const QRectF &rect,
                           const QString &text);

struct PreparedPage {
    int width = 0, height = 0; // 0.1 mm
    std::vector<DrawCommand> commands;
    // All texts of the page, one a line (tests and searching).
    QString plainText() const;
};

// How the rows hang together beyond what the template says; the caller
// names the columns, the renderer knows none of them.
struct LayoutColumns {
    // The column linking detail rows to their master row; empty: the
    // template's link column.
    QString link;
    // The master column whose value makes consecutive master rows one form
    // (a document printed over several header rows): the detail rows' numbers
    // run on over them, and the lists cut short in their cells are printed
    // in full after the last of them, under a title naming the value. Empty,
    // or a master row with no value: each master row is a form of its own.
    QString group;
    // The detail columns that name a line in that full list ("spmc",
    // "xhgg": goods and colour); none: the line is named by its number only.
    QStringList lineName;
};

// Lays the report out: one band run per master row (page header and footer
// on every physical page, the master header at the start of each master row
// and again at the top of each page its detail rows continue on, one detail
// band per linked detail row, blank detail rows up to the band's fillRows,
// the master footer after the last detail row).
std::vector<PreparedPage> LayoutReport(const ReportTemplate &report, const ReportData &data,
                                       const LayoutColumns &columns = {});

// Paints one page. The painter's coordinates must be 0.1 mm (see
// BeginPageTransform); nothing outside the page is painted.
void PaintPage(QPainter &painter, const PreparedPage &page);
// Scales the painter so that one unit is 0.1 mm on a device of the given
// resolution (dots per inch), with the page's top left corner at `origin`
// (device coordinates).
void BeginPageTransform(QPainter &painter, double dotsPerInch, const QPointF &origin = QPointF());

// The physical page of a template: its true size, landscape when wider
// than high, no margins (the template places everything itself).
QPageLayout PageLayoutOf(const ReportTemplate &report);

// Prints pages first..last (1-based, inclusive; 0 for all) on a printer
// whose page layout is already set. Returns false when the printer could not
// be started.
bool PrintPages(QPrinter &printer, const std::vector<PreparedPage> &pages, int first = 0, int last = 0);
