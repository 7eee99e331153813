/*
 * Builds the frame every picker shares: the top group with 确定, 取消, the search caption, box, 查询 and
 * a red hint, with the grid bound to the query below it. Every search goes through BitBtn3Click
 * into the subclass's search, wrapped in RunAction. Choosing needs an active, non-empty query and
 * closes with kModalOk; 取消 closes with kModalCancel.
 */
#include "services/pickerdialog.h"

#include "data/query.h"
#include "services/action.h"
#include "services/dbgrid.h"
#include "services/rownumberdelegate.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// m_ownQuery is made only when no query is handed, and m_query then points at it; this works
// because m_ownQuery is declared, and so initialised, before m_query.
PickerDialog::PickerDialog(QWidget *owner, Query *query, const Setup &setup)
    : QDialog(owner), m_ownQuery(query ? nullptr : std::make_unique<Query>()), m_query(query ? query : m_ownQuery.get())
{
    setWindowTitle(setup.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(760, 480);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    BitBtn1 = new QPushButton(QStringLiteral("确定"), GroupBox1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("取消"), GroupBox1);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    Label1 = new QLabel(setup.searchLabel, GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(160);
    BitBtn3 = new QPushButton(QStringLiteral("查询"), GroupBox1);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    Label2 = new QLabel(QStringLiteral("提示：可以用键盘方向键选择记录后，直接回车！"), GroupBox1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("color: red;"));
    // Enter in the search box must not close the dialog: no button is a
    // default button.
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3})
        b->setAutoDefault(false);

    auto *top = new QHBoxLayout(GroupBox1);
    top->setContentsMargins(8, 6, 8, 6);
    top->addWidget(BitBtn1);
    top->addWidget(BitBtn2);
    top->addSpacing(12);
    top->addWidget(Label1);
    top->addWidget(Edit1, 1);
    top->addWidget(BitBtn3);
    top->addSpacing(12);
    top->addWidget(Label2);

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setQuery(m_query, setup.columns);
    if (setup.rowNumbers)
        DBGrid1->setItemDelegateForColumn(0, new RowNumberDelegate(DBGrid1));
    DBGrid1->setWheelMovesRow(setup.wheelMovesRow);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(GroupBox1);
    layout->addWidget(DBGrid1, 1);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    // With followTyping, each change of the box's text runs a full search; otherwise only 查询
    // searches.
    if (setup.followTyping)
        connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(DBGrid1, &DBGrid::rowDoubleClicked, this, [this] { DBGrid1DblClick(); });
    // Enter in the search box takes the highlighted row, as Enter in the
    // grid does (a search that found nothing leaves the dialog open).
    connect(Edit1, &QLineEdit::returnPressed, this, [this] {
        if (m_query->active() && !m_query->isEmpty())
            BitBtn1->click();
    });
    // Enter on the grid takes the same path as a double click, so it chooses only when there is a
    // row.
    connect(DBGrid1, &DBGrid::enterPressed, this, [this] { DBGrid1KeyPress(); });
}

// Members are destroyed before QDialog deletes its children, so without this delete the grid would
// still be alive after m_ownQuery's list is gone.
PickerDialog::~PickerDialog()
{
    // The grid shows the query: it goes first, while a list of the picker's
    // own is still there.
    delete DBGrid1;
}

void PickerDialog::showEvent(QShowEvent *event)
{
    // The base class shows the dialog first, then the grid takes the focus, so arrow keys and
    // Enter work on the rows at once.
    QDialog::showEvent(event);
    FormShow();
}

void PickerDialog::FormShow()
{
    DBGrid1->setFocus();
}

void PickerDialog::BitBtn3Click()
{
    RunAction([this] { search(Edit1->text()); });
}

void PickerDialog::Edit1Change()
{
    BitBtn3Click();
}

void PickerDialog::DBGrid1DblClick()
{
    // Without an open list that has rows, nothing happens, so this path never closes the dialog
    // with 6 and no current row.
    if (m_query->active() && !m_query->isEmpty())
        BitBtn1Click();
}

void PickerDialog::DBGrid1KeyPress()
{
    DBGrid1DblClick();
}

void PickerDialog::BitBtn1Click()
{
    // Closes with kModalOk at once; the choice is the query's current row, as the caller finds it
    // after the dialog closes.
    done(kModalOk);
}

void PickerDialog::BitBtn2Click()
{
    done(kModalCancel);
}
