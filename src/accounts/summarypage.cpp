/*
 * Puts the list pane above the lower pane in a vertical splitter and routes their signals and
 * buttons to this page's handlers, each run through RunAction. A list query runs the list pane's
 * query, loads the lower pane with Reason::ListQuery and then remembers the row. A row move or a
 * sub-page change reloads the lower pane with Reason::RowClick. Switching between inbound and
 * outbound documents retitles the list, closes the lines and queries again.
 */
#include "accounts/summarypage.h"

#include "accounts/summarylistpane.h"
#include "accounts/summarylowerpane.h"
#include "documents/lineentry.h"
#include "services/action.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

SummaryPage::SummaryPage(Session &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("TabSheet3"));
    listPane = new SummaryListPane(session, this);
    pg3 = new SummaryLowerPane(this);

    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(listPane);
    split->addWidget(pg3);
    // Spare height is split 3:2, so 100 extra pixels give the list 60 and the lower pane 40.
    // Neither pane can be dragged down to nothing.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setChildrenCollapsible(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(split, 1);

    connect(listPane->BitBtn20, &QPushButton::clicked, this, [this] { BitBtn20Click(); });
    // toggled fires both for the button turned off and for the one turned on, so checking `on`
    // runs exactly one kind handler per switch.
    connect(listPane->rrb1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rrb1Click();
    });
    connect(listPane->rrb2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rrb2Click();
    });
    connect(listPane, &SummaryListPane::rowChosen, this, [this] { dbgrid3CellClick(); });
    connect(pg3, &SummaryLowerPane::pageChosen, this, [this] { pg3Change(); });

    connect(listPane->BitBtn83, &QPushButton::clicked, this, [this] { BitBtn83Click(); });
    connect(listPane->BitBtn82, &QPushButton::clicked, this, [this] { BitBtn82Click(); });
    connect(pg3->BitBtn52, &QPushButton::clicked, this, [this] { BitBtn52Click(); });
    connect(pg3->BitBtn53, &QPushButton::clicked, this, [this] { BitBtn53Click(); });
    connect(pg3->BitBtn57, &QPushButton::clicked, this, [this] { BitBtn57Click(); });
    connect(pg3->BitBtn58, &QPushButton::clicked, this, [this] { BitBtn58Click(); });
    connect(pg3->BitBtn59, &QPushButton::clicked, this, [this] { BitBtn59Click(); });
    connect(pg3->BitBtn60, &QPushButton::clicked, this, [this] { BitBtn60Click(); });
}

void SummaryPage::StartUp()
{
    listPane->StartUp();
}

void SummaryPage::PageEntered()
{
    // The salesperson list is refilled from StaffNameList on every entry to the page.
    listPane->fillSalespersons(StaffNameList());
    // The lines may be another document's meanwhile: the lower pane shows
    // the current listed document again.
    pg3->closeLines();
    // With no listed rows, the lower pane's lines stay closed and its settlements are left as they
    // are.
    if (listPane->hasRows())
        pg3->load(listPane->currentNumber(), SummaryLowerPane::Reason::RowClick);
}

void SummaryPage::closeLists()
{
    listPane->qdjhz.close();
    pg3->closeLists();
}

void SummaryPage::BitBtn20Click()
{
    RunAction([this] { runListQuery(); });
}

void SummaryPage::runListQuery()
{
    // false means a date box was empty: nothing is loaded and the remembered row is left
    // unchanged.
    if (!listPane->runQuery())
        return;
    pg3->load(listPane->currentNumber(), SummaryLowerPane::Reason::ListQuery);
    // The row the lower pane now shows becomes the row last clicked.
    listPane->rememberRow();
}

void SummaryPage::rrb1Click()
{
    RunAction([this] {
        // relabelForKind closes the list, and the lines of the previous kind's document are closed
        // too before the list is queried again.
        listPane->relabelForKind(true);
        pg3->closeLines();
        runListQuery();
    });
}

void SummaryPage::rrb2Click()
{
    RunAction([this] {
        listPane->relabelForKind(false);
        pg3->closeLines();
        runListQuery();
    });
}

void SummaryPage::showCurrentDocument()
{
    pg3->load(listPane->currentNumber(), SummaryLowerPane::Reason::RowClick);
    listPane->rememberRow();
}

void SummaryPage::dbgrid3CellClick()
{
    RunAction([this] {
        // With no rows, currentNumber would be empty, so the lower pane is left as it is.
        if (listPane->hasRows())
            showCurrentDocument();
    });
}

void SummaryPage::pg3Change()
{
    RunAction([this] {
        // Only an open list is needed; an open but empty list passes an empty number. The row does
        // not move here, so it is not remembered again.
        if (listPane->qdjhz.active())
            pg3->load(listPane->currentNumber(), SummaryLowerPane::Reason::RowClick);
    });
}
