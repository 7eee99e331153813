#pragma once
// The form kit: how every page, group and dialog builds its controls, so a
// form reads as a list of its named controls and their places.
//
// - Controls: named labels, boxes, buttons and the ">>>" date button, the
//   read-only list grid and its columns (one column maker for every grid).
// - Layout: rows of widgets, rows of buttons, label / box pairs, the OK /
//   cancel row of a small dialog, the query page's stack.
// - Focus and clicks: what a box does as it takes or loses the focus, and
//   a label clicked as a link.
// - Keys: the Enter chain of a form. Enter in a box moves the focus to the
//   next box of its form, and Enter in the last box of a dialog presses the
//   dialog's default button (the button its boxes are filled in for), so a
//   clerk fills a small dialog and confirms it without leaving the keys. The
//   key goes no further: it never reaches a default button on the way.
#include "data/datasetmodel.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

class DBGrid;
class QAbstractButton;
class QBoxLayout;
class QComboBox;
class QDialog;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// Gives a widget its control name (the name tests find it by) and returns it,
// so a control is made and named in one expression.
template <typename T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// --- Controls
QLabel *NamedLabel(QWidget *parent, const char *name, const QString &text);
// A label without a control name (a caption beside a box).
QLabel *CaptionLabel(QWidget *parent, const QString &text);
// A label standing before its box: its text to the right, beside the box.
QLabel *BoxLabel(QWidget *parent, const char *name, const QString &text);
QLineEdit *NamedBox(QWidget *parent, const char *name, int minWidth = 0);
// A button that Enter presses while it has the focus.
QPushButton *NamedButton(QWidget *parent, const char *name, const QString &caption);
// An editable list box: a drop-down whose text may also be typed, wide
// enough for `minimumChars` characters; Enter never adds the text to its list.
QComboBox *NamedListBox(QWidget *parent, const char *name, int minimumChars);
// A date box's ">>>" button, hidden (AttachDatePicker makes it keep its
// place in the layout).
QPushButton *DateButton(QWidget *parent, const char *name);
// A read-only, whole-row grid of a query list; Tab leaves it.
DBGrid *ListGrid(QWidget *parent, const char *name);

// How a grid column shows: its display format ("0" or "0.00" for money
// shown so; empty for the general form), whether it is shown, edited in the
// grid (written back by iid), shown as a tick box, and its title's font.
struct ColumnStyle {
    QString format;
    bool visible = true;
    bool editable = false;
    bool check = false;
    bool boldTitle = false;
    QColor titleColour;
};
// The one column maker of every grid.
GridColumn Column(const QString &field, const QString &title, int width = 0, const ColumnStyle &style = {});

// --- Layout
// Lays the widgets side by side in `layout` (a null entry leaves a gap),
// then a stretch; with `widest`, that widget takes the spare width instead.
void AddRow(QBoxLayout *layout, std::initializer_list<QWidget *> widgets, QWidget *widest = nullptr);
// The buttons of a group in rows of equal columns; Enter presses the button
// that has the focus.
QGridLayout *ButtonRows(std::initializer_list<std::initializer_list<QPushButton *>> rows);
// Lays out label / box pairs one a row in a grid on `parent`; returns the
// boxes in order.
QList<QLineEdit *> AddLabelledBoxes(QWidget *parent, const QList<std::pair<QString, QLineEdit *>> &rows);
// Lays the widgets out in a grid, one list a row, each widget in the next
// column (a null entry leaves its cell empty).
QGridLayout *GridRows(std::initializer_list<std::initializer_list<QWidget *>> rows);
// A small dialog's layout: `content`, then its buttons centred in a row
// below it.
void AddDialogButtons(QDialog *dialog, QLayout *content, std::initializer_list<QPushButton *> buttons);
// A small dialog's layout: `content`, then "确定" (BitBtn1, accepts) and the
// cancel button (BitBtn2, rejects) centred below it. Returns both buttons.
std::pair<QPushButton *, QPushButton *> AddOkCancelButtons(QDialog *dialog, QLayout *content,
                                                           const QString &cancelText);
// A query page: its filter group at the top, its grids filling the rest
// (one shown at a time), its status bar at the bottom.
void StackQueryPage(QWidget *page, QWidget *filters, std::initializer_list<QWidget *> grids, QWidget *bar);
// The Tab order of the widgets, in the order given.
void SetTabChain(std::initializer_list<QWidget *> chain);

// --- Focus and clicks
// Runs `handler` each time `box` takes the focus, or loses it (a box's
// enter and exit steps: an exit fills the mnemonic code from a name). The
// focus a box loses as it is destroyed is no exit: the handler, which may
// belong to a form already gone, does not run then (nor does any handler of
// the kit's on a widget being destroyed).
void OnFocusIn(QWidget *box, std::function<void()> handler);
void OnFocusOut(QWidget *box, std::function<void()> handler);
// Runs `handler` when the mouse is released over the widget (a label that
// acts as a link).
void OnClick(QWidget *widget, std::function<void()> handler);

// --- Keys
// A box has one Enter step: a later EnterMovesTo, EnterRuns, EnterPresses or
// EnterChain that includes the box replaces what an earlier one set for it.
// Enter in `box` moves the focus to `next`. An editable list box takes the
// keys itself and hands them to its text box past any filter, so a chain
// through one is set on the list box, not its text box.
void EnterMovesTo(QWidget *box, QWidget *next);
// Enter in `box` runs `step` (a lookup of what was typed, say) and goes no
// further.
void EnterRuns(QWidget *box, std::function<void()> step);
// Enter in `box` presses `button`: the button takes the focus (where it stays
// when its action keeps the window open) and is clicked. A hidden or
// disabled button is not pressed.
void EnterPresses(QWidget *box, QAbstractButton *button);
// Enter in each box moves the focus to the next box that can take typing
// (shown, enabled and not read-only); Enter in the last such box presses
// `button` (none: the chain ends there).
void EnterChain(const QList<QWidget *> &boxes, QAbstractButton *button = nullptr);
template <typename Box>
void EnterChain(const QList<Box *> &boxes, QAbstractButton *button = nullptr)
{
    EnterChain(QList<QWidget *>(boxes.cbegin(), boxes.cend()), button);
}
