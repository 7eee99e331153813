#pragma once
// The designer's drawing of a template: the sheet at its true proportions
// with its margins (the background), one band graphic per band and one item
// graphic per item. Scene coordinates are page coordinates in 0.1 mm, the
// sheet's top left corner at (0, 0). The scene mirrors the model: it is
// rebuilt whenever the template changes, and its selection and the model's
// selection follow each other.
#include "printing/designermodel.h"

#include <QGraphicsScene>
#include <functional>
#include <vector>

class DesignerBandGraphic;
class DesignerItemGraphic;

class DesignerScene : public QGraphicsScene {
    Q_OBJECT
public:
    explicit DesignerScene(DesignerModel *model, QObject *parent = nullptr);
    ~DesignerScene() override;

    DesignerModel *model() const { return m_model; }
    // Makes every band and item again from the model.
    void rebuild();
    DesignerItemGraphic *graphicOf(const ItemRef &ref) const;
    DesignerBandGraphic *bandGraphic(int band) const;

    // How many scene units one screen pixel covers (the view's zoom); the
    // grips and the pick distance keep their size on the screen.
    void setUnitsPerPixel(double units);
    double unitsPerPixel() const { return m_unitsPerPixel; }
    // Width of the band captions left of the sheet, in scene units.
    static constexpr int kCaptionWidth = 230;

    // Runs an edit of the model once the current event is over (a graphic
    // must not be rebuilt inside its own mouse handler). A refused edit
    // shows its message and puts the graphics back where the model has them.
    void later(std::function<void()> edit);

signals:
    // A text item was double-clicked: the window puts the caret in its text.
    void editTextRequested();

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void syncFromModel();
    void syncFromScene();

    DesignerModel *m_model;
    std::vector<DesignerBandGraphic *> m_bands;
    std::vector<DesignerItemGraphic *> m_items;
    double m_unitsPerPixel = 2.6;
    bool m_syncing = false;
};
