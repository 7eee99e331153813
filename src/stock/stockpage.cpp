/*
 * Builds the stock page and runs its buttons. 查询 first rewrites the stored status of every stock
 * row. It then opens the list qtj with the page's name, colour and status filters and shows its
 * weight and value totals in the status bar. The opening-stock and limits buttons open dialogs
 * over the current list and then read it again. The stocktaking button and the date, batch,
 * salesperson and manufacturer controls are built and wired but hidden. qtj is shared by the grid,
 * the totals and the opening-stock prefill.
 */
#include "stock/stockpage.h"

#include "data/textforms.h"
#include "master/manufacturers.h"
#include "master/staff.h"
#include "services/action.h"
#include "services/clock.h"
#include "services/datepicker.h"
#include "services/dbgrid.h"
#include "services/dialogs.h"
#include "services/formkit.h"
#include "services/gridexport.h"
#include "services/prompt.h"
#include "services/rights.h"
#include "services/statuspanels.h"
#include "services/manufacturerpicker.h"
#include "services/titlesort.h"
#include "stock/stock.h"
#include "stock/stockgrid.h"
#include "stock/stocktakingdialog.h"
#include "stock/openingstockdialog.h"
#include "stock/stocklimitsdialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

StockPage::StockPage(Session &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("TabSheet7"));
    buildControls();
}

void StockPage::buildControls()
{
    GroupBox16 = Named(new QGroupBox(QStringLiteral("查询条件(不输入条件则查询所有数据)"), this), "GroupBox16");
    Label60 = NamedLabel(GroupBox16, "Label60", QStringLiteral("    名称"));
    Edit41 = NamedBox(GroupBox16, "Edit41", 150);
    Label61 = NamedLabel(GroupBox16, "Label61", QStringLiteral("    规格"));
    Edit42 = NamedBox(GroupBox16, "Edit42", 110);

    GroupBox26 = Named(new QGroupBox(QStringLiteral("库存状态"), GroupBox16), "GroupBox26");
    rbbb4 = Named(new QRadioButton(QStringLiteral("所有"), GroupBox26), "rbbb4");
    rbbb5 = Named(new QRadioButton(QStringLiteral("正常"), GroupBox26), "rbbb5");
    rbbb6 = Named(new QRadioButton(QStringLiteral("不足"), GroupBox26), "rbbb6");
    rbbb7 = Named(new QRadioButton(QStringLiteral("过量"), GroupBox26), "rbbb7");
    // All is checked at the start, so filter() leaves the status at All until another radio is
    // picked.
    rbbb4->setChecked(true);
    auto *radios = new QHBoxLayout(GroupBox26);
    radios->setContentsMargins(8, 2, 8, 2);
    AddRow(radios, {rbbb4, rbbb5, rbbb6, rbbb7});

    BitBtn38 = NamedButton(GroupBox16, "BitBtn38", QStringLiteral("查询"));
    BitBtn39 = NamedButton(GroupBox16, "BitBtn39", QStringLiteral("导出到Excel"));
    BitBtn71 = NamedButton(GroupBox16, "BitBtn71", QStringLiteral("修改期初库存"));
    BitBtn73 = NamedButton(GroupBox16, "BitBtn73", QStringLiteral("库存上限下限设置"));
    Label52 = NamedLabel(GroupBox16, "Label52", QStringLiteral("提示：请先点击查询按钮"));
    Label52->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    // The hidden controls: they exist and hold their values.
    Label58 = NamedLabel(GroupBox16, "Label58", QStringLiteral("日期从"));
    Edit39 = NamedBox(GroupBox16, "Edit39");
    BitBtn40 = DateButton(GroupBox16, "BitBtn40");
    Label59 = NamedLabel(GroupBox16, "Label59", QStringLiteral("到"));
    Edit40 = NamedBox(GroupBox16, "Edit40");
    BitBtn41 = DateButton(GroupBox16, "BitBtn41");
    Label63 = NamedLabel(GroupBox16, "Label63", QStringLiteral("批号"));
    Edit44 = NamedBox(GroupBox16, "Edit44");
    Label64 = NamedLabel(GroupBox16, "Label64", QStringLiteral("业务员"));
    ComboBox7 = Named(new QComboBox(GroupBox16), "ComboBox7");
    ComboBox7->setEditable(true);
    ComboBox7->setInsertPolicy(QComboBox::NoInsert);
    Edit43 = NamedBox(GroupBox16, "Edit43");
    BitBtn42 = Named(new QPushButton(QStringLiteral("选择"), GroupBox16), "BitBtn42");
    for (QPushButton *b : {BitBtn40, BitBtn41, BitBtn42})
        b->setFocusPolicy(Qt::NoFocus);
    pgg1 = Named(new QProgressBar(GroupBox16), "pgg1");
    BitBtn51 = NamedButton(GroupBox16, "BitBtn51", QStringLiteral("仓库盘点"));
    // Hidden widgets still hold values: StartUp fills the dates and PageEntered fills the
    // salesperson list.
    for (QWidget *w : std::initializer_list<QWidget *>{Label58, Edit39, BitBtn40, Label59, Edit40, BitBtn41, Label63,
                                                       Edit44, Label64, ComboBox7, Edit43, BitBtn42, pgg1, BitBtn51})
        w->setVisible(false);

    auto *filters = new QHBoxLayout;
    AddRow(filters, {Label60, Edit41, Label61, Edit42, nullptr, GroupBox26});
    auto *buttons = new QHBoxLayout;
    AddRow(buttons, {BitBtn38, BitBtn39, BitBtn71, BitBtn73, nullptr, Label52});
    auto *group = new QVBoxLayout(GroupBox16);
    group->addLayout(filters);
    group->addLayout(buttons);

    DBGridEh1 = Named(new DBGrid(this), "DBGridEh1");
    DBGridEh1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridEh1->setRowNumbers(true);
    // Columns are bound by the field names of OpenStockList's select; kcje2 is the stock value
    // rounded to the fen.
    DBGridEh1->setQuery(&qtj, {
                                  Column(QStringLiteral("zt"), QStringLiteral("库存状态"), 90),
                                  Column(QStringLiteral("spmc"), QStringLiteral("商品名称"), 240),
                                  Column(QStringLiteral("xhgg"), QStringLiteral("颜色"), 140),
                                  Column(QStringLiteral("dw"), QStringLiteral("单位"), 70),
                                  Column(QStringLiteral("sl"), QStringLiteral("库存重量"), 120),
                                  Column(QStringLiteral("kcje2"), QStringLiteral("库存金额"), 140),
                              });
    ColourRowsByStatus(DBGridEh1);
    SortRowsByTitleClicks(DBGridEh1);
    sbb7 = Named(new StatusPanels({{QStringLiteral("总库存数量"), 120, true},
                                   {QString(), 200},
                                   {QStringLiteral("总库存金额"), 120, true},
                                   {QString(), 200}},
                                  this),
                 "sbb7");
    // Panels 1 and 3 are the value panels that showTotals fills; the label panels 0 and 2 are not
    // passed here.
    sbb7->clearWhenClosed(&qtj, {1, 3});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(GroupBox16);
    layout->addWidget(DBGridEh1, 1);
    layout->addWidget(sbb7);

    AttachDatePicker(Edit39, BitBtn40, Edit40);
    AttachDatePicker(Edit40, BitBtn41);
    EnterChain({Edit41, Edit42}, BitBtn38);
    connect(BitBtn38, &QPushButton::clicked, this, [this] { BitBtn38Click(); });
    connect(BitBtn39, &QPushButton::clicked, this, [this] { BitBtn39Click(); });
    connect(BitBtn71, &QPushButton::clicked, this, [this] { BitBtn71Click(); });
    connect(BitBtn73, &QPushButton::clicked, this, [this] { BitBtn73Click(); });
    connect(BitBtn51, &QPushButton::clicked, this, [this] { BitBtn51Click(); });
    connect(BitBtn42, &QPushButton::clicked, this, [this] { BitBtn42Click(); });
}

void StockPage::StartUp()
{
    // The default range runs from thirty days before today up to today.
    Edit39->setText(DateToText(Today().addDays(-30)));
    Edit40->setText(DateToText(Today()));
}

void StockPage::PageEntered()
{
    // The hidden salesperson list: every staff name, no text shown.
    ComboBox7->clear();
    // The list is cleared first, so entering the page again does not repeat names.
    ComboBox7->addItems(StaffNames());
    // The edit text is blanked, so no salesperson is preselected.
    ComboBox7->setEditText(QString());
}

void StockPage::closeLists()
{
    // These are both queries the page holds: the stock list and the manufacturer lookup.
    qtj.close();
    qdccj.close();
}

StockFilter StockPage::filter() const
{
    StockFilter f;
    f.name = Edit41->text();
    f.colour = Edit42->text();
    // The radios are tested in order; with rbbb4 checked, the status stays All.
    if (rbbb5->isChecked())
        f.status = StatusFilter::Normal;
    else if (rbbb6->isChecked())
        f.status = StatusFilter::Short;
    else if (rbbb7->isChecked())
        f.status = StatusFilter::Excess;
    return f;
}

void StockPage::BitBtn38Click()
{
    RunAction([this] {
        // Statuses are rewritten for all rows before listing, since the zt filter and the row
        // colours read the stored status, which a changed quantity or limit would leave stale.
        RewriteStockStatuses();
        listStock();
    });
}

void StockPage::listStock()
{
    OpenStockList(qtj, filter());
    showTotals();
}

void StockPage::showTotals()
{
    // The totals are summed from the rows just opened, so they follow the same filters.
    const StockTotals totals = SumStockList(qtj);
    sbb7->setPanelText(1, FormatGeneral(totals.weight));
    sbb7->setPanelText(3, FormatGeneral(totals.value));
    // The hidden progress bar is reset to 0 after every listing.
    pgg1->setValue(0);
}

void StockPage::BitBtn39Click()
{
    RunAction([this] { ExportListWithRight(m_session, DBGridEh1, ExportPath::Xls); });
}

void StockPage::BitBtn71Click()
{
    RunAction([this] {
        RequireRight(m_session, QStringLiteral("修改删除"));
        // With no list yet or no rows, there is no current row to edit.
        if (!qtj.active() || qtj.isEmpty())
            return;
        {
            // The dialog lives in its own block, so it is destroyed before the list is read again.
            TFormgxkc dialog(window());
            dialog.Edit1->setText(qtj.text(QStringLiteral("spmc")));
            dialog.Edit4->setText(qtj.text(QStringLiteral("xhgg")));
            dialog.Edit2->setText(qtj.text(QStringLiteral("dw")));
            // The quantity and the roll boxes are all filled from the same current row, each in
            // general number format.
            dialog.Edit6->setText(FormatGeneral(qtj.number(QStringLiteral("sl"))));
            QLineEdit *rolls[8] = {dialog.e1, dialog.e2, dialog.e3, dialog.e4,
                                   dialog.e5, dialog.e6, dialog.e7, dialog.e8};
            for (int i = 0; i < 8; ++i)
                rolls[i]->setText(FormatGeneral(qtj.number(QStringLiteral("zd%1").arg(i + 1))));
            // The result is not checked: the list is read again whether the dialog saved or
            // returned.
            RunModal(&dialog);
        }
        // The refresh goes through 查询, which rewrites the statuses, so a new quantity gets its
        // status before the list is shown.
        BitBtn38Click();
    });
}

void StockPage::BitBtn73Click()
{
    RunAction([this] {
        {
            TFormkjxx dialog(window());
            RunModal(&dialog);
        }
        // The dialog may have changed limits and stored statuses: a listed
        // page reads its list again, same filters, with its totals.
        if (qtj.active()) {
            // Reopening keeps the query as built, so the last search's filters apply, not the
            // boxes' current text.
            qtj.close();
            qtj.open();
            // The totals are summed again, since the dialog may have left a different set of rows
            // under the status filter.
            showTotals();
        }
    });
}

void StockPage::BitBtn51Click()
{
    RunAction([this] {
        {
            // The stocktaking dialog gets the session as well as the window.
            TFormckpd dialog(m_session, window());
            RunModal(&dialog);
        }
        // After stocktaking, the page lists again with statuses rewritten, as 查询 does.
        BitBtn38Click();
    });
}

void StockPage::BitBtn42Click()
{
    RunAction([this] {
        // Edit43's text goes to FindManufacturers as typed, filling qdccj.
        FindManufacturers(qdccj, Edit43->text());
        if (qdccj.isEmpty()) {
            ShowMessage(QStringLiteral("没有查询到您需要的记录！"));
            return;
        }
        // A single match is taken as it is; several open the picker over the same qdccj, whose
        // chosen row is then read.
        if (qdccj.recordCount() > 1) {
            TFormdccj picker(window(), &qdccj, FindManufacturers);
            // A cancel leaves Edit43 as it was.
            if (RunModal(&picker) != kModalOk)
                return;
        }
        // The box takes sccj from qdccj's current row, which is the single match or the picker's
        // choice.
        Edit43->setText(qdccj.text(QStringLiteral("sccj")));
    });
}
