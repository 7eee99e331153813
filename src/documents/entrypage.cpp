/*
 * The document entry page. The constructor builds the header, line and grid groups and the status
 * bar, wires each control's handler, sets Enter and Tab movement, and binds the grid to the
 * work-lines query qsplsb once DemoDM exists. Handlers run their bodies through action(), which
 * binds data, turns an EntryNotice into a message and an Abort, and lets nested handlers run
 * inside the outer one. Starting a new document (BitBtn9Click) clears the boxes, draws the next
 * number for the chosen kind, empties the work table and reopens the lines; the status bar carries
 * the totals.
 */
#include "documents/entrypage.h"

#include "data/datamod.h"
#include "data/session.h"
#include "data/query.h"
#include "data/textforms.h"
#include "data/tglobal.h"
#include "documents/enteredtext.h"
#include "documents/savedlines.h"
#include "services/action.h"
#include "services/clock.h"
#include "services/dbgrid.h"
#include "services/formkit.h"
#include "services/numbers.h"
#include "services/pickerdialog.h"
#include "services/prompt.h"
#include "services/rights.h"
#include "services/statuspanels.h"
#include "services/weightlist.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Selects the text of a box (or of an editable list box) that the focus has
// just entered.
void selectForTyping(QWidget *box)
{
    // A combo box without a line edit has nothing to select; other widgets are left as they are.
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->selectAll();
    else if (auto *list = qobject_cast<QComboBox *>(box); list && list->lineEdit())
        list->lineEdit()->selectAll();
}

} // namespace

EntryPage::EntryPage(Session &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("TabSheet1"));
    buildHeaderGroup(this);
    buildLineGroup(this);
    buildGridGroup();
    buildStatusBar();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 3);
    layout->setSpacing(4);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addWidget(GroupBox3, 1);
    layout->addWidget(sb1);

    connectHandlers();
    setTabChain();
    // Each EnteredText is a QObject child of its box and installs its filter there. Because these
    // are created after connectHandlers, their filters sit after the page's own filter on Edit3
    // and Edit7.
    m_partyEntered = new EnteredText(Edit3);
    m_goodsEntered = new EnteredText(Edit7);
    // Without the data module the grid stays unbound, and BindData is tried again by action() and
    // StartUp.
    if (DemoDM)
        BindData();
}

EntryPage::~EntryPage() = default;

void EntryPage::BindData()
{
    // m_bound makes the binding happen once. A missing DemoDM leaves m_bound false, so a later
    // call can still bind.
    if (m_bound || !DemoDM)
        return;
    DBGrid1->setQuery(&qsplsb, {
                                   Column(QStringLiteral("spmc"), QStringLiteral("商品名称"), 150),
                                   Column(QStringLiteral("xhgg"), QStringLiteral("颜色"), 90),
                                   Column(QStringLiteral("ts"), QStringLiteral("条数"), 50),
                                   Column(QStringLiteral("dw"), QStringLiteral("单位"), 50),
                                   Column(QStringLiteral("sl"), QStringLiteral("重量"), 80),
                                   Column(QStringLiteral("dj"), QStringLiteral("单价"), 70),
                                   Column(QStringLiteral("je"), QStringLiteral("金额"), 90),
                                   Column(QStringLiteral("mx"), QStringLiteral("明细重量"), 240),
                                   Column(QStringLiteral("bz"), QStringLiteral("备注"), 120),
                               });
    m_bound = true;
}

void EntryPage::action(const std::function<void()> &body)
{
    // m_actionDepth counts nested calls. Only the outermost call runs RunAction and catches
    // EntryNotice; a nested body runs directly, so what it throws reaches that outer catch.
    if (m_actionDepth > 0) {
        // A handler run by another handler of the page: its stops and errors
        // end the outer handler too.
        body();
        return;
    }
    ++m_actionDepth;
    RunAction([&] {
        BindData();
        try {
            body();
        } catch (const EntryNotice &notice) {
            // The notice's message is shown first, then Abort() ends the run.
            ShowMessage(notice.message());
            Abort();
        }
    });
    --m_actionDepth;
}

void EntryPage::connectHandlers()
{
    // The button drops typed lines only after the question.
    connect(BitBtn9, &QPushButton::clicked, this, [this] {
        action([this] {
            // keepOrDropWorkLines runs first inside the same action, so a stop there ends the
            // click before BitBtn9Click clears anything. BitBtn9Click's own action then nests and
            // runs directly.
            keepOrDropWorkLines();
            BitBtn9Click();
        });
    });
    // Only the radio that turns on reports, so each change of kind calls kindChosen once.
    connect(rrb7, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            kindChosen(rrb7);
    });
    connect(rrb8, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            kindChosen(rrb8);
    });
    connect(DBGrid1, &DBGrid::cellClicked, this, [this] { DBGrid1CellClick(); });
    connect(DBGrid1, &DBGrid::rowDoubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(comje, &QPushButton::clicked, this, [this] { comjeClick(); });

    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    connect(BitBtn36, &QPushButton::clicked, this, [this] { BitBtn36Click(); });

    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn92, &QPushButton::clicked, this, [this] { BitBtn92Click(); });
    connect(BitBtn12, &QPushButton::clicked, this, [this] { BitBtn12Click(); });
    connect(BitBtn13, &QPushButton::clicked, this, [this] { BitBtn13Click(); });
    connect(Edit8, &QLineEdit::textChanged, this, [this] { Edit8Change(); });
    connect(Edit9, &QLineEdit::textChanged, this, [this] { Edit9Change(); });
    connect(Edit67, &QLineEdit::textChanged, this, [this] { Edit67Change(); });
    connect(Edit68, &QLineEdit::textChanged, this, [this] { Edit68Change(); });
    connect(Edit69, &QLineEdit::textChanged, this, [this] { Edit69Change(); });
    connect(Edit10, &QLineEdit::textChanged, this, [this] { Edit10Change(); });
    for (int i = 0; i < 10; ++i) {
        // e1 .. e8 share one change handler, and e9 and e10 share another.
        if (i < 8)
            connect(rollBoxes()[i], &QLineEdit::textChanged, this, [this] { e1Change(); });
        else
            connect(rollBoxes()[i], &QLineEdit::textChanged, this, [this] { e9Change(); });
    }

    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn31, &QPushButton::clicked, this, [this] { BitBtn31Click(); });
    connect(prt, &QPushButton::clicked, this, [this] { prtClick(); });
    connect(btnfh, &QPushButton::clicked, this, [this] { btnfhClick(); });
    connectSavedDocumentHandlers();

    // The numeric boxes let only "-", ".", digits and backspace through. The
    // Enter handlers below are installed after the filter, so they see Enter
    // first and move the focus.
    QList<QLineEdit *> numeric = {Edit52, Edit9, Edit8, Edit67, Edit68, Edit69, Edit70};
    for (QLineEdit *box : rollBoxes())
        numeric << box;
    for (QLineEdit *box : numeric)
        box->installEventFilter(NumericKeyFilter::instance());

    // Enter moves the focus along the header and the line.
    onEnter(Edit1, [this] { Edit3->setFocus(); });
    // Enter in the party box runs the party lookup before moving on to the phone box.
    onEnter(Edit3, [this] {
        BitBtn7Click();
        Edit4->setFocus();
    });
    onEnter(Edit4, [this] { Edit5->setFocus(); });
    onEnter(Edit5, [this] { ComboBox2->setFocus(); });
    onEnter(ComboBox2, [this] { ComboBox4->setFocus(); });
    onEnter(ComboBox4, [this] {
        // The paid-now box is skipped when it is hidden.
        if (!Edit52->isHidden())
            Edit52->setFocus();
        else
            Edit7->setFocus();
    });
    onEnter(Edit52, [this] { Edit7->setFocus(); });
    onEnter(Edit7, [this] { BitBtn8Click(); });
    onEnter(Edit6, [this] { ets->setFocus(); });
    onEnter(ets, [this] { ComboBox1->setFocus(); });
    onEnter(ComboBox1, [this] { Edit9->setFocus(); });
    onEnter(Edit9, [this] { Edit8->setFocus(); });
    onEnter(Edit8, [this] { Edit10->setFocus(); });
    onEnter(Edit10, [this] { BitBtn92->setFocus(); });
    onEnter(Edit38, [this] { BitBtn5->setFocus(); });
    // The hidden boxes of the line.
    onEnter(Edit67, [this] { Edit68->setFocus(); });
    onEnter(Edit68, [this] { Edit9->setFocus(); });
    onEnter(Edit69, [this] { Edit70->setFocus(); });
    onEnter(Edit70, [this] { Edit38->setFocus(); });
    // Enter walks the roll-weight boxes e1 to e10 in turn, each lambda holding its next box's
    // pointer by value; e10 goes back to the unit box.
    for (int i = 0; i < 9; ++i) {
        QLineEdit *next = rollBoxes()[i + 1];
        onEnter(rollBoxes()[i], [next] { next->setFocus(); });
    }
    onEnter(e10, [this] { ComboBox1->setFocus(); });
    onEnter(Edit32, [this] {
        BitBtn36Click();
        Edit33->setFocus();
    });
    onEnter(Edit33, [this] { Edit36->setFocus(); });
    onEnter(Edit36, [this] { Edit37->setFocus(); });
    onEnter(Edit37, [this] { ComboBox6->setFocus(); });
    onEnter(ComboBox6, [this] { BitBtn5->setFocus(); });

    // The ">>>" buttons of the party, goods and manufacturer boxes.
    for (QObject *o : {static_cast<QObject *>(Edit3), static_cast<QObject *>(Edit7), static_cast<QObject *>(Edit32),
                       static_cast<QObject *>(BitBtn36)})
        o->installEventFilter(this);
}

void EntryPage::onEnter(QWidget *box, std::function<void()> step)
{
    EnterRuns(box, [this, step = std::move(step)] {
        // The focus is read before the step so that only a real move selects the new box's text. A
        // step that leaves the focus where it was selects nothing.
        QWidget *before = window()->focusWidget();
        action(step);
        // The box Enter moved to is entered as Tab enters it: what it holds
        // is selected, so the next keys replace it (a remembered price, a
        // looked-up colour) instead of being added to it.
        QWidget *after = window()->focusWidget();
        if (after != before)
            selectForTyping(after);
    });
}

void EntryPage::setTabChain()
{
    // Reading order: the header row by row, left to right (the kind of
    // document sits at the right end of the top row), the line group, the
    // grid, the buttons on its right (the ">>>" buttons never take the focus).
    const QList<QWidget *> chain = {Edit1,     Edit75,  rrb7,     rrb8,    Edit3,   Edit4,    Edit5,     ComboBox2,
                                    ComboBox4, Edit52,  Edit78,   Edit7,   Edit6,   ets,      ComboBox1, Edit9,
                                    Edit8,     Edit10,  BitBtn92, Edit38,  BitBtn5, BitBtn1,  BitBtn13,  BitBtn12,
                                    DBGrid1,   BitBtn3, BitBtn9,  BitBtn2, BitBtn4, BitBtn10, BitBtn11,  BitBtn31};
    // Each adjacent pair of widgets is linked, so the chain of 32 widgets takes 31 setTabOrder
    // calls.
    for (int i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
}

bool EntryPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const bool in = event->type() == QEvent::FocusIn;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Only a move of the focus inside the window counts as entering or
        // leaving a box; a dialog coming up or the window losing activation
        // does not.
        if (!in && (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason))
            return QWidget::eventFilter(watched, event);
        // During a FocusOut, the application's focus widget is already the widget being entered. A
        // move from a box onto its own button therefore keeps the button visible so its click can
        // land.
        QWidget *now = QApplication::focusWidget();
        if (watched == Edit3) {
            if (in)
                BitBtn7->setVisible(true);
            else if (now != BitBtn7)
                BitBtn7->setVisible(false);
        } else if (watched == Edit7) {
            if (in)
                BitBtn8->setVisible(true);
            else if (now != BitBtn8)
                BitBtn8->setVisible(false);
        } else if (watched == Edit32) {
            if (in)
                BitBtn36->setVisible(true);
            else if (now != BitBtn36)
                BitBtn36->setVisible(false);
        } else if (watched == BitBtn36 && !in) {
            BitBtn36->setVisible(false);
        }
    }
    // The filter never consumes an event; every event still reaches the watched object.
    return QWidget::eventFilter(watched, event);
}

// --- Start-up

void EntryPage::FillRightsMemo()
{
    // The session's rights are listed one per line.
    Memo2->setPlainText(m_session.rights().join(QLatin1Char('\n')));
}

void EntryPage::StartUp()
{
    BindData();
    FillRightsMemo();
    // The first new-document pass runs before the work lines are opened and before a kind is set;
    // the second, at the end, follows the label changes.
    BitBtn9Click();
    // The expiry box starts at today's date and the quality box starts empty.
    Edit37->setText(DateToText(Today()));
    ComboBox6->setEditText(QString());
    action([this] { OpenWorkLines(qsplsb); });
    // A step of the start-up, not the operator's switch: nothing is asked.
    action([this] { rrb7->setChecked(true); });
    Label3->setText(QStringLiteral("客户名称"));
    Label69->setVisible(true);
    Edit52->setVisible(true);
    BitBtn9Click();
}

// --- The boxes as values

void EntryPage::writeTotals()
{
    // The totals come from ReadWorkTotals in the general form, and panel 5 is reset to "0" as in
    // BitBtn9Click.
    const WorkTotals totals = ReadWorkTotals();
    sb1->setPanelText(1, FormatGeneral(totals.weight));
    sb1->setPanelText(3, FormatGeneral(totals.amount));
    sb1->setPanelText(5, QStringLiteral("0"));
}

void EntryPage::reopenLinesAtLast()
{
    OpenWorkLines(qsplsb);
    // Moving to the last row puts the grid on the newest line after each reopen.
    qsplsb.last();
}

void EntryPage::fillUnits()
{
    // The unit list is refilled and its edit text emptied, so no unit is preselected.
    const QStringList units = GoodsUnits();
    ComboBox1->clear();
    ComboBox1->addItems(units);
    ComboBox1->setEditText(QString());
}

// --- New document

void EntryPage::BitBtn9Click()
{
    action([this] {
        fillUnits();
        const QStringList names = StaffNameList();
        fillStaffBoxes(names);
        emit staffListForOtherPages(names);
        Edit52->clear();
        Memo1->clear();
        ets->clear();
        // The number is drawn for the kind checked at this moment, and the manual number starts as
        // the same number.
        const QString number = rrb7->isChecked() ? NextOutboundDocumentNo() : NextInboundDocumentNo();
        Edit2->setText(number);
        Edit75->setText(number);
        Edit1->setText(DateToText(Today()));
        for (QLineEdit *box : {Edit3, Edit4, Edit5, Edit6, Edit7})
            box->clear();
        ComboBox1->setEditText(QString());
        for (QLineEdit *box : {Edit8, Edit9, Edit10})
            box->clear();
        // The handler and salesperson defaults come from Global after fillStaffBoxes has emptied
        // both boxes.
        ComboBox2->setEditText(Global->str_skr);
        ComboBox4->setEditText(Global->str_ywy);
        Edit38->clear();
        Edit52->clear();
        Edit57->clear();
        Edit57->setVisible(false);
        for (QLineEdit *box : {Edit67, Edit68, Edit69, Edit70})
            box->clear();
        Memo3->clear();
        for (QLineEdit *box : rollBoxes())
            box->clear();
        Edit1->setFocus();
        sb1->setPanelText(1, QString());
        sb1->setPanelText(3, QString());
        sb1->setPanelText(5, QStringLiteral("0"));
        // The work table is emptied before the reopen, so the grid shows no lines.
        EmptyWorkTable();
        reopenLinesAtLast();
    });
}

void EntryPage::kindChosen(QRadioButton *chosen)
{
    // A change of kind made by the operator, with no action running, asks about unsaved lines. The
    // radios are first set back to the previous kind with their signals blocked, so
    // askToSaveWorkLines saves the lines as the kind they were entered under. The new choice is
    // then restored, again without signals.
    if (m_actionDepth == 0) {
        QRadioButton *before = chosen == rrb7 ? rrb8 : rrb7;
        bool goOn = false;
        action([&] {
            if (WorkLinesUnsaved()) {
                // Asked, and saved if so answered, as the document it is.
                {
                    const QSignalBlocker out(rrb7), in(rrb8);
                    before->setChecked(true);
                }
                askToSaveWorkLines();
                const QSignalBlocker out(rrb7), in(rrb8);
                chosen->setChecked(true);
            }
            goOn = true;
        });
        // goOn stays false when the action was stopped, by a notice or an Abort, and the kind's
        // click handler is then not run.
        if (!goOn)
            return;
    }
    // Inside another action, as in StartUp, no question is asked and the kind's handler runs
    // directly.
    chosen == rrb7 ? rrb7Click() : rrb8Click();
}

void EntryPage::rrb7Click()
{
    // Both kinds show the paid-now box; they differ only in the party and paid-now labels, and
    // each starts a new document.
    action([this] {
        Label3->setText(QStringLiteral("客户名称"));
        Label69->setText(QStringLiteral("本次收款金额"));
        Label69->setVisible(true);
        Edit52->setVisible(true);
        BitBtn9Click();
    });
}

void EntryPage::rrb8Click()
{
    action([this] {
        Label3->setText(QStringLiteral("供应商"));
        Label69->setText(QStringLiteral("本次付款金额"));
        Label69->setVisible(true);
        Edit52->setVisible(true);
        BitBtn9Click();
    });
}

void EntryPage::DBGrid1CellClick()
{
    action([this] {
        Query &q = qsplsb;
        // With no open query or no rows, nothing is recorded.
        if (!q.active() || q.isEmpty())
            return;
        // The clicked row's iid is kept in the session, and its mx weights are shown in Memo3.
        m_session.lastRowId = q.integer(QStringLiteral("iid"));
        ShowWeightList(Memo3, q.text(QStringLiteral("mx")));
    });
}

void EntryPage::comjeClick()
{
    // Nothing: the boxes that click it have no computed box of their own.
}

void EntryPage::requireLineRight()
{
    // The right is required only for a number that already has a header row, that is, a saved
    // document; lines of an unsaved document need none.
    if (DocumentHasHeader(Edit2->text()))
        RequireRight(m_session, QStringLiteral("修改删除"));
}
