#pragma once
// One item in the designer, drawn through the report's own painting path
// (so a text shows in the font, size and alignment it prints with; fields
// show as "[column]"). It can be picked, moved by the mouse in grid steps
// (into another band too) and sized by its grips, or, for a line, by its
// two ends.
#include "printing/designermodel.h"
#include "printing/reportrenderer.h"

#include <QGraphicsItem>

class DesignerScene;

class DesignerItemGraphic : public QGraphicsItem {
public:
    DesignerItemGraphic(DesignerScene *scene, const ItemRef &ref, QGraphicsItem *band);

    ItemRef ref() const { return m_ref; }
    // The item's box in its band's coordinates.
    QRect box() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The grips: the corners and edge middles of a box, the ends of a line.
    enum Grip { NoGrip, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left, LineStart, LineEnd };
    Grip gripAt(const QPointF &local) const;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QPointF gripPoint(Grip grip) const;
    double gripRadius() const;
    void updateCommand();

    DesignerScene *m_scene;
    ItemRef m_ref;
    ReportItem m_item; // as the model has it (band coordinates)
    QRectF m_box; // the box in local coordinates (live while sizing)
    QPointF m_lineStart, m_lineEnd; // a line's ends in local coordinates
    DrawCommand m_command; // what PaintPage draws, in local coordinates
    Grip m_grip = NoGrip; // the grip being dragged
    QPointF m_pressPos; // position of the item when the mouse went down
};
