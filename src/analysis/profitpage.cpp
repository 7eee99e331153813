/*
 * Builds the sales profit page and runs its query. The filter boxes become a ProfitFilter,
 * OpenProfit lists the goods groups on qllcx, DBGrid12 shows them, and the returned totals fill
 * the value panels of sbb1. The constructor wires the date pickers, Enter and Tab order and the
 * two buttons. PageEntered resets the dates, and setStaffNames refills the salesperson choices.
 */
#include "analysis/profitpage.h"

#include "analysis/profit.h"
#include "data/session.h"
#include "data/textforms.h"
#include "services/action.h"
#include "services/clock.h"
#include "services/datepicker.h"
#include "services/dbgrid.h"
#include "services/formkit.h"
#include "services/gridexport.h"
#include "services/prompt.h"
#include "services/statuspanels.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ProfitPage::ProfitPage(Session &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("TabSheet8"));

    GroupBox18 = Named(new QGroupBox(QStringLiteral("查询条件"), this), "GroupBox18");
    Label71 = NamedLabel(GroupBox18, "Label71", QStringLiteral("商品名称"));
    Edit54 = NamedBox(GroupBox18, "Edit54", 130);
    Label70 = NamedLabel(GroupBox18, "Label70", QStringLiteral("客户名称"));
    Edit53 = NamedBox(GroupBox18, "Edit53", 150);
    Label73 = NamedLabel(GroupBox18, "Label73", QStringLiteral("日期从"));
    Edit55 = NamedBox(GroupBox18, "Edit55", 100);
    BitBtn49 = DateButton(GroupBox18, "BitBtn49");
    Label74 = NamedLabel(GroupBox18, "Label74", QStringLiteral("到"));
    Edit56 = NamedBox(GroupBox18, "Edit56", 100);
    BitBtn50 = DateButton(GroupBox18, "BitBtn50");
    Label87 = NamedLabel(GroupBox18, "Label87", QStringLiteral("业务员"));
    ComboBox11 = Named(new QComboBox(GroupBox18), "ComboBox11");
    ComboBox11->setEditable(true);
    ComboBox11->setInsertPolicy(QComboBox::NoInsert);
    ComboBox11->setMinimumContentsLength(10);
    BitBtn47 = NamedButton(GroupBox18, "BitBtn47", QStringLiteral("查询"));
    BitBtn48 = NamedButton(GroupBox18, "BitBtn48", QStringLiteral("导出Excel"));
    Label84 = NamedLabel(GroupBox18, "Label84", ProfitHintText());
    Label84->setStyleSheet(QStringLiteral("color: blue;"));

    auto *filters = new QGridLayout(GroupBox18);
    auto *row1 = new QHBoxLayout;
    AddRow(row1, {Label71, Edit54, nullptr, Label70, Edit53, nullptr, Label73, Edit55, BitBtn49, Label74, Edit56,
                  BitBtn50, nullptr, Label87, ComboBox11, nullptr, BitBtn47, BitBtn48});
    filters->addLayout(row1, 0, 0);
    filters->addWidget(Label84, 1, 0);

    DBGrid12 = ListGrid(this, "DBGrid12");
    // je2 and llje use format "0", so the grid shows whole numbers even though je2 comes back
    // rounded to the fen.
    DBGrid12->setQuery(
        &qllcx, {
                    Column(QStringLiteral("spmc"), QStringLiteral("商品名称"), 220),
                    Column(QStringLiteral("xhgg"), QStringLiteral("色号"), 120),
                    Column(QStringLiteral("dw"), QStringLiteral("单位"), 60),
                    Column(QStringLiteral("sl2"), QStringLiteral("重量"), 110),
                    Column(QStringLiteral("je2"), QStringLiteral("销售金额"), 120, {.format = QStringLiteral("0")}),
                    Column(QStringLiteral("llje"), QStringLiteral("销售利润"), 120, {.format = QStringLiteral("0")}),
                });

    sbb1 = Named(new StatusPanels({{QStringLiteral("总销售金额"), 100, true, true},
                                   {QStringLiteral("0"), 160},
                                   {QStringLiteral("总提成金额"), 100, true, true},
                                   {QStringLiteral("0"), 160},
                                   {QStringLiteral("总利润"), 100, true, true},
                                   {QStringLiteral("0"), 160}},
                                  this),
                 "sbb1");
    // Panels 1, 3 and 5 are the value panels BitBtn47Click writes; the panels between them are
    // captions.
    sbb1->clearWhenClosed(&qllcx, {1, 3, 5});

    StackQueryPage(this, GroupBox18, {DBGrid12}, sbb1);

    AttachDatePicker(Edit55, BitBtn49, Edit56);
    AttachDatePicker(Edit56, BitBtn50);
    // Enter in the last date box runs the query; the salesperson box after
    // it runs it too.
    EnterChain({Edit54, Edit53, Edit55, Edit56}, BitBtn47);
    EnterPresses(ComboBox11, BitBtn47);
    // Tab runs through the filters in screen order, date buttons included, then the two buttons
    // and the grid.
    SetTabChain({Edit54, Edit53, Edit55, BitBtn49, Edit56, BitBtn50, ComboBox11, BitBtn47, BitBtn48, DBGrid12});
    connect(BitBtn47, &QPushButton::clicked, this, &ProfitPage::BitBtn47Click);
    connect(BitBtn48, &QPushButton::clicked, this, &ProfitPage::BitBtn48Click);
}

void ProfitPage::PageEntered()
{
    // Both dates default to today, so a query run at once covers a single day.
    Edit55->setText(DateToText(Today()));
    Edit56->setText(DateToText(Today()));
}

void ProfitPage::closeLists()
{
    qllcx.close();
}

void ProfitPage::setStaffNames(const QStringList &names)
{
    ComboBox11->clear();
    ComboBox11->addItems(names);
    // Clearing the edit text leaves no name chosen, so currentText stays empty and OpenProfit adds
    // no salesperson condition until a name is typed or picked.
    ComboBox11->setEditText(QString());
}

void ProfitPage::BitBtn47Click()
{
    RunAction([this] {
        // The administrator check comes first, so a refused user sees the message and qllcx is
        // never reopened for them.
        if (!m_session.isAdministrator()) {
            ShowMessage(ProfitRefusalMessage());
            Abort();
        }
        ProfitFilter filter;
        filter.goods = Edit54->text();
        filter.party = Edit53->text();
        filter.from = Edit55->text();
        filter.to = Edit56->text();
        // currentText is the typed or chosen name; OpenProfit matches it whole, and an empty text
        // sets no limit.
        filter.salesperson = ComboBox11->currentText();
        const ProfitTotals totals = OpenProfit(qllcx, filter);
        // The totals come from the same rows as the grid, rounded once to the fen, not summed from
        // the figures the grid displays.
        sbb1->setPanelText(1, FormatGeneral(totals.amount));
        sbb1->setPanelText(3, FormatGeneral(totals.commission));
        sbb1->setPanelText(5, FormatGeneral(totals.profit));
    });
}

void ProfitPage::BitBtn48Click()
{
    // Whoever holds the rights word exports the list last loaded.
    RunAction([this] { ExportListWithRight(m_session, DBGrid12, ExportPath::Xls); });
}
