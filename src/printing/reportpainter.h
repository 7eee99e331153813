#pragma once
// Painting prepared pages: the preview, the printer and the PDF file all
// paint through PaintPage.
#include "printing/reportrenderer.h"

#include <QPageLayout>
#include <QPointF>
#include <QStringList>
#include <vector>

class QPainter;
class QPrinter;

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

// The texts of a page that do not fit their boxes when painted at the given
// resolution (dots per inch), so that the painter cuts them; none on a page
// the layout fitted.
QStringList ClippedTexts(const PreparedPage &page, double dotsPerInch);
