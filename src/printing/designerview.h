#pragma once
// The designer's view of the sheet: zoom (1.0 is the page's true size on
// this screen), the arrow keys (move the chosen item a grid step, with Ctrl
// 0.1 mm; with Shift they size it), Delete, and fields dropped from the
// field list onto a band.
#include <QGraphicsView>

class DesignerScene;

class DesignerView : public QGraphicsView {
    Q_OBJECT
public:
    explicit DesignerView(DesignerScene *scene, QWidget *parent = nullptr);

    DesignerScene *designerScene() const { return m_scene; }
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // Screen pixels per 0.1 mm at zoom 1.
    double pixelsPerUnit() const;

    // Puts a field ("[khmc]") where it was dropped (scene coordinates): a
    // text item in the band under that point. False (after a message) when
    // no band is there.
    bool dropField(const QPointF &scenePos, const QString &field);

signals:
    void zoomChanged(double zoom);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    DesignerScene *m_scene;
    double m_zoom = 1.0;
};
