/*
 * A phrase picker dialog with a search box above a one-column grid over the data module's shared
 * qzy list. The dialog never opens qzy itself, so the grid shows whatever list the caller or the
 * search left there. Searching refills qzy through FindPhrases. Picking closes the dialog with
 * kPickYes and leaves qzy on the chosen row, which is how the caller reads the pick. Deleting
 * removes qzy's current phrase and reopens the list.
 */
#include "accounts/tformdczyxx.h"
#include "services/formkit.h"

#include "accounts/settlements.h"
#include "accounts/summary.h"
#include "data/datamod.h"
#include "services/action.h"
#include "services/dbgrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormdczyxx::TFormdczyxx(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TFormdczyxx"));
    setWindowTitle(QStringLiteral("摘要信息查询"));
    // With only a title hint the title bar has no close button, so the dialog is left through its
    // own buttons, or through Escape, whose result (0) is neither kPickYes nor kPickNo.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    resize(620, 420);

    GroupBox1 = named(new QGroupBox(QStringLiteral("查询条件"), this), "GroupBox1");
    Label2 = named(new QLabel(QStringLiteral("摘要名称"), GroupBox1), "Label2");
    Edit1 = named(new QLineEdit(GroupBox1), "Edit1");
    Edit1->setMinimumWidth(160);
    Label1 = named(new QLabel(QStringLiteral("(支持模糊查询)"), GroupBox1), "Label1");
    spSkinButton1 = named(new QPushButton(QStringLiteral("查询"), GroupBox1), "spSkinButton1");
    BitBtn1 = named(new QPushButton(QStringLiteral("选择"), GroupBox1), "BitBtn1");
    BitBtn2 = named(new QPushButton(QStringLiteral("返回"), GroupBox1), "BitBtn2");
    BitBtn3 = named(new QPushButton(QStringLiteral("删除"), GroupBox1), "BitBtn3");
    // Enter in the search box searches; it never presses a button of the dialog.
    for (QPushButton *b : {spSkinButton1, BitBtn1, BitBtn2, BitBtn3})
        b->setAutoDefault(false);

    auto *top = new QHBoxLayout(GroupBox1);
    top->setContentsMargins(8, 6, 8, 6);
    top->addWidget(Label2);
    top->addWidget(Edit1, 1);
    top->addWidget(Label1);
    top->addWidget(spSkinButton1);
    top->addSpacing(12);
    top->addWidget(BitBtn1);
    top->addWidget(BitBtn2);
    top->addWidget(BitBtn3);

    DBGrid1 = named(new DBGrid(this), "DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setTabKeyNavigation(false);
    GridColumn zymc;
    zymc.field = QStringLiteral("zymc");
    zymc.title = QStringLiteral("摘要名称");
    zymc.width = 500;
    // The grid is bound to the shared qzy, so rows, searches and deletes here act on the same list
    // the settlement dialog's lookup filled.
    DBGrid1->setQuery(&DemoDM->qzy, {zymc});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(GroupBox1);
    layout->addWidget(DBGrid1, 1);

    connect(spSkinButton1, &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    // Enter in the search box runs the same search as the query button.
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { spSkinButton1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(DBGrid1, &DBGrid::rowDoubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(DBGrid1, &DBGrid::enterPressed, this, [this] { DBGrid1KeyPress(); });
}

void TFormdczyxx::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFormdczyxx::FormShow()
{
    // Focus starts on the grid, so Enter or a double-click picks the current row at once.
    DBGrid1->setFocus();
}

void TFormdczyxx::spSkinButton1Click()
{
    // The search uses the typed text against qzy; runAction keeps a failing search from escaping
    // the handler.
    runAction([this] { FindPhrases(DemoDM->qzy, Edit1->text()); });
}

void TFormdczyxx::BitBtn1Click()
{
    // qzy is left on its current row; the caller takes zymc from that row after seeing kPickYes.
    done(kPickYes);
}

void TFormdczyxx::BitBtn2Click()
{
    done(kPickNo);
}

void TFormdczyxx::BitBtn3Click()
{
    runAction([] {
        Query &qzy = DemoDM->qzy;
        // A closed or empty list has no current row and therefore no iid to delete.
        if (!qzy.active() || qzy.isEmpty())
            return;
        // The delete needs no confirmation; reopening afterwards makes the grid show the phrases
        // as now stored.
        DeletePhrase(qzy.integer(QStringLiteral("iid")));
        Reopen(qzy);
    });
}

void TFormdczyxx::DBGrid1DblClick()
{
    const Query &qzy = DemoDM->qzy;
    // This guard keeps a double-click or Enter on an empty or closed grid from closing the dialog
    // with kPickYes and no row.
    if (qzy.active() && !qzy.isEmpty())
        BitBtn1Click();
}

void TFormdczyxx::DBGrid1KeyPress()
{
    // Enter on the grid is treated as a double-click, with the same guard.
    DBGrid1DblClick();
}
