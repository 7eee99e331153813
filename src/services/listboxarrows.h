#pragma once
// Editable list boxes (staff, unit and salesperson boxes) show texts that
// the program sets apart from their lists, so the text shown and the list's
// current item can differ: an emptied staff box still had the first name as
// its current item, and Down skipped it (with one name on the list, Down
// took nothing). While an object of this class lives, the arrows, the wheel
// and the drop-down of every editable list box start from the item that
// shows the box's text, or from before the first item when no item shows it:
// Down in an empty box takes the first name.
#include <QObject>

class ListBoxArrows : public QObject {
    Q_OBJECT
public:
    explicit ListBoxArrows(QObject *parent = nullptr);
    ~ListBoxArrows() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
