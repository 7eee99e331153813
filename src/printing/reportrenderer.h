#pragma once
// The report renderer: lays a template's bands out over the staging rows
// into prepared pages (lists of drawing commands in 0.1 mm page
// coordinates); reportpainter.h paints them.
#include "printing/reportdata.h"
#include "printing/reporttemplate.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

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
    // (a document printed over several header rows): the form begins on a
    // page of its own, its pages are numbered on their own ([#page] of
    // [#pages]), the detail rows' numbers run on over its master rows, and
    // the texts cut short in its boxes are printed in full after the last of
    // them (or in place of blank rows of its last page), under a title naming
    // the value (with the words the heads print before the column, "单号"). Empty, or a master row with no value: each
    // master row is a form of its own for the row numbers and the texts cut
    // short, and the pages are numbered over the whole report.
    QString group;
    // The detail columns that name a line in that full list ("spmc",
    // "xhgg": goods and colour); none: the line is named by its number only.
    // A line's text is named further by the title its column stands under
    // in the heads ("备注").
    QStringList lineName;
};

// Lays the report out: one band run per master row (page header and footer
// on every physical page, the master header at the start of each master row
// and again at the top of each page its detail rows continue on, one detail
// band per linked detail row, blank detail rows up to the band's fillRows,
// the master footer after the last detail row). Every text is fitted into
// its box (textfit.h); the texts cut short follow their form, or, where its
// last page has blank rows, as many of them as fit there go in one box
// across the rows in their place (made smaller down to 6 pt when that takes
// them all).
std::vector<PreparedPage> LayoutReport(const ReportTemplate &report, const ReportData &data,
                                       const LayoutColumns &columns = {});
