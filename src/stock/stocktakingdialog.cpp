/*
 * Shows the stocktaking records in a fixed-size dialog and drives their search, adding, deletion
 * and export. The dialog owns qpdcx, the query behind DBGrid1. Every show resets the filters to
 * today and searches, and every ending of the dialog closes qpdcx through done(). Adding and
 * deleting both need the session to hold kChangeRight, and both rerun the last search afterwards
 * so the grid reflects the stock change.
 */
#include "stock/stocktakingdialog.h"

#include "data/textforms.h"
#include "services/action.h"
#include "services/clock.h"
#include "services/datepicker.h"
#include "services/dbgrid.h"
#include "services/dialogs.h"
#include "services/formkit.h"
#include "services/gridexport.h"
#include "services/prompt.h"
#include "services/rights.h"
#include "stock/stocktaking.h"
#include "stock/newstocktakingdialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The rights word of adding and deleting records (they change stock
// quantities, as the opening stock does) and of the export.
static const QString kChangeRight = QStringLiteral("修改删除");

TFormckpd::TFormckpd(Session &session, QWidget *owner) : QDialog(owner), m_session(session)
{
    setObjectName(QStringLiteral("TFormckpd"));
    setWindowTitle(QStringLiteral("仓库盘点记录"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The dialog is 1100 × 560 pixels, and with the fixed-size hint the frame offers no resizing.
    setFixedSize(1100, 560);

    GroupBox1 = Named(new QGroupBox(QStringLiteral("查询条件"), this), "GroupBox1");
    Label1 = NamedLabel(GroupBox1, "Label1", QStringLiteral("商品名称或规格"));
    Edit1 = NamedBox(GroupBox1, "Edit1", 120);
    Label2 = NamedLabel(GroupBox1, "Label2", QStringLiteral("盘点日期从"));
    Edit2 = NamedBox(GroupBox1, "Edit2", 90);
    BitBtn5 = DateButton(GroupBox1, "BitBtn5");
    Label3 = NamedLabel(GroupBox1, "Label3", QStringLiteral("到"));
    Edit3 = NamedBox(GroupBox1, "Edit3", 90);
    BitBtn6 = DateButton(GroupBox1, "BitBtn6");
    // The date buttons take no focus: Tab goes from box to box.
    for (QPushButton *b : {BitBtn5, BitBtn6}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }
    BitBtn1 = NamedButton(GroupBox1, "BitBtn1", QStringLiteral("查询"));
    BitBtn2 = NamedButton(GroupBox1, "BitBtn2", QStringLiteral("盘点数据新增"));
    BitBtn3 = NamedButton(GroupBox1, "BitBtn3", QStringLiteral("删除盘点记录"));
    BitBtn7 = NamedButton(GroupBox1, "BitBtn7", QStringLiteral("导出Excel"));
    BitBtn4 = NamedButton(GroupBox1, "BitBtn4", QStringLiteral("返回"));
    AddRow(new QHBoxLayout(GroupBox1),
           {Label1, Edit1, Label2, Edit2, BitBtn5, Label3, Edit3, BitBtn6, BitBtn1, BitBtn2, BitBtn3, BitBtn7, BitBtn4},
           Edit1);

    DBGrid1 = ListGrid(this, "DBGrid1");
    // Each Column names a field of qpdcx, its title and its width in pixels; the grid follows
    // whatever qpdcx currently holds.
    DBGrid1->setQuery(&qpdcx, {
                                  Column(QStringLiteral("spmc"), QStringLiteral("商品名称"), 170),
                                  Column(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 100),
                                  Column(QStringLiteral("dw"), QStringLiteral("单位"), 50),
                                  Column(QStringLiteral("kcsl"), QStringLiteral("库存数量"), 90),
                                  Column(QStringLiteral("pdsl"), QStringLiteral("盘点数量"), 90),
                                  Column(QStringLiteral("yksl"), QStringLiteral("盈亏数量"), 90),
                                  Column(QStringLiteral("drq"), QStringLiteral("盘点日期"), 100),
                                  Column(QStringLiteral("bz"), QStringLiteral("备注"), 220),
                              });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    // Stretch factor 1 gives the grid all spare height, while the filter box keeps its own height.
    layout->addWidget(DBGrid1, 1);

    AttachDatePicker(Edit2, BitBtn5, Edit3);
    AttachDatePicker(Edit3, BitBtn6);
    // Enter moves from the name box through both date boxes and then presses "查询".
    EnterChain({Edit1, Edit2, Edit3}, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
}

void TFormckpd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs after the base show on every showing, so reopening the same dialog resets its
    // filters.
    FormShow();
}

void TFormckpd::done(int result)
{
    // accept(), reject() and the title-bar close all end in done(), so the list is closed however
    // the dialog ends.
    FormClose();
    QDialog::done(result);
}

void TFormckpd::FormShow()
{
    Edit1->clear();
    // Both dates are today, so the first search lists only today's counts. The empty Edit1 gives
    // the pattern "%", which matches every non-null name.
    Edit2->setText(DateToText(Today()));
    Edit3->setText(DateToText(Today()));
    BitBtn1Click();
    Edit1->setFocus();
}

void TFormckpd::FormClose()
{
    qpdcx.close();
}

void TFormckpd::BitBtn1Click()
{
    // The three boxes are passed as typed; OpenStocktakingRecords appends the "%" and converts the
    // dates.
    RunAction([this] { OpenStocktakingRecords(qpdcx, Edit1->text(), Edit2->text(), Edit3->text()); });
}

void TFormckpd::BitBtn2Click()
{
    RunAction([this] {
        // The right is checked before the new-record dialog is built, so a user without it never
        // sees that dialog.
        RequireRight(m_session, kChangeRight);
        TFormxzpd dialog(this);
        // The list shows each new record under its last search.
        connect(&dialog, &TFormxzpd::recordAdded, this, [this] {
            // Only a list that has already had a search is rerun. It reruns with that search's
            // text and parameters, not with the boxes' current contents.
            if (!qpdcx.sql().isEmpty()) {
                qpdcx.close();
                qpdcx.open();
            }
        });
        RunModal(&dialog);
    });
}

void TFormckpd::BitBtn3Click()
{
    RunAction([this] {
        // With no open list or no rows there is no current record, so nothing happens and no
        // message is shown.
        if (!qpdcx.active() || qpdcx.isEmpty())
            return;
        // The right is checked before the question, so the user is not asked to confirm a deletion
        // they may not make.
        RequireRight(m_session, kChangeRight);
        if (!AskYesNo(QStringLiteral("您确定删除此条盘点记录吗？")))
            return;
        // The iid, name, colour and yksl are read from the grid's current row before anything
        // changes. yksl is the difference given back to the stock.
        DeleteStocktakingRecord(qpdcx.integer(QStringLiteral("iid")), qpdcx.text(QStringLiteral("spmc")),
                                qpdcx.text(QStringLiteral("xhgg")), qpdcx.number(QStringLiteral("yksl")));
        // Reopening reruns the same search, so the deleted record leaves the grid.
        qpdcx.close();
        qpdcx.open();
    });
}

void TFormckpd::BitBtn7Click()
{
    // Exports the grid as it is listed, by way of ExportPath::ViaExcel.
    RunAction([this] { ExportListWithRight(m_session, DBGrid1, ExportPath::ViaExcel); });
}

void TFormckpd::BitBtn4Click()
{
    // "返回" rejects, which still closes qpdcx through done().
    reject();
}
