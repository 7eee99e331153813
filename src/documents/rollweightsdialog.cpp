/*
 * A modal dialog for typing one weight per roll into the scratch rows of x_mxzlb. A grid shows
 * those rows, and its second column edits the mxzl field through a WeightCellDelegate.
 * EditDetailWeights drives each use: it prepares the scratch rows, runs the dialog and saves the
 * weights only when the dialog ends with kModalOk. The constructor opens qmxzl, binds the grid to
 * it and keeps the current cell on the weight column after every reset of the query. Showing the
 * dialog moves the focus to the first row that has no weight.
 */
#include "documents/rollweightsdialog.h"

#include "data/datamod.h"
#include "data/query.h"
#include "documents/weightcelldelegate.h"
#include "services/action.h"
#include "services/dbgrid.h"
#include "services/dialogs.h"
#include "services/formkit.h"
#include "services/pickerdialog.h"
#include "services/prompt.h"
#include "services/rownumberdelegate.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFormxzmxzl::TFormxzmxzl(QWidget *owner) : QDialog(owner)
{
    // The rows are opened before the grid is bound to qmxzl. Without DemoDM the query is not
    // opened here, and the later focus steps find it inactive and do nothing.
    if (DemoDM)
        OpenDetailWeightRows(qmxzl);
    setObjectName(QStringLiteral("TFormxzmxzl"));
    setWindowTitle(QStringLiteral("明细重量"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(450, 552);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    BitBtn1 = new QPushButton(QStringLiteral("保存"), GroupBox1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("删除"), GroupBox1);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("返回"), GroupBox1);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    // Without autoDefault, pressing Enter while a cell has the focus does not click a button.
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3})
        b->setAutoDefault(false);
    auto *top = new QHBoxLayout(GroupBox1);
    top->setContentsMargins(8, 6, 8, 6);
    top->addWidget(BitBtn1);
    top->addWidget(BitBtn2);
    top->addWidget(BitBtn3);
    top->addStretch(1);

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed lets a typed digit start editing the weight cell straight away, with no
    // double-click first.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // The row-number column has no field name and is not editable, so only mxzl can be changed in
    // the grid.
    DBGrid1->setQuery(&qmxzl,
                      {Column(QString(), QStringLiteral("序号"), 60),
                       Column(QStringLiteral("mxzl"), QStringLiteral("明细重量"), 300, {.editable = true})},
                      QStringLiteral("x_mxzlb"));
    DBGrid1->setItemDelegateForColumn(0, new RowNumberDelegate(DBGrid1));
    // The delegate is kept so that saving and deleting can first post the value still in the
    // cell's editor.
    m_delegate = new WeightCellDelegate(QStringLiteral("x_mxzlb"), QStringLiteral("mxzl"), DBGrid1);
    DBGrid1->setItemDelegateForColumn(1, m_delegate);
    DBGrid1->setWheelMovesRow(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(GroupBox1);
    layout->addWidget(DBGrid1, 1);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    // The weights are typed into the second column.
    connect(&qmxzl, &Query::reset, this, [this] {
        // After a reset, such as the reopen that follows a delete, the cursor goes back to the
        // weight column of the query's current record. A negative recNo is clamped to the first
        // row.
        if (DBGrid1->model() && DBGrid1->model()->rowCount() > 0)
            DBGrid1->setCurrentIndex(DBGrid1->model()->index(qMax(0, qmxzl.recNo()), 1));
    });
    if (qmxzl.active() && !qmxzl.isEmpty())
        DBGrid1->setCurrentIndex(DBGrid1->model()->index(0, 1));
}

void TFormxzmxzl::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFormxzmxzl::FormShow()
{
    // Ready to type: the weight cell of the first row without a weight.
    Query &q = qmxzl;
    DBGrid1->setFocus();
    if (!q.active() || q.isEmpty())
        return;
    int row = 0;
    // For rows weighing 12.5, 13.0 and null, row stops at 2. When every row has a weight, row
    // reaches recordCount and the last row is chosen instead.
    while (row < q.recordCount() && !DBGrid1->model()->index(row, 1).data(Qt::EditRole).isNull())
        ++row;
    DBGrid1->moveToCell(row < q.recordCount() ? row : q.recordCount() - 1, 1);
}

void TFormxzmxzl::reject()
{
    // Esc and the close box are "返回" (an Esc inside a cell's editor only
    // cancels that edit and never gets here).
    BitBtn3Click();
}

void TFormxzmxzl::BitBtn1Click()
{
    // The weight still being typed is posted before the dialog closes, so it is in x_mxzlb when
    // EditDetailWeights saves.
    m_delegate->postPending(true);
    done(kModalOk);
}

void TFormxzmxzl::BitBtn2Click()
{
    RunAction([this] {
        Query &q = qmxzl;
        if (!q.active())
            Abort();
        // The pending edit is posted before the empty check and before the current row's iid is
        // read.
        m_delegate->postPending(false);
        if (q.isEmpty() || !AskYesNo(QStringLiteral("您确定要删除你选择的这条记录吗?")))
            Abort();
        // The row is deleted by its iid, and the reopen fires the query's reset, which puts the
        // cursor back on the weight column.
        DeleteDetailWeightRow(q.integer(QStringLiteral("iid")));
        OpenDetailWeightRows(q);
    });
}

void TFormxzmxzl::BitBtn3Click()
{
    done(kModalCancel);
}

std::optional<DetailWeights> EditDetailWeights(QWidget *owner, const QString &mx, bool loadItems)
{
    // The scratch rows must be prepared before the dialog is constructed, because its constructor
    // opens qmxzl over them.
    PrepareDetailWeights(mx, loadItems);
    TFormxzmxzl dialog(owner);
    // Any result other than kModalOk, including Esc and the close box, returns nothing and saves
    // nothing.
    if (RunModal(&dialog) != kModalOk)
        return std::nullopt;
    return SaveDetailWeights();
}
