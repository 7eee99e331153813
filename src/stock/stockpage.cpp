#include "stock/stockpage.h"
#include "services/formkit.h"
#include "services/titlesort.h"

#include "data/datamod.h"
#include "data/textforms.h"
#include "documents/lineentry.h"
#include "services/pickerdialog.h"
#include "services/statuspanels.h"
#include "services/tformdccj.h"
#include "services/action.h"
#include "services/clock.h"
#include "services/datepicker.h"
#include "services/dbgrid.h"
#include "services/dialogs.h"
#include "services/gridexport.h"
#include "services/prompt.h"
#include "services/rights.h"
#include "stock/stock.h"
#include "stock/stockgrid.h"
#include "stock/tformckpd.h"
#include "stock/tformgxkc.h"
#include "stock/tformkjxx.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QPushButton *pageButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = named(new QPushButton(caption, parent), name);
    b->setAutoDefault(true);
    return b;
}

} // namespace

StockPage::StockPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet7"));
    buildControls();
}

void StockPage::buildControls()
{
    GroupBox16 = named(new QGroupBox(QStringLiteral("查询条件(不输入条件则查询所有数据)"), this), "GroupBox16");
    Label60 = named(new QLabel(QStringLiteral("    名称"), GroupBox16), "Label60");
    Edit41 = named(new QLineEdit(GroupBox16), "Edit41");
    Edit41->setMinimumWidth(150);
    Label61 = named(new QLabel(QStringLiteral("    规格"), GroupBox16), "Label61");
    Edit42 = named(new QLineEdit(GroupBox16), "Edit42");
    Edit42->setMinimumWidth(110);

    GroupBox26 = named(new QGroupBox(QStringLiteral("库存状态"), GroupBox16), "GroupBox26");
    rbbb4 = named(new QRadioButton(QStringLiteral("所有"), GroupBox26), "rbbb4");
    rbbb5 = named(new QRadioButton(QStringLiteral("正常"), GroupBox26), "rbbb5");
    rbbb6 = named(new QRadioButton(QStringLiteral("不足"), GroupBox26), "rbbb6");
    rbbb7 = named(new QRadioButton(QStringLiteral("过量"), GroupBox26), "rbbb7");
    rbbb4->setChecked(true);
    auto *radios = new QHBoxLayout(GroupBox26);
    radios->setContentsMargins(8, 2, 8, 2);
    for (QRadioButton *r : {rbbb4, rbbb5, rbbb6, rbbb7})
        radios->addWidget(r);

    BitBtn38 = pageButton(GroupBox16, "BitBtn38", QStringLiteral("查询"));
    BitBtn39 = pageButton(GroupBox16, "BitBtn39", QStringLiteral("导出到Excel"));
    BitBtn71 = pageButton(GroupBox16, "BitBtn71", QStringLiteral("修改期初库存"));
    BitBtn73 = pageButton(GroupBox16, "BitBtn73", QStringLiteral("库存上限下限设置"));
    Label52 = named(new QLabel(QStringLiteral("提示：请先点击查询按钮"), GroupBox16), "Label52");
    Label52->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    // The hidden controls: they exist and hold their values.
    Label58 = named(new QLabel(QStringLiteral("日期从"), GroupBox16), "Label58");
    Edit39 = named(new QLineEdit(GroupBox16), "Edit39");
    BitBtn40 = named(new QPushButton(QStringLiteral(">>>"), GroupBox16), "BitBtn40");
    Label59 = named(new QLabel(QStringLiteral("到"), GroupBox16), "Label59");
    Edit40 = named(new QLineEdit(GroupBox16), "Edit40");
    BitBtn41 = named(new QPushButton(QStringLiteral(">>>"), GroupBox16), "BitBtn41");
    Label63 = named(new QLabel(QStringLiteral("批号"), GroupBox16), "Label63");
    Edit44 = named(new QLineEdit(GroupBox16), "Edit44");
    Label64 = named(new QLabel(QStringLiteral("业务员"), GroupBox16), "Label64");
    ComboBox7 = named(new QComboBox(GroupBox16), "ComboBox7");
    ComboBox7->setEditable(true);
    ComboBox7->setInsertPolicy(QComboBox::NoInsert);
    Edit43 = named(new QLineEdit(GroupBox16), "Edit43");
    BitBtn42 = named(new QPushButton(QStringLiteral("选择"), GroupBox16), "BitBtn42");
    pgg1 = named(new QProgressBar(GroupBox16), "pgg1");
    BitBtn51 = pageButton(GroupBox16, "BitBtn51", QStringLiteral("仓库盘点"));
    for (QWidget *w : std::initializer_list<QWidget *>{Label58, Edit39, BitBtn40, Label59, Edit40, BitBtn41, Label63,
                                                        Edit44, Label64, ComboBox7, Edit43, BitBtn42, pgg1, BitBtn51})
        w->setVisible(false);
    for (QPushButton *b : {BitBtn40, BitBtn41})
        b->setFocusPolicy(Qt::NoFocus);

    auto *filters = new QHBoxLayout;
    filters->addWidget(Label60);
    filters->addWidget(Edit41);
    filters->addWidget(Label61);
    filters->addWidget(Edit42);
    filters->addSpacing(12);
    filters->addWidget(GroupBox26);
    filters->addStretch();
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {BitBtn38, BitBtn39, BitBtn71, BitBtn73})
        buttons->addWidget(b);
    buttons->addSpacing(16);
    buttons->addWidget(Label52);
    buttons->addStretch();
    auto *group = new QVBoxLayout(GroupBox16);
    group->addLayout(filters);
    group->addLayout(buttons);

    DBGridEh1 = named(new DBGrid(this), "DBGridEh1");
    DBGridEh1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridEh1->setRowNumbers(true);
    sbb7 = named(new StatusPanels({{QStringLiteral("总库存数量"), 120, true},
                                   {QString(), 200},
                                   {QStringLiteral("总库存金额"), 120, true},
                                   {QString(), 200}},
                                  this),
                 "sbb7");
    bindData();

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

void StockPage::bindData()
{
    if (m_bound || !DemoDM)
        return;
    DBGridEh1->setQuery(&DemoDM->qtj, {
                                          Column(QStringLiteral("zt"), QStringLiteral("库存状态"), 90),
                                          Column(QStringLiteral("spmc"), QStringLiteral("商品名称"), 240),
                                          Column(QStringLiteral("xhgg"), QStringLiteral("颜色"), 140),
                                          Column(QStringLiteral("dw"), QStringLiteral("单位"), 70),
                                          Column(QStringLiteral("sl"), QStringLiteral("库存重量"), 120),
                                          Column(QStringLiteral("kcje2"), QStringLiteral("库存金额"), 140),
                                      });
    ColourRowsByStatus(DBGridEh1);
    SortRowsByTitleClicks(DBGridEh1);
    sbb7->clearWhenClosed(&DemoDM->qtj, {1, 3});
    m_bound = true;
}

void StockPage::StartUp()
{
    bindData();
    Edit39->setText(DateToText(today().addDays(-30)));
    Edit40->setText(DateToText(today()));
}

void StockPage::PageEntered()
{
    // The hidden salesperson list: every staff name, no text shown.
    Query &qcx = DemoDM->qcx;
    qcx.close();
    qcx.clear();
    qcx.add(QStringLiteral("select  * from zgxxb "));
    qcx.open();
    ComboBox7->clear();
    for (qcx.first(); !qcx.eof(); qcx.next())
        ComboBox7->addItem(qcx.text(QStringLiteral("zgxm")));
    ComboBox7->setEditText(QString());
    qcx.close();
}

StockFilter StockPage::filter() const
{
    StockFilter f;
    f.name = Edit41->text();
    f.colour = Edit42->text();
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
    runAction([this] {
        RewriteStockStatuses();
        listStock();
    });
}

void StockPage::listStock()
{
    OpenStockList(DemoDM->qtj, filter());
    const StockTotals totals = SumStockList(DemoDM->qtj);
    sbb7->setPanelText(1, FormatGeneral(totals.weight));
    sbb7->setPanelText(3, FormatGeneral(totals.value));
    pgg1->setValue(0);
}

void StockPage::BitBtn39Click()
{
    runAction([this] {
        RequireRight(QStringLiteral("明细汇总及导出"));
        Query &qtj = DemoDM->qtj;
        if (!qtj.active() || qtj.isEmpty())
            return;
        ExportDBGridEhToXls(&qtj, DBGridEh1);
    });
}

void StockPage::BitBtn71Click()
{
    runAction([this] {
        RequireRight(QStringLiteral("修改删除"));
        Query &qtj = DemoDM->qtj;
        if (!qtj.active() || qtj.isEmpty())
            return;
        {
            TFormgxkc dialog(window());
            dialog.Edit1->setText(qtj.text(QStringLiteral("spmc")));
            dialog.Edit4->setText(qtj.text(QStringLiteral("xhgg")));
            dialog.Edit2->setText(qtj.text(QStringLiteral("dw")));
            dialog.Edit6->setText(FormatGeneral(qtj.number(QStringLiteral("sl"))));
            QLineEdit *rolls[8] = {dialog.e1, dialog.e2, dialog.e3, dialog.e4,
                                   dialog.e5, dialog.e6, dialog.e7, dialog.e8};
            for (int i = 0; i < 8; ++i)
                rolls[i]->setText(FormatGeneral(qtj.number(QStringLiteral("zd%1").arg(i + 1))));
            runModal(&dialog);
        }
        BitBtn38Click();
    });
}

void StockPage::BitBtn73Click()
{
    runAction([this] {
        {
            TFormkjxx dialog(window());
            runModal(&dialog);
        }
        // The dialog lists its own rows on the shared qtj: the page's list
        // is opened again as 查询 opens it, with its value column and totals
        // (the dialog has stored the status of every row it changed).
        listStock();
    });
}

void StockPage::BitBtn51Click()
{
    runAction([this] {
        {
            TFormckpd dialog(window());
            runModal(&dialog);
        }
        BitBtn38Click();
    });
}

void StockPage::BitBtn42Click()
{
    runAction([this] {
        Query &q = DemoDM->qdccj;
        FindManufacturers(q, Edit43->text());
        if (q.isEmpty()) {
            showMessage(QStringLiteral("没有查询到您需要的记录！"));
            return;
        }
        if (q.recordCount() > 1) {
            TFormdccj picker(window(), &q, FindManufacturers);
            if (runModal(&picker) != kModalOk)
                return;
        }
        Edit43->setText(q.text(QStringLiteral("sccj")));
    });
}
