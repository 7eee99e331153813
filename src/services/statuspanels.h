#pragma once
// A status bar of fixed-width text panels, numbered from 0 (the entry
// page's sb1: the captions and totals of the work lines).
#include <QFrame>
#include <QList>

class QLabel;
class Query;

class StatusPanels : public QFrame {
    Q_OBJECT
public:
    struct Panel {
        QString text;
        int width = 160;
        bool centred = false;
        bool raised = false;
    };
    explicit StatusPanels(const QList<Panel> &panels, QWidget *parent = nullptr);

    int panelCount() const { return static_cast<int>(m_labels.size()); }
    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);
    QLabel *panel(int index) const { return m_labels.value(index); }
    // The panels holding totals of `list` are emptied whenever the list is
    // closed (a page entered, a kind radio, a restore), so that no total
    // outlives the rows it was summed from.
    void clearWhenClosed(const Query *list, const QList<int> &panels);

private:
    QList<QLabel *> m_labels;
};
