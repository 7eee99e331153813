#pragma once
// The Enter chains of every page and dialog: Enter in a box moves the focus
// to the next box of its form, and Enter in the last box of a dialog presses
// the dialog's default button (the button its boxes are filled in for), so
// a clerk fills a small dialog and confirms it without leaving the keys.
// The key goes no further: it never reaches a default button on the way.
#include <QList>

class QAbstractButton;
class QWidget;

// Enter in `box` moves the focus to `next`.
void EnterMovesTo(QWidget *box, QWidget *next);
// Enter in `box` presses `button`: the button takes the focus (where it stays
// when its action keeps the window open) and is clicked. A hidden or
// disabled button is not pressed.
void EnterPresses(QWidget *box, QAbstractButton *button);
// Enter in each box moves the focus to the next box that can take typing
// (shown, enabled and not read-only); Enter in the last such box presses
// `button`.
void EnterChainPresses(const QList<QWidget *> &boxes, QAbstractButton *button);
