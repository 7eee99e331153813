/*
 * Keeps a graphics scene in step with a DesignerModel. rebuild throws away every graphic and makes
 * one band graphic per entry of the model's band order, with one item graphic per item as its
 * child. It then sizes the scene rect and applies the model's selection again. rebuild,
 * syncFromModel, syncFromScene and the destructor share the m_syncing flag, so selection changes
 * the scene makes itself are not sent back into the model. Edits started inside a graphic's mouse
 * handler go through later, which defers them to the event loop and rebuilds if the edit does not
 * go through.
 */
#include "printing/designerscene.h"

#include "printing/designerbandgraphic.h"
#include "printing/designeritemgraphic.h"
#include "services/action.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

DesignerScene::DesignerScene(DesignerModel *model, QObject *parent) : QGraphicsScene(parent), m_model(model)
{
    // A template change rebuilds everything, so no item graphic outlives the band and item indexes
    // it was made for.
    connect(m_model, &DesignerModel::templateChanged, this, &DesignerScene::rebuild);
    connect(m_model, &DesignerModel::selectionChanged, this, &DesignerScene::syncFromModel);
    // The scene's own selectionChanged fires both for clicks and for the setSelected calls in
    // syncFromModel; m_syncing tells the two apart.
    connect(this, &QGraphicsScene::selectionChanged, this, &DesignerScene::syncFromScene);
    rebuild();
}

DesignerScene::~DesignerScene()
{
    // The graphics go while the scene is still whole, and their going
    // selects nothing in the model (which may already be gone).
    m_syncing = true;
    // Disconnecting first keeps clear() from running syncFromScene while it deselects and destroys
    // the graphics.
    disconnect(this, &QGraphicsScene::selectionChanged, this, nullptr);
    clear();
}

void DesignerScene::setUnitsPerPixel(double units)
{
    // Units of zero or less are ignored. An unchanged zoom skips the rebuild, which would
    // otherwise remake every graphic.
    if (units <= 0 || qFuzzyCompare(units, m_unitsPerPixel))
        return;
    m_unitsPerPixel = units;
    rebuild();
}

void DesignerScene::rebuild()
{
    // clear() deselects and deletes the graphics, which emits selectionChanged; with m_syncing
    // set, that is not taken as a deselection in the model.
    m_syncing = true;
    clear();
    m_bands.clear();
    m_items.clear();
    const ReportTemplate &t = m_model->report();
    // Example: a band order of {2, 0} adds band 2's graphic first. Its item graphics carry refs
    // {2, 0}, {2, 1} and so on. They are children of their band graphic, so they move with it and
    // clear() deletes them with it.
    for (int b : m_model->bandOrder()) {
        auto *band = new DesignerBandGraphic(this, b);
        addItem(band);
        m_bands.push_back(band);
        for (int i = 0; i < static_cast<int>(t.bands[b].items.size()); ++i)
            m_items.push_back(new DesignerItemGraphic(this, {b, i}, band));
    }
    // Room for the captions left of the sheet and for bands that reach
    // below it.
    int bottom = t.pageHeightUnits();
    // bottom starts at the page height and grows to the lowest band's bottom edge, taken as its
    // scene y plus its height.
    for (DesignerBandGraphic *band : m_bands)
        bottom = std::max(bottom, static_cast<int>(band->pos().y()) + band->height());
    // Example: for a 2100 × 2970 sheet whose bands end above its foot, the rect is (-290, -60,
    // 2450, 3090). That gives 230 units of captions plus 60 of space on the left, 60 on the right,
    // and 60 above and below.
    setSceneRect(QRectF(-kCaptionWidth - 60, -60, t.pageWidthUnits() + kCaptionWidth + 120, bottom + 120));
    m_syncing = false;
    // m_syncing is cleared first so that the new graphics take up the model's selection.
    syncFromModel();
    update();
}

DesignerItemGraphic *DesignerScene::graphicOf(const ItemRef &ref) const
{
    // Linear search; returns null when no current graphic has the ref, as for an invalid ref.
    for (DesignerItemGraphic *g : m_items)
        if (g->ref() == ref)
            return g;
    return nullptr;
}

DesignerBandGraphic *DesignerScene::bandGraphic(int band) const
{
    for (DesignerBandGraphic *g : m_bands)
        if (g->band() == band)
            return g;
    return nullptr;
}

void DesignerScene::later(std::function<void()> edit)
{
    // The QPointer lets the queued call see whether the scene was destroyed before the event loop
    // reached it.
    QPointer<DesignerScene> self(this);
    QTimer::singleShot(0, this, [self, edit = std::move(edit)] {
        if (!self)
            return;
        // When RunAction returns false the edit did not go through, and the rebuild puts any
        // dragged graphic back where the model still has it.
        if (!RunAction(edit))
            self->rebuild();
    });
}

void DesignerScene::syncFromModel()
{
    if (m_syncing)
        return;
    m_syncing = true;
    // With nothing chosen, selected matches no graphic: every item is deselected and graphicOf
    // returns null.
    const ItemRef selected = m_model->selectedItem();
    for (DesignerItemGraphic *g : m_items)
        g->setSelected(g->ref() == selected);
    if (DesignerItemGraphic *g = graphicOf(selected))
        g->ensureVisible(QRectF(), 20, 20);
    for (DesignerBandGraphic *b : m_bands)
        b->update();
    m_syncing = false;
}

void DesignerScene::syncFromScene()
{
    if (m_syncing)
        return;
    // Only the first item graphic found in the scene's selection goes to the model; other selected
    // graphics are skipped.
    const QList<QGraphicsItem *> chosen = selectedItems();
    for (QGraphicsItem *item : chosen)
        if (auto *g = dynamic_cast<DesignerItemGraphic *>(item)) {
            m_model->select(g->ref());
            return;
        }
    // When no item graphic is selected, a chosen item in the model narrows to its band, so that
    // band stays chosen.
    if (m_model->selectedItem().isValid())
        m_model->selectBand(m_model->selectedItem().band);
}

void DesignerScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The base handler runs first, so a click on a graphic selects it before the empty-spot check.
    QGraphicsScene::mousePressEvent(event);
    // A click beside every band chooses nothing.
    if (!itemAt(event->scenePos(), QTransform()))
        m_model->select(DesignerSelection());
}

void DesignerScene::drawBackground(QPainter *painter, const QRectF &rect)
{
    painter->fillRect(rect, QColor(0x8a, 0x8a, 0x8a));
    const ReportTemplate &t = m_model->report();
    const QRectF sheet(0, 0, t.pageWidthUnits(), t.pageHeightUnits());
    // The shadow is offset by 4 screen pixels at any zoom, because 8 * units-per-pixel / 2 turns
    // pixels into scene units. At 2.6 units per pixel that is 10.4 units.
    painter->fillRect(sheet.translated(8 * m_unitsPerPixel / 2, 8 * m_unitsPerPixel / 2), QColor(0x55, 0x55, 0x55));
    painter->fillRect(sheet, Qt::white);
    // The margins, as a thin dashed frame of the printable area.
    QPen margin(QColor(0x9a, 0xb4, 0xd6), 0, Qt::DashLine);
    // A cosmetic pen of width 0 stays one pixel wide at any zoom.
    margin.setCosmetic(true);
    painter->setPen(margin);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(t.contentLeft(), t.contentTop(), t.contentWidth(), t.contentBottom() - t.contentTop()));
}
