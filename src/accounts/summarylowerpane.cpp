/*
 * Builds the three sub-pages of the lower pane and, on request, loads the one being shown for a
 * document number. DBGrid4 reads qdjcx, while DBGrid13 and DBGrid17 both read the single query
 * qhkmxcx, so loading either settlement page replaces what the other one showed. load chooses a
 * loader by the widget currently shown. showSettlementPage switches pages while
 * m_selectingFromCode is set, so only a page change made by the operator emits pageChosen.
 * closeLines and closeLists close the queries; the next load reopens them.
 */
#include "accounts/summarylowerpane.h"

#include "accounts/settlements.h"
#include "accounts/summary.h"
#include "services/dbgrid.h"
#include "services/formkit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

SummaryLowerPane::SummaryLowerPane(QWidget *parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("pg3"));
    tabsheet9 = Named(new QWidget, "tabsheet9");
    TabSheet10 = Named(new QWidget, "TabSheet10");
    TabSheet12 = Named(new QWidget, "TabSheet12");
    addTab(tabsheet9, QStringLiteral("单据明细"));
    addTab(TabSheet10, QStringLiteral("应收款管理(销售应收)"));
    addTab(TabSheet12, QStringLiteral("应付款管理(进货应付)"));

    DBGrid4 = ListGrid(tabsheet9, "DBGrid4");
    // Each Column gives the field, its title and its width in pixels; the list grid shows the
    // fields in the order given here.
    DBGrid4->setQuery(&qdjcx, {Column(QStringLiteral("djh"), QStringLiteral("单据号"), 130),
                               Column(QStringLiteral("spmc"), QStringLiteral("商品名称"), 120),
                               Column(QStringLiteral("xhgg"), QStringLiteral("颜色"), 70),
                               Column(QStringLiteral("ts"), QStringLiteral("条数"), 50),
                               Column(QStringLiteral("dw"), QStringLiteral("单位"), 50),
                               Column(QStringLiteral("dj"), QStringLiteral("单价"), 70),
                               Column(QStringLiteral("sl"), QStringLiteral("重量"), 70),
                               Column(QStringLiteral("je"), QStringLiteral("金额"), 80),
                               Column(QStringLiteral("mx"), QStringLiteral("明细"), 160),
                               Column(QStringLiteral("drq"), QStringLiteral("日期"), 85),
                               Column(QStringLiteral("jsr"), QStringLiteral("经手人"), 60),
                               Column(QStringLiteral("djlx"), QStringLiteral("单据类型"), 65),
                               Column(QStringLiteral("sgdh"), QStringLiteral("手工单号"), 80)});
    auto *lines = new QVBoxLayout(tabsheet9);
    lines->setContentsMargins(2, 2, 2, 2);
    lines->addWidget(DBGrid4);

    DBGrid13 = ListGrid(TabSheet10, "DBGrid13");
    // Both settlement grids read qhkmxcx but arrange it differently: here the automatic number
    // comes first and sddh is hidden, while the payments grid leads with qkdh and shows sddh.
    DBGrid13->setQuery(&qhkmxcx, {Column(QStringLiteral("zddh"), QStringLiteral("自动单号"), 150),
                                  Column(QStringLiteral("qkdh"), QStringLiteral("销售单号"), 130),
                                  Column(QStringLiteral("sddh"), QStringLiteral("手动单号"), 80, {.visible = false}),
                                  Column(QStringLiteral("khmc"), QStringLiteral("客户名称"), 120),
                                  Column(QStringLiteral("lxdh"), QStringLiteral("客户联系电话"), 100),
                                  Column(QStringLiteral("zy"), QStringLiteral("摘要"), 140),
                                  Column(QStringLiteral("hkje"), QStringLiteral("收款金额"), 80),
                                  Column(QStringLiteral("djrq"), QStringLiteral("登记日期"), 130),
                                  Column(QStringLiteral("czy"), QStringLiteral("操作员"), 60)});
    Panel2 = Named(new QWidget(TabSheet10), "Panel2");
    BitBtn52 = NamedButton(Panel2, "BitBtn52", QStringLiteral("新增应收款"));
    BitBtn53 = NamedButton(Panel2, "BitBtn53", QStringLiteral("删除应收款"));
    BitBtn57 = NamedButton(Panel2, "BitBtn57", QStringLiteral("导出"));
    // true gives the three receipt buttons red captions; the payment buttons at the call for
    // TabSheet12 pass false and keep the default colour.
    buildSettlementPage(TabSheet10, DBGrid13, Panel2, {BitBtn52, BitBtn53, BitBtn57}, true);

    DBGrid17 = ListGrid(TabSheet12, "DBGrid17");
    DBGrid17->setQuery(&qhkmxcx, {Column(QStringLiteral("qkdh"), QStringLiteral("进货单据号"), 130),
                                  Column(QStringLiteral("zddh"), QStringLiteral("自动单号"), 150),
                                  Column(QStringLiteral("sddh"), QStringLiteral("手动单号"), 80),
                                  Column(QStringLiteral("khmc"), QStringLiteral("供应商名称"), 120),
                                  Column(QStringLiteral("zy"), QStringLiteral("摘要"), 140),
                                  Column(QStringLiteral("hkje"), QStringLiteral("付款金额"), 80),
                                  Column(QStringLiteral("lxdh"), QStringLiteral("联系电话"), 100),
                                  Column(QStringLiteral("djrq"), QStringLiteral("登记日期"), 130),
                                  Column(QStringLiteral("czy"), QStringLiteral("操作员"), 60)});
    Panel4 = Named(new QWidget(TabSheet12), "Panel4");
    BitBtn58 = NamedButton(Panel4, "BitBtn58", QStringLiteral("新增应付款"));
    BitBtn59 = NamedButton(Panel4, "BitBtn59", QStringLiteral("删除应付款"));
    BitBtn60 = NamedButton(Panel4, "BitBtn60", QStringLiteral("导出"));
    buildSettlementPage(TabSheet12, DBGrid17, Panel4, {BitBtn58, BitBtn59, BitBtn60}, false);

    // This is connected only after the three addTab calls, so the currentChanged from adding the
    // first tab is never forwarded. A change made through showSettlementPage is held back by the
    // flag.
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (!m_selectingFromCode)
            emit pageChosen();
    });
}

void SummaryLowerPane::buildSettlementPage(QWidget *page, DBGrid *grid, QWidget *panel,
                                           const QList<QPushButton *> &buttons, bool red)
{
    // The buttons sit left to right in the order of `buttons`, and the stretch after them keeps
    // them on the left edge.
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    for (QPushButton *b : buttons) {
        if (red)
            b->setStyleSheet(QStringLiteral("color: red;"));
        row->addWidget(b);
    }
    row->addStretch(1);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    // The grid gets stretch 1 and takes all spare height; the button panel keeps its own height
    // below it.
    layout->addWidget(grid, 1);
    layout->addWidget(panel);
}

// Only the page being shown is loaded, so a page that is not on screen may still hold an earlier
// document until the operator chooses it and pageChosen asks for it again.
void SummaryLowerPane::load(const QString &djh, Reason reason)
{
    QWidget *shown = currentWidget();
    if (shown == tabsheet9)
        LoadDocumentLines(qdjcx, djh);
    else if (shown == TabSheet10)
        LoadSettlements(qhkmxcx, djh, reason == Reason::RowClick ? kReceipt : QString());
    else if (shown == TabSheet12)
        LoadSettlements(qhkmxcx, djh, kPayment);
}

void SummaryLowerPane::showSettlementPage(bool receipts)
{
    // setCurrentWidget emits currentChanged synchronously, so the flag must be set before the call
    // and cleared after it. When the page is already current, no signal is sent at all.
    m_selectingFromCode = true;
    setCurrentWidget(receipts ? TabSheet10 : TabSheet12);
    m_selectingFromCode = false;
}

bool SummaryLowerPane::hasSettlements() const
{
    // A closed query counts as having no settlements, the same as an open, empty one.
    return qhkmxcx.active() && !qhkmxcx.isEmpty();
}

void SummaryLowerPane::closeLines()
{
    // Only the lines are closed; qhkmxcx stays open with whatever settlements it last loaded.
    qdjcx.close();
}

void SummaryLowerPane::closeLists()
{
    qdjcx.close();
    qhkmxcx.close();
}
