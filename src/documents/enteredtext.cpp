/*
 * Remembers a line edit's text each time the focus enters it by a move inside the window, through
 * an event filter the object installs on its own parent box. restore() puts that text back,
 * selects it and gives the box the focus.
 */
#include "documents/enteredtext.h"

#include <QFocusEvent>
#include <QLineEdit>

EnteredText::EnteredText(QLineEdit *box) : QObject(box), m_box(box)
{
    box->installEventFilter(this);
}

bool EnteredText::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && event->type() == QEvent::FocusIn) {
        // The window coming back (after the picker closed) is no entering.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            m_text = m_box->text();
            m_entered = true;
        }
    }
    // Returns false so the box still receives every focus event itself.
    return false;
}

void EnteredText::restore()
{
    if (m_entered)
        m_box->setText(m_text);
    m_box->setFocus(Qt::OtherFocusReason);
    m_box->selectAll();
}
