#include "app/mainwindow.h"

#include "app/helppage.h"
#include "app/login.h"
#include "app/logindialog.h"
#include "data/datamod.h"
#include "data/errors.h"
#include "data/integrity.h"
#include "data/paths.h"
#include "data/tglobal.h"
#include "accounts/payablespage.h"
#include "accounts/receivablespage.h"
#include "accounts/statementpage.h"
#include "accounts/summarypage.h"
#include "analysis/commissionpage.h"
#include "analysis/profitpage.h"
#include "analysis/salesanalysispage.h"
#include "documents/detailquerypage.h"
#include "documents/entrypage.h"
#include "services/statuspanels.h"
#include "stock/stockpage.h"
#include "master/companytextsgroup.h"
#include "master/partygroup.h"
#include "master/staff.h"
#include "master/masterdatapage.h"
#include "master/staffgroup.h"
#include "services/action.h"
#include "services/busywindow.h"
#include "services/clock.h"
#include "services/dialogs.h"
#include "services/focusedgridwheel.h"
#include "services/listboxarrows.h"
#include "services/prompt.h"
#include "services/rights.h"
#include "services/split.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

TFormmain::TFormmain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TFormmain"));
    m_session.setSettings(Global);
    setWindowTitle(QStringLiteral("布匹进销存管理系统"));
    resize(1223, 692);

    pg1 = new QTabWidget(this);
    pg1->setObjectName(QStringLiteral("pg1"));
    setCentralWidget(pg1);

    TabSheet1 = new EntryPage(m_session);
    TabSheet2 = new DetailQueryPage(m_session);
    TabSheet3 = new SummaryPage(m_session);
    TabSheet7 = new StockPage(m_session);
    TabSheet6 = new SalesAnalysisPage(m_session);
    TabSheet8 = new ProfitPage(m_session);
    TabSheet11 = new ReceivablesPage(m_session);
    TabSheet15 = new PayablesPage(m_session);
    TabSheet18 = new CommissionPage(m_session);
    TabSheet19 = new StatementPage(m_session);
    TabSheet4 = new MasterDataPage(m_session);
    TabSheet5 = new HelpPage(m_session);

    pg1->addTab(TabSheet1, QStringLiteral("入库/销售出库单录入"));
    pg1->addTab(TabSheet2, QStringLiteral("单据明细查询"));
    pg1->addTab(TabSheet3, QStringLiteral("单据汇总(收款和付款管理)"));
    pg1->addTab(TabSheet7, QStringLiteral("库存报表"));
    pg1->addTab(TabSheet6, QStringLiteral("销售分析"));
    pg1->addTab(TabSheet8, QStringLiteral("销售利润查询"));
    pg1->addTab(TabSheet11, QStringLiteral("应收款查询"));
    pg1->addTab(TabSheet15, QStringLiteral("应付款查询"));
    pg1->addTab(TabSheet18, QStringLiteral("业务员提成统计"));
    pg1->addTab(TabSheet19, QStringLiteral("对帐单管理"));
    pg1->addTab(TabSheet4, QStringLiteral("基础数据管理"));
    pg1->addTab(TabSheet5, QStringLiteral("在线帮助"));
    // The commission and statement pages are there, but no tab reaches them:
    // hidden, and disabled in the tab bar (not the pages themselves), so that
    // the arrow keys, Ctrl+Tab and the wheel over the tabs pass them by.
    for (QWidget *hidden : {static_cast<QWidget *>(TabSheet18), static_cast<QWidget *>(TabSheet19)}) {
        pg1->setTabVisible(pg1->indexOf(hidden), false);
        pg1->tabBar()->setTabEnabled(pg1->indexOf(hidden), false);
    }

    pg1->setCurrentWidget(TabSheet1);
    m_previousPage = TabSheet1;
    connect(pg1, &QTabWidget::currentChanged, this, [this] {
        QWidget *page = pg1->currentWidget();
        // Whatever way the user got there, a hidden page is not entered.
        if (!m_selectingFromCode && (page == TabSheet18 || page == TabSheet19)) {
            selectPage(m_previousPage);
            return;
        }
        m_previousPage = page;
        if (!m_selectingFromCode)
            pg1Change();
    });

    // A staff member added or deleted: the handler list of the entry page
    // offers the new names at once.
    connect(TabSheet4->GroupBox9, &StaffGroup::staffListChanged, this, &TFormmain::refillStaffLists);

    // What the detail-query page asks of the other pages.
    connect(TabSheet2, &DetailQueryPage::reloadRequested, this, [this](const LineHeaderValues &row) {
        selectPage(TabSheet1);
        TabSheet1->LoadFromDetailQuery(row);
    });
    connect(TabSheet1, &EntryPage::staffListForOtherPages, TabSheet2, &DetailQueryPage::fillStaffNames);

    // What the document summary page asks of the other pages.

    // What the stock page asks of the other pages.

    // What the receivables and payables pages ask of the other pages.

    // What the analysis pages ask of the other pages.
    connect(TabSheet1, &EntryPage::staffListForOtherPages, TabSheet8, &ProfitPage::setStaffNames);

    // What the statement page asks of the other pages.

    // What the master-data and help pages ask of the other pages.
    connect(TabSheet5, &HelpPage::databaseRestored, this, &TFormmain::RefreshAfterRestore);
    // The party group's salesperson list takes the staff names the entry
    // page reads for a new document and when it clears its line boxes.
    connect(TabSheet1, &EntryPage::staffListForOtherPages, TabSheet4->GroupBox7, &PartyGroup::fillSalespersons);
    connect(TabSheet1, &EntryPage::staffListForMasterPage, TabSheet4->GroupBox7, &PartyGroup::fillSalespersons);

    // The wheel moves the focused grid's current row, one row a step
    // (ApplicationEvents1Message), for these grids of the pages.
    new FocusedGridWheel(this, {QStringLiteral("DBGrid1"), QStringLiteral("DBGrid2"), QStringLiteral("dbgrid3"),
                                QStringLiteral("DBGrid4"), QStringLiteral("DBGridEh1"), QStringLiteral("DBGrid16"),
                                QStringLiteral("DBGrid12"), QStringLiteral("DBGrid14"), QStringLiteral("DBGrid20"),
                                QStringLiteral("DBGrid6"), QStringLiteral("dbgrid5")});

    // Up, Down and the drop-down of the staff, unit and salesperson boxes
    // start from the text the box shows.
    new ListBoxArrows(this);

    Timer5 = new QTimer(this);
    Timer5->setObjectName(QStringLiteral("Timer5"));
    Timer5->setInterval(500);
    Timer5->setSingleShot(true);
    connect(Timer5, &QTimer::timeout, this, &TFormmain::Timer5Timer);
}

TFormmain::~TFormmain() = default;

void TFormmain::selectPage(QWidget *page)
{
    m_selectingFromCode = true;
    pg1->setCurrentWidget(page);
    m_selectingFromCode = false;
}

bool TFormmain::FormShow(TFormdl *login, int *exitCode)
{
    auto fail = [exitCode](int code) {
        if (exitCode)
            *exitCode = code;
        // A start that failed ("data error", a damaged or read-only
        // database, an error during start-up) writes no settings at its end.
        if (code != 0 && Global)
            Global->SaveOnDestroy = false;
        return false;
    };
    // 1-2. The login; without it the program ends.
    if (!login->FormShow())
        return fail(1);
    RunModal(login);
    if (!m_session.loggedIn())
        return fail(0);

    // 3. Reconnect.
    try {
        DemoDM->Reconnect();
    } catch (const AppError &) {
        ShowMessage(QStringLiteral("data error"));
        return fail(1);
    }

    bool ok = RunAction([&] {
        // 5. The entry page is the active page.
        selectPage(TabSheet1);

        // 9. Settings forced at every start.
        Global->strws = QStringLiteral("2");
        Global->stra2 = QStringLiteral("2");
        Global->strdyhs = QStringLiteral("10");
        Global->strdykh = QStringLiteral("是");
        TabSheet4->companyTexts->showStartupTexts();

        // 11. The close-time copy's folder.
        if (Global->strautopath.isEmpty())
            Global->strautopath = ProgramDir() + QStringLiteral("backup");

        // 12. All settings to the file (an unwritable file shows its error).
        RunAction([] { Global->SaveSettings(); });

        // 13. Clear every goods tick.
        DemoDM->democnn.exec(QStringLiteral("update x_spmcb set sfxz= :sfxz "), {{QStringLiteral("sfxz"), false}});

        // The entry page: rights memo, a new outbound document, its date
        // boxes, the work-line grid, the outbound radio and its labels.
        TabSheet1->StartUp();

        // The start-up steps of the query pages.
        TabSheet2->StartUp();

        TabSheet3->StartUp();

        TabSheet7->StartUp();

        TabSheet6->StartUp();

        TabSheet18->StartUp();

        TabSheet19->StartUp();
    });
    if (!ok)
        return fail(1);

    // 18. Centred on the screen; maximised half a second after coming up.
    centreOnScreen();
    Timer5->start();
    m_started = true;
    return true;
}

void TFormmain::centreOnScreen()
{
    QScreen *target = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!target)
        return;
    QRect frame = geometry();
    frame.moveCenter(target->availableGeometry().center());
    move(frame.topLeft());
}

void TFormmain::Timer5Timer()
{
    Timer5->stop();
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TFormmain::pg1Change()
{
    RunAction([&] { enterPage(pg1->currentWidget()); });
}

void TFormmain::enterPage(QWidget *page)
{
    if (page == TabSheet2)
        TabSheet2->PageEntered();

    else if (page == TabSheet3)
        TabSheet3->PageEntered();

    else if (page == TabSheet7)
        TabSheet7->PageEntered();

    else if (page == TabSheet6)
        TabSheet6->PageEntered();

    else if (page == TabSheet8)
        TabSheet8->PageEntered();

    // The receivables and payables pages are entered as one: either closes
    // the lists of both.
    else if (page == TabSheet11 || page == TabSheet15) {
        TabSheet11->PageEntered();
        TabSheet15->PageEntered();
    }

    else if (page == TabSheet18)
        TabSheet18->PageEntered();

    else if (page == TabSheet19)
        TabSheet19->PageEntered();

    else if (page == TabSheet4)
        TabSheet4->PageEntered();

    else if (page == TabSheet5)
        TabSheet5->PageEntered();
}

void TFormmain::RefreshAfterRestore()
{
    RunAction([&] {
        // A closed connection keeps each open query's rows: they are the old
        // file's, so every list is closed first (each page closes its own;
        // any other query is closed after them).
        TabSheet3->closeLists();
        TabSheet11->closeLists();
        TabSheet15->closeLists();
        TabSheet19->closeLists();
        TabSheet7->closeLists();
        TabSheet6->closeLists();
        TabSheet8->closeLists();
        TabSheet18->closeLists();
        Query::closeAll(&DemoDM->democnn);
        // Figures shown beside those lists (totals in the status bars) are
        // the old file's too; each page writes its own again when its list
        // is read.
        for (StatusPanels *bar : findChildren<StatusPanels *>())
            for (int i = 0; i < bar->panelCount(); ++i) {
                bool number = false;
                bar->panelText(i).trimmed().remove(QLatin1Char(',')).toDouble(&number);
                if (number)
                    bar->setPanelText(i, QString());
            }
        // The entry page: a new document with a number drawn from the
        // restored file, its work lines and staff lists read from it.
        TabSheet1->BitBtn9Click();
        refillStaffLists();
        for (int i = 0; i < pg1->count(); ++i)
            enterPage(pg1->widget(i));
    });
}

void TFormmain::refillStaffLists()
{
    RunAction([&] {
        const QStringList names = StaffNames();
        // The handler shown stays when that name is still on the list, so a
        // change of the staff never empties the document being entered.
        const QString shown = TabSheet1->ComboBox2->currentText();
        TabSheet1->ComboBox2->clear();
        TabSheet1->ComboBox2->addItems(names);
        TabSheet1->ComboBox2->setEditText(names.contains(shown) ? shown : QString());
    });
}

void TFormmain::FormClose()
{
    // A start that failed (no login, or an error during start-up) leaves
    // the backup folder as it was.
    if (m_closed || !m_session.loggedIn() || !m_started)
        return;
    m_closed = true;
    // Silent by design: closing never stops on a failed copy. A damaged file
    // never replaces the hour's good copy; that one the operator is told
    // about.
    try {
        if (DemoDM)
            DemoDM->democnn.close();
        if (!Global)
            return;
        // The check and the copy take seconds on the books of years: the
        // main window goes at once, and a small window says what is still
        // being done until they end.
        hide();
        const QString path = DatabasePath();
        BusyWindow busy(QStringLiteral("正在检查并备份数据，请稍候…"));
        busy.showNow();
        const CloseTimeResult result = CheckAndCopyAtClose(path, Global->DatabaseKey(), Global->strautopath, Now(),
                                                           [&busy](double share) { busy.setProgress(share); });
        busy.hide();
        if (!result.damage.isEmpty())
            ShowMessage(DamagedDatabaseMessage(path, result.damage, true));
    } catch (...) {}
}

void TFormmain::closeEvent(QCloseEvent *event)
{
    if (!SaveDocumentBeforeClose()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TFormmain::SaveDocumentBeforeClose()
{
    if (!m_started || m_closed)
        return true;
    // The question is about the document the entry page holds: show it.
    selectPage(TabSheet1);
    return TabSheet1->SaveBeforeClose();
}
