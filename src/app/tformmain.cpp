#include "app/tformmain.h"

#include "app/helppage.h"
#include "app/login.h"
#include "app/tformdl.h"
#include "data/datamod.h"
#include "data/errors.h"
#include "data/paths.h"
#include "data/tglobal.h"
#include "documents/entrypage.h"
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

namespace {

QWidget *makePage(const char *name)
{
    auto *page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    return page;
}

// A page holding one inner page control that fills it.
QTabWidget *addInnerPages(QWidget *page, const char *name, std::initializer_list<std::pair<QWidget **, const char *>> pages,
                          std::initializer_list<const char *> names)
{
    auto *tabs = new QTabWidget(page);
    tabs->setObjectName(QString::fromLatin1(name));
    auto nameIt = names.begin();
    for (const auto &[slot, caption] : pages) {
        *slot = makePage(*nameIt++);
        tabs->addTab(*slot, QString::fromUtf8(caption));
    }
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(tabs);
    return tabs;
}

} // namespace

TFormmain::TFormmain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Formmain"));
    setWindowTitle(QStringLiteral("布匹进销存管理系统"));
    resize(1223, 692);

    pg1 = new QTabWidget(this);
    pg1->setObjectName(QStringLiteral("pg1"));
    setCentralWidget(pg1);

    TabSheet1 = new EntryPage;
    TabSheet2 = makePage("TabSheet2");
    TabSheet3 = makePage("TabSheet3");
    TabSheet7 = makePage("TabSheet7");
    TabSheet6 = makePage("TabSheet6");
    TabSheet8 = makePage("TabSheet8");
    TabSheet11 = makePage("TabSheet11");
    TabSheet15 = makePage("TabSheet15");
    TabSheet18 = makePage("TabSheet18");
    TabSheet19 = makePage("TabSheet19");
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

    pg3 = addInnerPages(TabSheet3, "pg3",
                        {{&tabsheet9, "单据明细"}, {&TabSheet10, "应收款管理(销售应收)"}, {&TabSheet12, "应付款管理(进货应付)"}},
                        {"tabsheet9", "TabSheet10", "TabSheet12"});
    PageControl1 = addInnerPages(TabSheet11, "PageControl1", {{&TabSheet13, "客户欠款汇总"}, {&TabSheet14, "客户收款明细"}},
                                 {"TabSheet13", "TabSheet14"});
    pgg5 = addInnerPages(TabSheet15, "pgg5", {{&TabSheet16, "应付款汇总"}, {&TabSheet17, "应付款明细"}},
                         {"TabSheet16", "TabSheet17"});

    pg1->setCurrentWidget(TabSheet1);
    connect(pg1, &QTabWidget::currentChanged, this, [this] {
        if (!m_selectingFromCode)
            pg1Change();
    });

    // A staff member added or deleted: the handler list of the entry page
    // offers the new names at once.
    connect(TabSheet4->GroupBox9, &StaffGroup::staffListChanged, this, &TFormmain::refillStaffLists);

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
        if (page == TabSheet4)
            TabSheet4->Refresh();
    });
}

void TFormmain::refillStaffLists()
{
    runAction([&] {
        const QStringList names = StaffNames();
        TabSheet1->ComboBox2->clear();
        TabSheet1->ComboBox2->addItems(names);
        TabSheet1->ComboBox2->setEditText(QString());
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
