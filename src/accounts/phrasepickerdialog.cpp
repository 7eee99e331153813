/*
 * A phrase picker that keeps no copy of its list: searches and deletes act on the caller's own
 * Query, so the caller sees the resulting list and current row. Searching runs from the button or
 * from Enter in the search box. Double-click or Enter in the grid picks only when the list is open
 * and not empty. The dialog ends through done with kPickYes or kPickNo, and showing it moves focus
 * to the grid.
 */
#include "accounts/phrasepickerdialog.h"

#include "accounts/settlements.h"
#include "accounts/summary.h"
#include "data/query.h"
#include "services/action.h"
#include "services/dbgrid.h"
#include "services/formkit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// phrases must be non-null and must outlive the dialog, since only a reference to it is kept.
TFormdczyxx::TFormdczyxx(QWidget *owner, Query *phrases) : QDialog(owner), m_phrases(*phrases)
{
    setObjectName(QStringLiteral("TFormdczyxx"));
    setWindowTitle(QStringLiteral("摘要信息查询"));
    // A title bar without the system buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    resize(620, 420);

    GroupBox1 = Named(new QGroupBox(QStringLiteral("查询条件"), this), "GroupBox1");
    Label2 = NamedLabel(GroupBox1, "Label2", QStringLiteral("摘要名称"));
    Edit1 = NamedBox(GroupBox1, "Edit1", 160);
    Label1 = NamedLabel(GroupBox1, "Label1", QStringLiteral("(支持模糊查询)"));
    spSkinButton1 = NamedButton(GroupBox1, "spSkinButton1", QStringLiteral("查询"));
    BitBtn1 = NamedButton(GroupBox1, "BitBtn1", QStringLiteral("选择"));
    BitBtn2 = NamedButton(GroupBox1, "BitBtn2", QStringLiteral("返回"));
    BitBtn3 = NamedButton(GroupBox1, "BitBtn3", QStringLiteral("删除"));
    // Enter in the search box searches; it never presses a button of the
    // dialog (none of them becomes the dialog's default button).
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

    DBGrid1 = ListGrid(this, "DBGrid1");
    DBGrid1->setQuery(&m_phrases, {Column(QStringLiteral("zymc"), QStringLiteral("摘要名称"), 500)});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(GroupBox1);
    layout->addWidget(DBGrid1, 1);

    connect(spSkinButton1, &QPushButton::clicked, this, [this] { spSkinButton1Click(); });
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { spSkinButton1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(DBGrid1, &DBGrid::rowDoubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(DBGrid1, &DBGrid::enterPressed, this, [this] { DBGrid1KeyPress(); });
}

void TFormdczyxx::showEvent(QShowEvent *event)
{
    // The base handler runs first, then focus moves to the grid.
    QDialog::showEvent(event);
    FormShow();
}

void TFormdczyxx::FormShow()
{
    DBGrid1->setFocus();
}

void TFormdczyxx::spSkinButton1Click()
{
    // Searches on the caller's query, which the grid shows.
    RunAction([this] { FindPhrases(m_phrases, Edit1->text()); });
}

void TFormdczyxx::BitBtn1Click()
{
    // Ends the dialog with 6 ("选择"); kPickNo gives 7.
    done(kPickYes);
}

void TFormdczyxx::BitBtn2Click()
{
    done(kPickNo);
}

void TFormdczyxx::BitBtn3Click()
{
    RunAction([this] {
        // Nothing to delete on a closed or empty list.
        if (!m_phrases.active() || m_phrases.isEmpty())
            return;
        // Deletes by the current row's iid without asking, then reopens the list so the row leaves
        // the grid.
        DeletePhrase(m_phrases.integer(QStringLiteral("iid")));
        Reopen(m_phrases);
    });
}

void TFormdczyxx::DBGrid1DblClick()
{
    // Picking from an empty or closed list does nothing instead of returning Yes.
    if (m_phrases.active() && !m_phrases.isEmpty())
        BitBtn1Click();
}

void TFormdczyxx::DBGrid1KeyPress()
{
    // Enter in the grid behaves exactly like a double-click.
    DBGrid1DblClick();
}
