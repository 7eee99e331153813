#include "services/datepicker.h"
#include "services/formkit.h"

#include "data/errors.h"
#include "data/textforms.h"
#include "services/action.h"
#include "services/clock.h"
#include "services/dialogs.h"
#include "services/programfont.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QFont pickerFont(bool bold)
{
    QFont font = ProgramFont();
    font.setFamilies(QStringList{QStringLiteral("宋体")} + ProgramFontFamilies());
    font.setBold(bold);
    return font;
}

QToolButton *speedButton(QWidget *parent, const QString &caption, const char *name)
{
    auto *b = Named(new QToolButton(parent), name);
    b->setText(caption);
    b->setFocusPolicy(Qt::NoFocus); // speed buttons never take the focus
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(64);
    return b;
}

} // namespace

TBrDateForm::TBrDateForm(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TBrDateForm"));
    setWindowTitle(QStringLiteral("选择日期"));
    setFont(pickerFont(true));
    const QFont plain = pickerFont(false);

    nf = Named(new QLabel(this), "nf");
    Label1 = Named(new QLabel(QStringLiteral("年"), this), "Label1");
    yf = Named(new QLabel(this), "yf");
    Label3 = Named(new QLabel(QStringLiteral("月"), this), "Label3");
    rq = Named(new QLabel(this), "rq");
    Label5 = Named(new QLabel(QStringLiteral("日"), this), "Label5");
    for (QLabel *l : {nf, yf, rq})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Bevel1 = Named(new QFrame(this), "Bevel1");
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Raised);
    Bevel1->setLineWidth(2);

    Calendar = Named(new QCalendarWidget(Bevel1), "Calendar");
    Calendar->setFont(plain);
    Calendar->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    Calendar->setFirstDayOfWeek(Qt::Sunday);
    Calendar->setNavigationBarVisible(false);
    Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    Calendar->setGridVisible(true);
    // Saturday and Sunday in the ordinary text colour; the header row bold.
    QTextCharFormat weekend;
    weekend.setForeground(palette().color(QPalette::WindowText));
    Calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
    Calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    Calendar->setSelectedDate(Today());
    Calendar->setMinimumSize(300, 190);

    prioryear = speedButton(this, QStringLiteral("上年&P"), "prioryear");
    nextyear = speedButton(this, QStringLiteral("下年&N"), "nextyear");
    PrevMonthBtn = speedButton(this, QStringLiteral("上月&S"), "PrevMonthBtn");
    NextMonthBtn = speedButton(this, QStringLiteral("下月&X"), "NextMonthBtn");
    OKBtn = Named(new QPushButton(QStringLiteral("确定&Y"), this), "OKBtn");
    cancelBtn = Named(new QPushButton(QStringLiteral("关闭&C "), this), "cancelBtn");
    OKBtn->setDefault(true);
    cancelBtn->setAutoDefault(false);
    // Every control takes the form's face without the bold.
    for (QWidget *w : std::initializer_list<QWidget *>{prioryear, nextyear, PrevMonthBtn, NextMonthBtn, OKBtn,
                                                       cancelBtn, nf, Label1, yf, Label3, rq, Label5, Bevel1})
        w->setFont(plain);

    // Layout: the date line, the calendar in its bevel, then the buttons.
    auto *dateLine = new QHBoxLayout;
    dateLine->addStretch();
    for (QLabel *l : {nf, Label1, yf, Label3, rq, Label5})
        dateLine->addWidget(l);
    dateLine->addStretch();

    auto *bevelLayout = new QVBoxLayout(Bevel1);
    bevelLayout->setContentsMargins(4, 4, 4, 4);
    bevelLayout->addWidget(Calendar);

    auto *navigation = new QHBoxLayout;
    for (QToolButton *b : {prioryear, PrevMonthBtn, NextMonthBtn, nextyear})
        navigation->addWidget(b);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(cancelBtn);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(dateLine);
    layout->addWidget(Bevel1, 1);
    layout->addLayout(navigation);
    layout->addLayout(buttons);

    connect(Calendar, &QCalendarWidget::selectionChanged, this, [this] { CalendarChange(); });
    connect(Calendar, &QCalendarWidget::activated, this, [this] { CalendarDblClick(); });
    connect(prioryear, &QToolButton::clicked, this, [this] { prioryearClick(); });
    connect(nextyear, &QToolButton::clicked, this, [this] { nextyearClick(); });
    connect(PrevMonthBtn, &QToolButton::clicked, this, [this] { PrevMonthBtnClick(); });
    connect(NextMonthBtn, &QToolButton::clicked, this, [this] { NextMonthBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelBtn, &QPushButton::clicked, this, [this] { cancelBtnClick(); });

    CalendarChange();
}

QDate TBrDateForm::selectedDate() const
{
    return Calendar->selectedDate();
}

void TBrDateForm::FormActivate()
{
    CalendarChange();
}

void TBrDateForm::FormShow()
{
    Calendar->setFocus();
}

void TBrDateForm::CalendarChange()
{
    const QDate d = Calendar->selectedDate();
    nf->setText(QString::number(d.year()));
    yf->setText(QString::number(d.month()));
    rq->setText(QString::number(d.day()));
}

void TBrDateForm::CalendarDblClick()
{
    OKBtn->click();
}

void TBrDateForm::moveYears(int years)
{
    RunAction([&] {
        const QDate d = Calendar->selectedDate();
        const QDate moved(d.year() + years, d.month(), d.day());
        // 29 February towards a year without it: the date cannot be formed
        // and the calendar keeps its date.
        if (!moved.isValid())
            throw ConvertError(QStringLiteral("Invalid argument to date encode"));
        Calendar->setSelectedDate(moved);
    });
}

void TBrDateForm::prioryearClick()
{
    moveYears(-1);
}

void TBrDateForm::nextyearClick()
{
    moveYears(1);
}

void TBrDateForm::PrevMonthBtnClick()
{
    // addMonths keeps the day, or takes the last day of a shorter month.
    Calendar->setSelectedDate(Calendar->selectedDate().addMonths(-1));
}

void TBrDateForm::NextMonthBtnClick()
{
    Calendar->setSelectedDate(Calendar->selectedDate().addMonths(1));
}

void TBrDateForm::cancelBtnClick()
{
    reject();
}

void TBrDateForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TBrDateForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TBrDateForm::keyPressEvent(QKeyEvent *event)
{
    // Enter that reaches the form: the focus goes to OKBtn, and the default
    // button is pressed.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        OKBtn->setFocus();
    // Esc rejects the dialog as 关闭 does.
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// The date-box pattern

bool PickDateInto(QWidget *owner, QLineEdit *box)
{
    TBrDateForm dialog(owner);
    if (RunModal(&dialog) != QDialog::Accepted)
        return false;
    box->setText(DateTimeToText(QDateTime(dialog.selectedDate(), QTime(0, 0))));
    return true;
}

namespace {

// Watches the box's focus for one pair of box and button.
class DateBoxLink : public QObject {
public:
    DateBoxLink(QLineEdit *box, QAbstractButton *button, QWidget *next)
        : QObject(box), m_box(box), m_button(button), m_next(next)
    {
        box->installEventFilter(this);
        // The ">>>" beside a date box is a mouse button: never in the way
        // of Tab and typing.
        button->setFocusPolicy(Qt::NoFocus);
        keepPlace(!box->isHidden());
        button->setVisible(box->hasFocus());
        connect(button, &QAbstractButton::clicked, this, [this] { buttonClick(); });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box && m_button) {
            if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
                keepPlace(event->type() == QEvent::ShowToParent);
            if (event->type() == QEvent::FocusIn) {
                if (m_skipFocusIn)
                    m_skipFocusIn = false;
                else
                    m_button->setVisible(true);
            } else if (event->type() == QEvent::FocusOut) {
                const auto reason = static_cast<QFocusEvent *>(event)->reason();
                // Another window taking over (a dialog, a message box,
                // switching programs) is not leaving the box.
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                    && QApplication::focusWidget() != m_button)
                    m_button->setVisible(false);
            } else if (event->type() == QEvent::MouseButtonPress && m_box->hasFocus()) {
                // A click into the box that kept the focus after a pick
                // counts as entering it again.
                m_button->setVisible(true);
            }
        }
        return false;
    }

private:
    // While the box is shown, its hidden button keeps its place: the boxes
    // and buttons beside it never move as the focus enters or leaves the box
    // (a click whose press moved the focus would otherwise be released
    // beside its target). A hidden box takes its button's place with it.
    void keepPlace(bool keep)
    {
        QSizePolicy policy = m_button->sizePolicy();
        if (policy.retainSizeWhenHidden() == keep)
            return;
        policy.setRetainSizeWhenHidden(keep);
        m_button->setSizePolicy(policy);
    }

    void buttonClick()
    {
        bool picked = false;
        RunAction([&] { picked = m_box && PickDateInto(m_box->window(), m_box); });
        // After the pick the focus goes to the next box; otherwise (Cancel,
        // or a "to" box) it returns to the box without showing the button
        // again (a click into the box or entering it anew shows it). The
        // focus is placed before the button hides, so that hiding a focused
        // button does not pass the focus down the tab order.
        if (picked && m_next) {
            m_next->setFocus(Qt::OtherFocusReason);
        } else if (m_box) {
            m_skipFocusIn = true;
            m_box->setFocus(Qt::OtherFocusReason);
            // The focus-in arrives now when the window is active, or later
            // when it becomes active again.
            if (m_box->hasFocus())
                m_skipFocusIn = false;
        }
        if (m_button)
            m_button->setVisible(false);
    }

    QPointer<QLineEdit> m_box;
    QPointer<QAbstractButton> m_button;
    QPointer<QWidget> m_next;
    bool m_skipFocusIn = false;
};

} // namespace

void AttachDatePicker(QLineEdit *box, QAbstractButton *button, QWidget *next)
{
    new DateBoxLink(box, button, next);
}
