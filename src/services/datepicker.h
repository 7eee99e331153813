#pragma once
// The calendar dialog behind every ">>>" date button, and the date-box
// pattern that attaches a box, its button and the widget that takes the
// focus after a pick.
#include <QDate>
#include <QDialog>

class QLineEdit;
class QAbstractButton;
class QWidget;

class TBrDateForm : public QDialog {
    Q_OBJECT
public:
    explicit TBrDateForm(QWidget *parent = nullptr);
    QDate SelectedDate() const;
    // (the controls and handlers of the dialog are members named as defined)
};

// The pattern: the button shows while the box has the focus, hides when the
// focus leaves for anything but the button; a click opens TBrDateForm and,
// on OK, writes the date as yyyy-MM-dd and moves the focus to `next` (when
// given). Cancel leaves the box unchanged.
void AttachDatePicker(QLineEdit *box, QAbstractButton *button, QWidget *next = nullptr);
