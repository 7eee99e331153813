/*
 * Shows the DesignerScene and turns input into model edits. Zoom sets a scale transform and passes
 * the scene its units per pixel. The arrow keys and Delete act on the model's chosen item. Field
 * drags from the field list are accepted only over a band and end in dropField. Each edit runs
 * inside RunAction, so a refused edit ends there instead of leaving the event handler as an
 * exception.
 */
#include "printing/designerview.h"

#include "data/errors.h"
#include "printing/designerfieldlist.h"
#include "printing/designerscene.h"
#include "services/action.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QWheelEvent>
#include <cmath>

DesignerView::DesignerView(DesignerScene *scene, QWidget *parent) : QGraphicsView(scene, parent), m_scene(scene)
{
    setObjectName(QStringLiteral("DesignerView"));
    setAcceptDrops(true);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setDragMode(QGraphicsView::NoDrag);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setFocusPolicy(Qt::StrongFocus);
    // Sets the first transform, and the scene's units per pixel, before anything is drawn.
    setZoom(1.0);
}

double DesignerView::pixelsPerUnit() const
{
    // Scene units are 0.1 mm, 254 to the inch, so at 96 dpi one unit is 96 / 254 ≈ 0.378 pixels.
    return logicalDpiX() / 254.0;
}

void DesignerView::setZoom(double zoom)
{
    // Zoom stays between 0.25 and 4.0. The scene gets the reciprocal of the final scale: at zoom 1
    // and 96 dpi that is 1 / 0.378 ≈ 2.646 units per pixel.
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    const double scale = m_zoom * pixelsPerUnit();
    setTransform(QTransform::fromScale(scale, scale));
    m_scene->setUnitsPerPixel(1.0 / scale);
    emit zoomChanged(m_zoom);
}

bool DesignerView::dropField(const QPointF &scenePos, const QString &field)
{
    return RunAction([&] {
        DesignerModel *model = m_scene->model();
        // y is rounded to a whole unit before the band lookup. The position is then made relative
        // to the content's left edge and the band's top, and each part is snapped.
        const int y = static_cast<int>(std::lround(scenePos.y()));
        const int band = model->bandAt(y);
        if (band < 0)
            throw AppError(QStringLiteral("请把字段放到一个栏里。"));
        const QPoint at(model->snap(static_cast<int>(std::lround(scenePos.x())) - model->report().contentLeft()),
                        model->snap(y - model->bandTop(band)));
        model->addField(band, field, at);
    });
}

void DesignerView::keyPressEvent(QKeyEvent *event)
{
    DesignerModel *model = m_scene->model();
    const ItemRef ref = model->selectedItem();
    int dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    case Qt::Key_Delete:
        if (ref.isValid()) {
            RunAction([&] { model->deleteItem(ref); });
            return;
        }
        break;
    default:
        break;
    }
    // Other keys, and arrows with no item chosen, go to the base view, so it can still act on
    // them.
    if ((dx == 0 && dy == 0) || !ref.isValid()) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    // Ctrl, or a grid step of 0 or less, gives a step of one unit (0.1 mm); otherwise the grid
    // step is used, e.g. 50 units moves 5 mm. With Shift the same step changes the size instead.
    const int step = (event->modifiers() & Qt::ControlModifier) || model->gridStep() <= 0 ? 1 : model->gridStep();
    RunAction([&] {
        if (event->modifiers() & Qt::ShiftModifier)
            model->resizeItemBy(ref, dx * step, dy * step);
        else
            model->moveItemBy(ref, dx * step, dy * step);
    });
}

void DesignerView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // Each Ctrl+wheel event multiplies the zoom by 1.25 or 0.8, so one step in and one out
        // return to the same value; setZoom clamps the result.
        setZoom(m_zoom * (event->angleDelta().y() > 0 ? 1.25 : 0.8));
        return;
    }
    QGraphicsView::wheelEvent(event);
}

void DesignerView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QLatin1String(kFieldMimeType)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DesignerView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!event->mimeData()->hasFormat(QLatin1String(kFieldMimeType))) {
        event->ignore();
        return;
    }
    const QPointF p = mapToScene(event->position().toPoint());
    // Accepting only over a band lets the cursor show that a drop elsewhere would be refused.
    if (m_scene->model()->bandAt(static_cast<int>(std::lround(p.y()))) >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void DesignerView::dropEvent(QDropEvent *event)
{
    const QString field = QString::fromUtf8(event->mimeData()->data(QLatin1String(kFieldMimeType)));
    // An empty payload is ignored, so no empty field name is ever placed.
    if (field.isEmpty()) {
        event->ignore();
        return;
    }
    // The drop is accepted before the model edit, so the drag ends as done even when dropField
    // refuses and shows its message.
    event->acceptProposedAction();
    dropField(mapToScene(event->position().toPoint()), field);
}
