/*
 * The commission page, built in code. A filter row holds the salesperson prefix and a from/to date
 * pair with pickers. A grid over qtc shows one row per salesperson, and four status panels show
 * the total labels with their values in panels 1 and 3. StartUp sets the default dates. "统计"
 * passes the typed filter to OpenCommission, which fills qtc and returns the totals shown in the
 * panels.
 */
#include "analysis/commissionpage.h"

#include "analysis/commission.h"
#include "data/textforms.h"
#include "services/action.h"
#include "services/clock.h"
#include "services/datepicker.h"
#include "services/dbgrid.h"
#include "services/formkit.h"
#include "services/gridexport.h"
#include "services/statuspanels.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CommissionPage::CommissionPage(Session &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("TabSheet18"));

    GroupBox28 = Named(new QGroupBox(QStringLiteral("统计条件"), this), "GroupBox28");
    Label91 = NamedLabel(GroupBox28, "Label91", QStringLiteral("业务员"));
    Edit72 = NamedBox(GroupBox28, "Edit72", 120);
    Label92 = NamedLabel(GroupBox28, "Label92", QStringLiteral("日期从"));
    Edit73 = NamedBox(GroupBox28, "Edit73", 100);
    BitBtn80 = DateButton(GroupBox28, "BitBtn80");
    Label93 = NamedLabel(GroupBox28, "Label93", QStringLiteral("到"));
    Edit74 = NamedBox(GroupBox28, "Edit74", 100);
    BitBtn81 = DateButton(GroupBox28, "BitBtn81");
    BitBtn77 = NamedButton(GroupBox28, "BitBtn77", QStringLiteral("统计"));
    BitBtn78 = NamedButton(GroupBox28, "BitBtn78", QStringLiteral("导出Excel"));
    BitBtn79 = NamedButton(GroupBox28, "BitBtn79", QStringLiteral("返回"));

    AddRow(new QHBoxLayout(GroupBox28), {Label91, Edit72, nullptr, Label92, Edit73, BitBtn80, Label93, Edit74, BitBtn81,
                                         nullptr, BitBtn77, BitBtn78, BitBtn79});

    DBGrid20 = ListGrid(this, "DBGrid20");
    DBGrid20->setQuery(&qtc, {Column(QStringLiteral("ywy"), QStringLiteral("业务员"), 200),
                              Column(QStringLiteral("expr1001"), QStringLiteral("销售金额"), 160),
                              Column(QStringLiteral("expr1002"), QStringLiteral("提成金额"), 160)});

    ssbb6 = Named(new StatusPanels({{QStringLiteral("合计销售金额"), 100, true, true},
                                    {QStringLiteral("0"), 200},
                                    {QStringLiteral("合计提成金额"), 100, true, true},
                                    {QStringLiteral("0"), 200}},
                                   this),
                  "ssbb6");
    ssbb6->clearWhenClosed(&qtc, {1, 3});

    StackQueryPage(this, GroupBox28, {DBGrid20}, ssbb6);

    AttachDatePicker(Edit73, BitBtn80, Edit74);
    AttachDatePicker(Edit74, BitBtn81);
    // Enter moves from name to from-date to to-date, and in the to-date box presses "统计".
    EnterChain({Edit72, Edit73, Edit74}, BitBtn77);
    SetTabChain({Edit72, Edit73, BitBtn80, Edit74, BitBtn81, BitBtn77, BitBtn78, BitBtn79, DBGrid20});
    connect(BitBtn77, &QPushButton::clicked, this, &CommissionPage::BitBtn77Click);
    connect(BitBtn78, &QPushButton::clicked, this, &CommissionPage::BitBtn78Click);
    connect(BitBtn79, &QPushButton::clicked, this, &CommissionPage::BitBtn79Click);
}

void CommissionPage::StartUp()
{
    // The default range runs from 30 days before today through today, and both boxes stay editable
    // text.
    Edit73->setText(DateToText(Today().addDays(-30)));
    Edit74->setText(DateToText(Today()));
}

// Entering the page reruns nothing; the grid keeps the last result or stays closed.
void CommissionPage::PageEntered() {}

void CommissionPage::closeLists()
{
    // Only qtc needs closing here, because OpenCommission already closes qsum after reading it.
    qtc.close();
}

void CommissionPage::BitBtn77Click()
{
    RunAction([this] {
        CommissionFilter filter;
        filter.salesperson = Edit72->text();
        filter.from = Edit73->text();
        filter.to = Edit74->text();
        // If OpenCommission throws, for example on a bad date, the two panel updates below never
        // run and the old totals stay shown.
        const CommissionTotals totals = OpenCommission(qtc, qsum, filter);
        // The totals arrive already rounded to the fen by the SQL; FormatGeneral only turns them
        // into text.
        ssbb6->setPanelText(1, FormatGeneral(totals.amount));
        ssbb6->setPanelText(3, FormatGeneral(totals.commission));
    });
}

void CommissionPage::BitBtn78Click()
{
    RunAction([this] { ExportListWithRight(m_session, DBGrid20, ExportPath::Xls); });
}

void CommissionPage::BitBtn79Click()
{
    // Closing the main window ends the program through its close path.
    if (QWidget *main = window(); main && main != this)
        main->close();
}
