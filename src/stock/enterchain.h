#pragma once
// Enter in a box of a stock dialog moves the focus to the next box of the
// dialog's chain, and the key goes no further (it never presses the
// dialog's default button on the way).
class QWidget;

void ChainEnter(QWidget *from, QWidget *to);
