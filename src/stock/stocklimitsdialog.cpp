/*
 * Builds the limits dialog around its own list qtj. Showing the dialog runs the search. 查询 lists
 * the rows whose name or colour starts with Edit1's text. The two setting buttons share setLimits,
 * which asks for the limits through a prompt filled from the current row. It then hands them to a
 * write function, which covers either that one row or every listed row.
 */
#include "stock/stocklimitsdialog.h"

#include "data/textforms.h"
#include "services/action.h"
#include "services/dbgrid.h"
#include "services/dialogs.h"
#include "services/formkit.h"
#include "services/pickerdialog.h"
#include "stock/stockgrid.h"
#include "stock/stocklimits.h"
#include "stock/limitspromptdialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormkjxx::TFormkjxx(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TFormkjxx"));
    setWindowTitle(QStringLiteral("库存上下线设置"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(820, 520);

    GroupBox1 = Named(new QGroupBox(QStringLiteral("查询条件"), this), "GroupBox1");
    Label1 = NamedLabel(GroupBox1, "Label1", QStringLiteral("商品称或型号"));
    Edit1 = NamedBox(GroupBox1, "Edit1", 140);
    BitBtn1 = NamedButton(GroupBox1, "BitBtn1", QStringLiteral("查询"));
    BitBtn2 = NamedButton(GroupBox1, "BitBtn2", QStringLiteral("单个设置库存上下限"));
    BitBtn3 = NamedButton(GroupBox1, "BitBtn3", QStringLiteral("批量设置库存上下限"));
    BitBtn4 = NamedButton(GroupBox1, "BitBtn4", QStringLiteral("返回"));
    AddRow(new QHBoxLayout(GroupBox1), {Label1, Edit1, BitBtn1, BitBtn2, BitBtn3, BitBtn4}, Edit1);

    DBGrid10 = ListGrid(this, "DBGrid10");
    // Columns are bound by field name; dw, sx and xx come from the select * of OpenLimitsList.
    DBGrid10->setQuery(&qtj, {
                                 Column(QStringLiteral("zt"), QStringLiteral("库存状态"), 80),
                                 Column(QStringLiteral("spmc"), QStringLiteral("商品名称"), 180),
                                 Column(QStringLiteral("xhgg"), QStringLiteral("颜色"), 110),
                                 Column(QStringLiteral("dw"), QStringLiteral("单位"), 60),
                                 Column(QStringLiteral("sl"), QStringLiteral("库存数量"), 100),
                                 Column(QStringLiteral("sx"), QStringLiteral("库存上限"), 100),
                                 Column(QStringLiteral("xx"), QStringLiteral("库存下限"), 100),
                             });
    QFont bold = DBGrid10->font();
    bold.setBold(true);
    DBGrid10->setFont(bold);
    // Called after setQuery, since it takes the query that the grid's model holds at that moment.
    ColourRowsByStatus(DBGrid10);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(DBGrid10, 1);

    EnterPresses(Edit1, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
}

void TFormkjxx::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The base handler runs first, then the search, on every showing and not just the first.
    FormShow();
}

void TFormkjxx::FormShow()
{
    // The search runs with Edit1's current text, which is empty on the first showing, so every row
    // whose name or colour matches the bare % is listed.
    BitBtn1Click();
    Edit1->setFocus();
}

void TFormkjxx::BitBtn1Click()
{
    RunAction([this] { OpenLimitsList(qtj, Edit1->text()); });
}

bool TFormkjxx::askLimits(StockLimits *limits)
{
    TFormkjts prompt(this);
    // The prompt starts with the current row's limits in general format, so confirming without
    // changes writes the same values again.
    prompt.Edit1->setText(FormatGeneral(qtj.number(QStringLiteral("sx"))));
    prompt.Edit2->setText(FormatGeneral(qtj.number(QStringLiteral("xx"))));
    // A cancel returns here, leaving *limits as it was, so nothing is written.
    if (RunModal(&prompt) != kModalOk)
        return false;
    *limits = ConvertLimits(prompt.Edit1->text(), prompt.Edit2->text());
    // ConvertLimits throws on a box that does not convert, so true is reached only when both
    // limits were read.
    return true;
}

void TFormkjxx::setLimits(void (*write)(Query &, const StockLimits &))
{
    RunAction([this, write] {
        // There is no current row before a search has opened the list, or when it is empty.
        if (!qtj.active() || qtj.isEmpty())
            return;
        StockLimits limits;
        // The write gets the same qtj the prompt was filled from, positioned on the same current
        // row.
        if (askLimits(&limits))
            write(qtj, limits);
    });
}

void TFormkjxx::BitBtn2Click()
{
    // Only the current row is written; the reopened list then stands on its first row.
    setLimits(SetLimitsOfCurrentRow);
}

void TFormkjxx::BitBtn3Click()
{
    // Only the rows the last search listed are written, not every stock row.
    setLimits(SetLimitsOfListedRows);
}

void TFormkjxx::BitBtn4Click()
{
    reject();
}
