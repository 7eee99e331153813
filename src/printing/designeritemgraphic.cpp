/*
 * Shows one report item inside its band graphic and turns mouse drags into model edits. The
 * constructor copies the item from the model and places the graphic at the item's normalised box
 * top-left. The box and a line's ends are kept in local coordinates, and painting reuses the
 * report painter on a one-command page. Moves, grip drags and line-end drags change only this
 * graphic while the button is down. On release the result is mapped back to band or page
 * coordinates and passed to the model through the scene's later() queue.
 */
#include "printing/designeritemgraphic.h"

#include "printing/designerscene.h"
#include "printing/reportpainter.h"

#include <QCursor>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPathStroker>
#include <QStyleOptionGraphicsItem>
#include <cmath>

namespace {

// Room around an item for the pen and the grips when it is painted.
constexpr double kPaintMargin = 40;

// std::lround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
int rounded(double v)
{
    return static_cast<int>(std::lround(v));
}

QPen cosmeticPen(const QColor &colour, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour, 0, style);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

// The parent is the band graphic, so pos() is in band coordinates.
DesignerItemGraphic::DesignerItemGraphic(DesignerScene *scene, const ItemRef &ref, QGraphicsItem *band)
    : QGraphicsItem(band), m_scene(scene), m_ref(ref)
{
    m_item = scene->model()->report().bands[ref.band].items[ref.item];
    const QRect b = box();
    setPos(b.topLeft());
    m_box = QRectF(0, 0, b.width(), b.height());
    // A line keeps its direction in its signed width and height. For example, a line at x=100,
    // y=50 with width -80 and height 20 has its box at (20,50), size 80×20, so lineStart is (80,0)
    // and lineEnd is (0,20).
    m_lineStart = QPointF(m_item.x - b.x(), m_item.y - b.y());
    m_lineEnd = m_lineStart + QPointF(m_item.width, m_item.height);
    // ItemSendsGeometryChanges is needed for itemChange to receive ItemPositionChange.
    setFlags(ItemIsSelectable | ItemIsMovable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    setZValue(1);
    updateCommand();
}

QRect DesignerItemGraphic::box() const
{
    const int left = std::min(m_item.x, m_item.x + m_item.width);
    const int top = std::min(m_item.y, m_item.y + m_item.height);
    return QRect(left, top, std::abs(m_item.width), std::abs(m_item.height));
}

void DesignerItemGraphic::updateCommand()
{
    const ReportTemplate &t = m_scene->model()->report();
    // For a line, the rect runs from start to end without normalising, so its direction reaches
    // the painter. Other items use the box.
    m_command =
        CommandForItem(t, m_item, m_item.type == ItemType::Line ? QRectF(m_lineStart, m_lineEnd) : m_box, m_item.text);
    // The command is shifted by the margin so it lands inside the page built in paint, which has
    // that margin on every side.
    m_command.rect.translate(kPaintMargin, kPaintMargin);
}

double DesignerItemGraphic::gripRadius() const
{
    // The grip radius is 4 screen pixels in scene units, so grips keep their size at every zoom.
    return 4 * m_scene->unitsPerPixel();
}

QRectF DesignerItemGraphic::boundingRect() const
{
    // The padding covers the grips, half the item's pen and 2 more units.
    const double pad = gripRadius() + m_item.lineWidth / 2 + 2;
    QRectF r = m_box;
    if (m_item.type == ItemType::Line)
        r = QRectF(m_lineStart, m_lineEnd).normalized();
    return r.adjusted(-pad, -pad, pad, pad);
}

QPainterPath DesignerItemGraphic::shape() const
{
    QPainterPath path;
    if (m_item.type == ItemType::Line) {
        path.moveTo(m_lineStart);
        path.lineTo(m_lineEnd);
        QPainterPathStroker stroker;
        // The pick stroke is at least 8 screen pixels wide, so a hairline can still be clicked.
        stroker.setWidth(std::max(m_item.lineWidth, 8 * m_scene->unitsPerPixel()));
        QPainterPath picked = stroker.createStroke(path);
        if (isSelected())
            for (Grip g : {LineStart, LineEnd})
                picked.addEllipse(gripPoint(g), gripRadius() * 1.5, gripRadius() * 1.5);
        return picked;
    }
    // A selected box grows by the grip radius so that clicks on the outer halves of its grips
    // still hit it.
    path.addRect(isSelected() ? m_box.adjusted(-gripRadius(), -gripRadius(), gripRadius(), gripRadius()) : m_box);
    return path;
}

QPointF DesignerItemGraphic::gripPoint(Grip grip) const
{
    const QRectF &r = m_box;
    switch (grip) {
    case TopLeft:
        return r.topLeft();
    case Top:
        return QPointF(r.center().x(), r.top());
    case TopRight:
        return r.topRight();
    case Right:
        return QPointF(r.right(), r.center().y());
    case BottomRight:
        return r.bottomRight();
    case Bottom:
        return QPointF(r.center().x(), r.bottom());
    case BottomLeft:
        return r.bottomLeft();
    case Left:
        return QPointF(r.left(), r.center().y());
    case LineStart:
        return m_lineStart;
    case LineEnd:
        return m_lineEnd;
    case NoGrip:
        break;
    }
    // NoGrip maps to the local origin.
    return QPointF();
}

DesignerItemGraphic::Grip DesignerItemGraphic::gripAt(const QPointF &local) const
{
    // Unselected items have no grips, so a press on them always starts a move.
    if (!isSelected())
        return NoGrip;
    // Each grip's hit zone is a square reaching 1.5 grip radii from its point.
    const double reach = gripRadius() * 1.5;
    auto near = [&](Grip g) {
        const QPointF d = local - gripPoint(g);
        return std::abs(d.x()) <= reach && std::abs(d.y()) <= reach;
    };
    if (m_item.type == ItemType::Line) {
        for (Grip g : {LineStart, LineEnd})
            if (near(g))
                return g;
        return NoGrip;
    }
    // Corners are tested before edge middles, so on a small box where the zones overlap, the
    // corner wins.
    for (Grip g : {TopLeft, TopRight, BottomRight, BottomLeft, Top, Right, Bottom, Left})
        if (near(g))
            return g;
    return NoGrip;
}

void DesignerItemGraphic::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // The item as it prints, through the report's own painting.
    PreparedPage page;
    // The page is sized so the command, shifted by the margin, fits with the margin on both sides.
    page.width =
        static_cast<int>(std::ceil(m_box.width() + std::abs(m_lineEnd.x() - m_lineStart.x()) + 2 * kPaintMargin));
    page.height =
        static_cast<int>(std::ceil(m_box.height() + std::abs(m_lineEnd.y() - m_lineStart.y()) + 2 * kPaintMargin));
    page.commands.push_back(m_command);
    painter->save();
    // This undoes the margin shift so the item is drawn at its local coordinates.
    painter->translate(-kPaintMargin, -kPaintMargin);
    PaintPage(*painter, page);
    painter->restore();

    // A text without a frame gets a faint outline, so its box can be seen.
    if (m_item.type == ItemType::Text && m_item.frame.size() < 4 && !isSelected()) {
        painter->setPen(cosmeticPen(QColor(0xa0, 0xb0, 0xc8), Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(m_box);
    }
    if (!isSelected())
        return;
    const QColor chosen(0x1f, 0x6f, 0xd6);
    painter->setPen(cosmeticPen(chosen, Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    if (m_item.type != ItemType::Line)
        painter->drawRect(m_box);
    painter->setPen(cosmeticPen(chosen));
    painter->setBrush(Qt::white);
    const double r = gripRadius();
    // The two lists are static so the conditional picks between objects of one type: eight grips
    // for a box, two for a line.
    static const std::vector<Grip> lineGrips{LineStart, LineEnd};
    static const std::vector<Grip> boxGrips{TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left};
    for (Grip g : m_item.type == ItemType::Line ? lineGrips : boxGrips) {
        const QPointF p = gripPoint(g);
        painter->drawRect(QRectF(p.x() - r, p.y() - r, 2 * r, 2 * r));
    }
}

QVariant DesignerItemGraphic::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Only plain moves are snapped. While a grip is dragged, the position does not change.
    if (change == ItemPositionChange && m_grip == NoGrip) {
        // Moves go in grid steps of the band's coordinates.
        const DesignerModel *model = m_scene->model();
        const QPointF p = value.toPointF();
        // The value is in band coordinates, so snapping is relative to the band. For example, with
        // grid 10, (123,47) becomes (120,50).
        return QPointF(model->snap(rounded(p.x())), model->snap(rounded(p.y())));
    }
    if (change == ItemSelectedHasChanged)
        prepareGeometryChange(); // the grips widen the picked area
    return QGraphicsItem::itemChange(change, value);
}

void DesignerItemGraphic::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    // NoGrip also covers unselected items, which show the move cursor.
    switch (gripAt(event->pos())) {
    case TopLeft:
    case BottomRight:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case TopRight:
    case BottomLeft:
        setCursor(Qt::SizeBDiagCursor);
        break;
    case Top:
    case Bottom:
        setCursor(Qt::SizeVerCursor);
        break;
    case Left:
    case Right:
        setCursor(Qt::SizeHorCursor);
        break;
    case LineStart:
    case LineEnd:
        setCursor(Qt::CrossCursor);
        break;
    case NoGrip:
        setCursor(Qt::SizeAllCursor);
        break;
    }
}

void DesignerItemGraphic::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    unsetCursor();
}

void DesignerItemGraphic::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Only the left button can grab a grip.
    m_grip = event->button() == Qt::LeftButton ? gripAt(event->pos()) : NoGrip;
    // The position is recorded on every press so the release can tell a click from a move.
    m_pressPos = pos();
    // A grip press is accepted without calling the base class, so Qt does not start moving the
    // item.
    if (m_grip != NoGrip) {
        event->accept();
        return;
    }
    QGraphicsItem::mousePressEvent(event);
}

void DesignerItemGraphic::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_grip == NoGrip) {
        QGraphicsItem::mouseMoveEvent(event);
        return;
    }
    // The dragged grip follows the mouse in grid steps of the band.
    const DesignerModel *model = m_scene->model();
    // The pointer is snapped in band coordinates and mapped back to local ones, so grips land on
    // the same grid as moves.
    const QPointF inBand = mapToParent(event->pos());
    const QPointF p = mapFromParent(QPointF(model->snap(rounded(inBand.x())), model->snap(rounded(inBand.y()))));
    prepareGeometryChange();
    switch (m_grip) {
    case LineStart:
        m_lineStart = p;
        break;
    case LineEnd:
        m_lineEnd = p;
        break;
    // Edges can be dragged past each other, which leaves m_box inverted until the release
    // normalises it.
    default:
        if (m_grip == TopLeft || m_grip == Left || m_grip == BottomLeft)
            m_box.setLeft(p.x());
        if (m_grip == TopRight || m_grip == Right || m_grip == BottomRight)
            m_box.setRight(p.x());
        if (m_grip == TopLeft || m_grip == Top || m_grip == TopRight)
            m_box.setTop(p.y());
        if (m_grip == BottomLeft || m_grip == Bottom || m_grip == BottomRight)
            m_box.setBottom(p.y());
        break;
    }
    // The command is rebuilt so the next paint shows the new size.
    updateCommand();
    update();
}

void DesignerItemGraphic::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    DesignerModel *model = m_scene->model();
    const ItemRef ref = m_ref;
    if (m_grip != NoGrip) {
        const Grip grip = m_grip;
        m_grip = NoGrip;
        if (grip == LineStart || grip == LineEnd) {
            // Both ends are mapped to band coordinates, which moveLineEnds expects.
            const QPointF a = mapToParent(m_lineStart);
            const QPointF z = mapToParent(m_lineEnd);
            const QPoint start(rounded(a.x()), rounded(a.y()));
            const QPoint end(rounded(z.x()), rounded(z.y()));
            m_scene->later([model, ref, start, end] { model->moveLineEnds(ref, start, end); });
        } else {
            // Normalising turns a box dragged inside out into a valid rect with positive size.
            const QRectF r = QRectF(mapToParent(m_box.topLeft()), mapToParent(m_box.bottomRight())).normalized();
            const QRect geometry(rounded(r.x()), rounded(r.y()), rounded(r.width()), rounded(r.height()));
            m_scene->later([model, ref, geometry] { model->resizeItem(ref, geometry); });
        }
        event->accept();
        return;
    }
    QGraphicsItem::mouseReleaseEvent(event);
    // A press and release without movement commits nothing.
    if (pos() == m_pressPos)
        return;
    // Dropped where its middle lies: into that band, or back into its own
    // when the middle is beside every band.
    const QPointF corner = scenePos();
    // The box's middle in scene y is compared with the page y ranges from bandTop. Returning -1
    // means no band holds it.
    int band = model->bandAt(rounded(corner.y() + m_box.height() / 2));
    if (band < 0)
        band = ref.band;
    // The target position is relative to the printable left edge and the target band's top,
    // snapped. moveItemTo treats it as the box's top-left.
    const QPoint at(model->snap(rounded(corner.x()) - model->report().contentLeft()),
                    model->snap(rounded(corner.y()) - model->bandTop(band)));
    m_scene->later([model, ref, band, at] { model->moveItemTo(ref, band, at); });
}

void DesignerItemGraphic::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // A double-click on a text item's body asks for the text editor. On a grip, or on other item
    // types, the default handling runs.
    if (m_item.type == ItemType::Text && gripAt(event->pos()) == NoGrip) {
        emit m_scene->editTextRequested();
        event->accept();
        return;
    }
    QGraphicsItem::mouseDoubleClickEvent(event);
}
