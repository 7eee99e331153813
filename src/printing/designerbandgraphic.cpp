/*
 * Draws one report band as a tinted strip across the printable width, with a caption block left of
 * the sheet, and turns mouse input on it into band selection and height changes. The constructor
 * places the item at the band's top in page coordinates and reads the width and height from the
 * model once. While the bottom edge is dragged, only m_height changes, so the repaint is a live
 * preview. After release, the final height goes to the model through the scene's later() queue.
 */
#include "printing/designerbandgraphic.h"

#include "printing/designerscene.h"
#include "services/programfont.h"

#include <QCursor>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

// Tints of the band kinds, so the sheet reads at a glance.
QColor tintOf(BandType type)
{
    // An enum value outside the listed types falls through to plain white.
    switch (type) {
    case BandType::PageHeader:
    case BandType::PageFooter:
        return QColor(0xf4, 0xf0, 0xe4);
    case BandType::MasterHeader:
    case BandType::MasterFooter:
        return QColor(0xe9, 0xf1, 0xfa);
    case BandType::Detail:
        return QColor(0xec, 0xf6, 0xea);
    }
    return Qt::white;
}

// The label text size of the captions: 9 pt in scene units.
constexpr double kCaptionPixel = 9 * 254.0 / 72.0;

} // namespace

DesignerBandGraphic::DesignerBandGraphic(DesignerScene *scene, int band) : m_scene(scene), m_band(band)
{
    const DesignerModel *model = scene->model();
    const ReportTemplate &t = model->report();
    m_width = t.contentWidth();
    m_height = t.bands[band].height;
    // The item sits at x = contentLeft, so this offset puts the caption's left edge at scene x =
    // -kCaptionWidth whatever the page margin is.
    m_captionLeft = -t.contentLeft() - DesignerScene::kCaptionWidth;
    setPos(t.contentLeft(), model->bandTop(band));
    setZValue(0);
    setAcceptHoverEvents(true);
}

QRectF DesignerBandGraphic::boundingRect() const
{
    // The grab zone is 4 screen pixels converted to scene units, so it keeps its size at every
    // zoom. The rect spans the caption (at least 60 units tall) and the zone just below the edge.
    const double grip = 4 * m_scene->unitsPerPixel();
    return QRectF(m_captionLeft, -grip, m_width - m_captionLeft + grip, std::max<double>(m_height, 60) + 2 * grip);
}

bool DesignerBandGraphic::onBottomEdge(const QPointF &pos) const
{
    // Only the sheet part counts, not the caption, and the pointer must be within 4 screen pixels
    // above or below the bottom edge.
    return pos.x() >= 0 && pos.x() <= m_width && std::abs(pos.y() - m_height) <= 4 * m_scene->unitsPerPixel();
}

void DesignerBandGraphic::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const DesignerModel *model = m_scene->model();
    const ReportBand &b = model->report().bands[m_band];
    const bool chosen = model->selectedBand() == m_band;
    const QRectF area(0, 0, m_width, m_height);

    // The chosen band gets its tint 6% darker.
    painter->fillRect(area, chosen ? tintOf(b.type).darker(106) : tintOf(b.type));

    // Grid dots where they are far enough apart to help.
    const int grid = model->gridStep();
    // Dots are drawn only when one grid step spans at least 6 screen pixels. For example, step 10
    // at 2 units per pixel is 5 pixels, so no dots are drawn. The loops start one step in, so no
    // dot sits on the band's top or left edge.
    if (grid > 0 && grid / m_scene->unitsPerPixel() >= 6) {
        // A cosmetic pen of width 0 draws one device pixel wide at any zoom.
        QPen dot(QColor(0xb8, 0xb8, 0xb8), 0);
        dot.setCosmetic(true);
        painter->setPen(dot);
        for (int y = grid; y < m_height; y += grid)
            for (int x = grid; x < m_width; x += grid)
                painter->drawPoint(QPointF(x, y));
    }

    // The band's lower edge, which the mouse drags.
    QPen edge(chosen ? QColor(0x2a, 0x6c, 0xc4) : QColor(0x9a, 0xa4, 0xb0), 0, chosen ? Qt::SolidLine : Qt::DashLine);
    edge.setCosmetic(true);
    painter->setPen(edge);
    painter->drawLine(QPointF(0, m_height), QPointF(m_width, m_height));

    // The caption left of the sheet: the band's name and height.
    const QRectF caption(m_captionLeft, 0, DesignerScene::kCaptionWidth - 30, std::max<double>(m_height, 60));
    painter->fillRect(caption, chosen ? QColor(0x2a, 0x6c, 0xc4) : QColor(0x6d, 0x78, 0x86));
    // 9 pt is 9/72 inch, and at 254 units per inch that is 31.75 units, rounded to 32.
    const QFont font = ProgramFont(static_cast<int>(std::lround(kCaptionPixel)));
    painter->setFont(font);
    painter->setPen(Qt::white);
    // The height on a second line when the band is high enough for two.
    const QString height = QString::number(m_height / 10.0, 'f', 1);
    // From 90 units (9 mm) up, the text takes two lines with a unit; the one-line form drops the
    // unit.
    const QString text = m_height >= 90 ? BandCaption(b.type) + QStringLiteral("\n") + height + QStringLiteral(" mm")
                                        : BandCaption(b.type) + QLatin1Char(' ') + height;
    painter->drawText(caption.adjusted(12, 6, -8, 0), Qt::AlignLeft | Qt::AlignTop, text);
}

void DesignerBandGraphic::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(onBottomEdge(event->pos()) ? Qt::SizeVerCursor : Qt::ArrowCursor);
}

void DesignerBandGraphic::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Other buttons are ignored so the event can go on to items underneath.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Any selected item graphics are dropped so that only the band shows as chosen.
    m_scene->clearSelection();
    m_scene->model()->selectBand(m_band);
    // A drag resizes only if the press landed on the bottom edge; elsewhere the press just
    // selects.
    m_resizing = onBottomEdge(event->pos());
    event->accept();
}

void DesignerBandGraphic::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_resizing)
        return;
    const DesignerModel *model = m_scene->model();
    // The pointer's y in band coordinates is the wanted height, snapped to the grid.
    const int wanted = model->snap(static_cast<int>(std::lround(event->pos().y())));
    // The outer max keeps the upper bound no lower than the lower one, as std::clamp requires.
    // When the band's items need more than the page room, the items' minimum wins.
    const int height = std::clamp(wanted, model->minimumBandHeight(m_band),
                                  std::max(model->minimumBandHeight(m_band), model->maximumBandHeight(m_band)));
    if (height != m_height) {
        // boundingRect depends on m_height, so the scene must be told before the height changes.
        prepareGeometryChange();
        m_height = height;
        update();
    }
}

void DesignerBandGraphic::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    if (!m_resizing)
        return;
    m_resizing = false;
    const int band = m_band;
    const int height = m_height;
    DesignerModel *model = m_scene->model();
    // The deferred call captures only the model pointer and copied values, not this, so it does
    // not rely on this graphic still existing when it runs.
    m_scene->later([model, band, height] { model->setBandHeight(band, height); });
}
