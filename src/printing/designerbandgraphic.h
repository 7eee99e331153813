#pragma once
// One band in the designer: its area across the printable width, tinted,
// with its caption left of the sheet. A click selects the band; dragging its
// bottom edge changes its height.
#include <QGraphicsItem>

class DesignerScene;

class DesignerBandGraphic : public QGraphicsItem {
public:
    DesignerBandGraphic(DesignerScene *scene, int band);

    int band() const { return m_band; }
    int height() const { return m_height; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    bool onBottomEdge(const QPointF &pos) const;

    DesignerScene *m_scene;
    int m_band;
    int m_width;
    int m_height;
    int m_captionLeft; // left edge of the caption, in the band's coordinates
    bool m_resizing = false;
};
