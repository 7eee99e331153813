#pragma once
// Small helpers for building the master-data groups and dialogs in code.
#include "services/enterchain.h"
#include "services/named.h"
#include "services/titlesort.h"

#include <QString>
#include <QWidget>
#include <initializer_list>

// Enter in `box` moves the focus to `next` (the group's Enter chain). An
// editable list box takes the keys itself and hands them to its text box
// past any filter, so the chain is set on the list box, not its text box.
void enterMovesTo(QWidget *box, QWidget *next);

// The buttons of a group in rows of equal columns; Enter presses the button
// that has the focus.
class QGridLayout;
class QPushButton;
QGridLayout *ButtonRows(std::initializer_list<std::initializer_list<QPushButton *>> rows);

