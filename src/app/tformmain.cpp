#include "app/tformmain.h"

#include "app/helppage.h"
#include "app/login.h"
#include "app/tformdl.h"
#include "data/datamod.h"
#include "data/errors.h"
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
#include "stock/stockpage.h"
#include "master/companytextsgroup.h"
#include "master/staff.h"
#include "master/masterdatapage.h"
#include "master/staffgroup.h"
#include "services/action.h"
#include "services/clock.h"
#include "services/dialogs.h"
#include "services/prompt.h"
#include "services/rights.h"
#include "services/split.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>


TFormmain::TFormmain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Formmain"));
    setWindowTitle(QStringLiteral("布匹进销存管理系统"));
    resize(1223, 692);

    pg1 = new QTabWidget(this);
    pg1->setObjectName(QStringLiteral("pg1"));
    setCentralWidget(pg1);

    TabSheet1 = new EntryPage;
    TabSheet2 = new DetailQueryPage;
    TabSheet3 = new SummaryPage;
    TabSheet7 = new StockPage;
    TabSheet6 = new SalesAnalysisPage;
    TabSheet8 = new ProfitPage;
    TabSheet11 = new ReceivablesPage;
    TabSheet15 = new PayablesPage;
    TabSheet18 = new CommissionPage;
    TabSheet19 = new StatementPage;
    TabSheet4 = new MasterDataPage;
    TabSheet5 = new HelpPage;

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
    // The commission and statement pages are there, but no tab reaches them.
    pg1->setTabVisible(pg1->indexOf(TabSheet18), false);
    pg1->setTabVisible(pg1->indexOf(TabSheet19), false);

    pg1->setCurrentWidget(TabSheet1);
    connect(pg1, &QTabWidget::currentChanged, this, [this] {
        if (!m_selectingFromCode)
            pg1Change();
    });

    // A staff member added or deleted: the handler list of the entry page
    // offers the new names at once.
    connect(TabSheet4->GroupBox9, &StaffGroup::staffListChanged, this, &TFormmain::refillStaffLists);

    // What the detail-query page asks of the other pages.

    // What the document summary page asks of the other pages.

    // What the stock page asks of the other pages.

    // What the receivables and payables pages ask of the other pages.

    // What the analysis pages ask of the other pages.

    // What the statement page asks of the other pages.

    // What the master-data and help pages ask of the other pages.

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
        return false;
    };
    // 1-2. The login; without it the program ends.
    if (!login->FormShow())
        return fail(1);
    runModal(login);
    if (!LoggedIn)
        return fail(0);

    // 3. Reconnect.
    try {
        DemoDM->Reconnect();
    } catch (const AppError &) {
        showMessage(QStringLiteral("data error"));
        return fail(1);
    }

    bool ok = runAction([&] {
        // 4. The operator's rights words, one a line, read once a run.
        CurrentRightsList() = SplitToList(CurrentRights, QLatin1Char('|'));

        // 5. The entry page is the active page.
        selectPage(TabSheet1);

        // 9. Settings forced at every start.
        Global->strws = QStringLiteral("2");
        Global->stra2 = QStringLiteral("2");
        Global->strdyhs = QStringLiteral("10");
        Global->strdykh = QStringLiteral("是");
        TabSheet4->companyTexts->ShowStartupTexts();

        // 11. The close-time copy's folder.
        if (Global->strautopath.isEmpty())
            Global->strautopath = ProgramDir() + QStringLiteral("backup");

        // 12. All settings to the file (an unwritable file shows its error).
        runAction([] { Global->SaveSettings(); });

        // 13. Clear every goods tick.
        Query &qup = DemoDM->qup;
        qup.close();
        qup.clear();
        qup.add(QStringLiteral("update x_spmcb set sfxz= :sfxz "));
        qup.setParam(QStringLiteral("sfxz"), false);
        qup.execSQL();

        // The entry page: rights memo, a new outbound document, its date
        // boxes, the work-line grid, the outbound radio and its labels.
        TabSheet1->StartUp();

        // The start-up steps of the query pages.
        TabSheet2->StartUp();

        TabSheet3->StartUp();

        TabSheet7->StartUp();

        TabSheet6->StartUp();

        TabSheet8->StartUp();

        TabSheet11->StartUp();

        TabSheet15->StartUp();

        TabSheet18->StartUp();

        TabSheet19->StartUp();
    });
    if (!ok)
        return fail(1);

    // 18. Maximise half a second after coming up.
    Timer5->start();
    return true;
}

void TFormmain::Timer5Timer()
{
    Timer5->stop();
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TFormmain::pg1Change()
{
    runAction([&] {
        QWidget *page = pg1->currentWidget();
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

        else if (page == TabSheet11)
            TabSheet11->PageEntered();

        else if (page == TabSheet15)
            TabSheet15->PageEntered();

        else if (page == TabSheet18)
            TabSheet18->PageEntered();

        else if (page == TabSheet19)
            TabSheet19->PageEntered();

        else if (page == TabSheet4)
            TabSheet4->Refresh();
    });
}

void TFormmain::refillStaffLists()
{
    runAction([&] {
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
    if (m_closed || !LoggedIn)
        return;
    m_closed = true;
    // Silent by design: closing never stops on a failed copy.
    try {
        if (DemoDM)
            DemoDM->democnn.close();
        MakeCloseTimeCopy(DatabasePath(), Global ? Global->strautopath : QString(), now());
    } catch (...) {
    }
}

void TFormmain::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}
