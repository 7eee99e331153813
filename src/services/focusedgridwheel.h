#pragma once
// The main window's wheel rule: while one of the named grids has the input
// focus, every wheel step anywhere in the application moves that grid's
// current row by one (forward up, backward down), whatever the size of the
// step and wherever the mouse is. Other wheel events, and sideways turns,
// pass unchanged.
#include <QObject>
#include <QSet>
#include <QString>

class QAbstractItemView;

class FocusedGridWheel : public QObject {
    Q_OBJECT
public:
    // Watches the application's events for the grids (by object name) that
    // lie inside `window`.
    FocusedGridWheel(QWidget *window, const QStringList &gridNames);
    ~FocusedGridWheel() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractItemView *focusedGrid() const;

    QWidget *m_window;
    QSet<QString> m_names;
};

// Moves a grid's current row one row up (steps < 0) or down (steps > 0),
// staying within its rows.
void MoveGridRow(QAbstractItemView *grid, int steps);
