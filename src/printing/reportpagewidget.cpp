/*
 * Draws one prepared page at its true size times a zoom factor. Page units are 0.1 mm, and the
 * sheet sits kBorder pixels in from the widget's edges, with a grey shadow offset 3 pixels.
 */
#include "printing/reportpagewidget.h"
#include "printing/reportpainter.h"

#include <QPainter>
#include <algorithm>

namespace {
// Room around the sheet on the desk, in pixels.
constexpr int kBorder = 12;
} // namespace

ReportPageWidget::ReportPageWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PageView"));
    setAutoFillBackground(false);
}

void ReportPageWidget::setPage(const PreparedPage *page)
{
    m_page = page;
    updateGeometry();
    resize(sizeHint());
    update();
}

void ReportPageWidget::setZoom(double zoom)
{
    // The zoom is held between 0.1 and 8, and the widget resizes to its new size hint at once.
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    updateGeometry();
    resize(sizeHint());
    update();
}

double ReportPageWidget::pixelsPerUnit() const
{
    // At 96 dpi one unit is 96/254, about 0.378 pixels, so a 2100-unit width is about 794 pixels
    // at zoom 1.
    return logicalDpiX() / 254.0;
}

QSize ReportPageWidget::sizeHint() const
{
    if (!m_page)
        return QSize(400, 300);
    const double scale = pixelsPerUnit() * m_zoom;
    return QSize(static_cast<int>(m_page->width * scale) + 2 * kBorder,
                 static_cast<int>(m_page->height * scale) + 2 * kBorder);
}

void ReportPageWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_page)
        return;
    const double scale = pixelsPerUnit() * m_zoom;
    const QRectF sheet(kBorder, kBorder, m_page->width * scale, m_page->height * scale);
    painter.fillRect(sheet.translated(3, 3), QColor(0x50, 0x50, 0x50));
    painter.fillRect(sheet, Qt::white);
    // The transform gets the zoomed dpi, so PaintPage works in page units from the sheet's corner.
    BeginPageTransform(painter, logicalDpiX() * m_zoom, sheet.topLeft());
    PaintPage(painter, *m_page);
}
