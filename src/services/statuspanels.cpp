/*
 * Builds one framed, fixed-width label per Panel in a left-packed row, then reaches each label by
 * its position in m_labels. Reading a position that is out of range gives empty text, and writing
 * to one is dropped.
 */
#include "services/statuspanels.h"

#include "data/query.h"

#include <QHBoxLayout>
#include <QLabel>

StatusPanels::StatusPanels(const QList<Panel> &panels, QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 1, 0, 1);
    layout->setSpacing(2);
    for (const Panel &p : panels) {
        auto *label = new QLabel(p.text, this);
        label->setFixedWidth(p.width);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(p.raised ? QFrame::Raised : QFrame::Sunken);
        label->setAlignment((p.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        label->setContentsMargins(4, 1, 4, 1);
        label->setMinimumHeight(label->fontMetrics().height() + 8);
        // Names run panel0, panel1 and so on, because the count is taken before this label is
        // appended.
        label->setObjectName(QStringLiteral("panel%1").arg(m_labels.size()));
        layout->addWidget(label);
        m_labels << label;
    }
    layout->addStretch(1);
}

QString StatusPanels::panelText(int index) const
{
    QLabel *label = m_labels.value(index);
    return label ? label->text() : QString();
}

void StatusPanels::setPanelText(int index, const QString &text)
{
    if (QLabel *label = m_labels.value(index))
        label->setText(text);
}

void StatusPanels::clearWhenClosed(const Query *list, const QList<int> &panels)
{
    // A reset that leaves the list open, such as a new read, keeps the totals; only a closed list
    // empties the panels.
    connect(list, &Query::reset, this, [this, list, panels] {
        if (list->active())
            return;
        for (int index : panels)
            setPanelText(index, QString());
    });
}
