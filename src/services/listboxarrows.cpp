/*
 * Watches every event in the application from its construction until its destruction. Before a
 * wheel turn, a mouse press or a list-moving key reaches an editable combo box, the box's current
 * item is set to the item showing its text, so the box's own handling moves on from there.
 */
#include "services/listboxarrows.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// Makes the box's current item the one showing its text (none when no
// item does), the text itself unchanged.
void followShownText(QComboBox *box)
{
    const QString shown = box->currentText();
    // An empty text matches no item, so the index becomes -1 and Down then takes the first item.
    const int at = shown.isEmpty() ? -1 : box->findText(shown);
    if (at == box->currentIndex())
        return;
    // Signals are blocked so that no handler sees the index or the text change during this resync.
    const QSignalBlocker blockBox(box);
    const QSignalBlocker blockEdit(box->lineEdit());
    box->setCurrentIndex(at);
    // Setting the index replaces the edit text (clears it at -1), so the shown text is put back.
    box->setEditText(shown);
}

bool movesInTheList(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
        return true;
    case QEvent::KeyPress:
        switch (static_cast<const QKeyEvent *>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_F4:
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

} // namespace

ListBoxArrows::ListBoxArrows(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

ListBoxArrows::~ListBoxArrows()
{
    qApp->removeEventFilter(this);
}

bool ListBoxArrows::eventFilter(QObject *watched, QEvent *event)
{
    if (movesInTheList(event)) {
        auto *box = qobject_cast<QComboBox *>(watched);
        if (box && box->isEditable() && box->lineEdit())
            followShownText(box);
    }
    // The event is never consumed; the box still handles it after the resync.
    return false;
}
