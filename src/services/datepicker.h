#pragma once
// The calendar dialog behind every ">>>" date button, and the date-box
// pattern that attaches a box, its button and the widget that takes the
// focus after a pick.
#include <QDate>
#include <QDialog>

class QLineEdit;
class QAbstractButton;
class QWidget;
class QLabel;
class QCalendarWidget;
class QFrame;
class QPushButton;
class QToolButton;

// "选择日期": a month calendar (weeks start on Sunday) with year and month
// buttons. It opens on today every time; it never reads the date box.
//
// Controls (member — what it holds):
//   Calendar      the month calendar; a double click chooses its date
//   nf, yf, rq    the year, month and day shown (Label1 年, Label3 月, Label5 日)
//   prioryear, nextyear        a year back or on
//   PrevMonthBtn, NextMonthBtn a month back or on
//   OKBtn, cancelBtn           choose the date, or close without one
//   Bevel1        the frame
class TBrDateForm : public QDialog {
    Q_OBJECT
public:
    explicit TBrDateForm(QWidget *parent = nullptr);
    // The calendar's date.
    QDate selectedDate() const;

    QLabel *nf, *Label1, *yf, *Label3, *rq, *Label5;
    QFrame *Bevel1;
    QCalendarWidget *Calendar;
    QToolButton *prioryear, *nextyear, *PrevMonthBtn, *NextMonthBtn;
    QPushButton *OKBtn, *cancelBtn;

    void FormActivate();
    void FormShow();
    void CalendarChange();
    void CalendarDblClick();
    void prioryearClick();
    void nextyearClick();
    void PrevMonthBtnClick();
    void NextMonthBtnClick();
    void cancelBtnClick();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void moveYears(int years);
};

// Opens TBrDateForm with `owner` as its owner; on OK writes the chosen date
// into the box as yyyy-MM-dd and returns true. Cancel leaves the box as it
// was. (The settlement dialog's always-visible date button calls this
// directly.)
bool PickDateInto(QWidget *owner, QLineEdit *box);

// The pattern: the button shows while the box has the focus, hides when the
// focus leaves for anything but the button; a click opens TBrDateForm and,
// on OK, writes the date as yyyy-MM-dd and moves the focus to `next` (when
// given). Cancel leaves the box unchanged. After every click, whatever its
// end, the button is hidden. The button starts hidden unless the box already
// has the focus; hidden, it keeps its place in the layout.
void AttachDatePicker(QLineEdit *box, QAbstractButton *button, QWidget *next = nullptr);
