/*
 * Builds the party group over the list query qkh2 and wires its buttons, with each handler running
 * inside RunAction, where Abort() ends the handler. Save, delete, edit and export first require
 * the 基础数据管理 right; delete, edit and export also need a current row, while listing and searching
 * check neither. The kind radios relabel the captions and grid titles and list that kind again.
 * Save, delete and edit end by reading the list again.
 */
#include "master/partygroup.h"

#include "data/session.h"
#include "master/parties.h"
#include "master/staff.h"
#include "master/partysearchdialog.h"
#include "master/partyeditdialog.h"
#include "services/action.h"
#include "services/dbgrid.h"
#include "services/dialogs.h"
#include "services/formkit.h"
#include "services/gridexport.h"
#include "services/pinyin.h"
#include "services/prompt.h"
#include "services/rights.h"
#include "services/titlesort.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Required by save, delete, edit and export; 查询 and 所有数据 run without it.
const QString kRight = QStringLiteral("基础数据管理");

// Grid columns whose titles follow the kind.
enum { kNameColumn = 0, kPhoneColumn = 1, kAddressColumn = 2 };
} // namespace

PartyGroup::PartyGroup(Session &session, QWidget *parent)
    : QGroupBox(QStringLiteral("客户信息设置"), parent), m_session(session)
{
    setObjectName(QStringLiteral("GroupBox7"));
    Panel5 = Named(new QWidget(this), "Panel5");
    rbkh1 = Named(new QRadioButton(QStringLiteral("客户"), Panel5), "rbkh1");
    rbkh2 = Named(new QRadioButton(QStringLiteral("供应商"), Panel5), "rbkh2");
    // Set before the toggled connections below exist, so it neither lists nor relabels; the
    // captions already read 客户.
    rbkh1->setChecked(true);
    Label28 = NamedLabel(Panel5, "Label28", QStringLiteral("客户名称"));
    Label29 = NamedLabel(Panel5, "Label29", QStringLiteral("拼音助记符"));
    Label32 = NamedLabel(Panel5, "Label32", QStringLiteral("客户电话"));
    Label33 = NamedLabel(Panel5, "Label33", QStringLiteral("客户地址"));
    Label94 = NamedLabel(Panel5, "Label94", QStringLiteral("业务员"));
    Edit18 = NamedBox(Panel5, "Edit18");
    Edit21 = NamedBox(Panel5, "Edit21");
    Edit22 = NamedBox(Panel5, "Edit22");
    Edit23 = NamedBox(Panel5, "Edit23");
    ComboBox12 = Named(new QComboBox(Panel5), "ComboBox12");
    ComboBox12->setEditable(true);
    ComboBox12->setInsertPolicy(QComboBox::NoInsert);
    BitBtn21 = NamedButton(Panel5, "BitBtn21", QStringLiteral("保存"));
    BitBtn22 = NamedButton(Panel5, "BitBtn22", QStringLiteral("删除"));
    BitBtn26 = NamedButton(Panel5, "BitBtn26", QStringLiteral("导出Excel"));
    BitBtn46 = NamedButton(Panel5, "BitBtn46", QStringLiteral("导入数据"));
    BitBtn74 = NamedButton(Panel5, "BitBtn74", QStringLiteral("查询"));
    BitBtn76 = NamedButton(Panel5, "BitBtn76", QStringLiteral("修改"));
    BitBtn75 = NamedButton(Panel5, "BitBtn75", QStringLiteral("所有数据"));

    auto *kinds = new QHBoxLayout;
    kinds->addWidget(rbkh1);
    kinds->addWidget(rbkh2);
    kinds->addStretch();
    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(4);
    fields->addWidget(Label28, 0, 0);
    fields->addWidget(Edit18, 0, 1);
    fields->addWidget(Label29, 0, 2);
    fields->addWidget(Edit21, 0, 3);
    fields->addWidget(Label32, 1, 0);
    fields->addWidget(Edit22, 1, 1);
    fields->addWidget(Label94, 1, 2);
    fields->addWidget(ComboBox12, 1, 3);
    fields->addWidget(Label33, 2, 0);
    fields->addWidget(Edit23, 2, 1, 1, 3);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    auto *buttons = ButtonRows({{BitBtn21, BitBtn22, BitBtn76, BitBtn74}, {BitBtn75, BitBtn26, BitBtn46}});
    auto *panel = new QVBoxLayout(Panel5);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(4);
    panel->addLayout(kinds);
    panel->addLayout(fields);
    panel->addLayout(buttons);

    dbgrid5 = Named(new DBGrid(this), "dbgrid5");
    dbgrid5->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrid5->setRowNumbers(true);
    dbgrid5->setWheelMovesRow(true);
    // relabel retitles columns 0 to 2 by index through kNameColumn, kPhoneColumn and
    // kAddressColumn, so name, phone and address must stay first and in this order. The bz column
    // holds the kind text that BitBtn76Click compares with 客户.
    dbgrid5->setQuery(&qkh2, {Column(QStringLiteral("khmc"), QStringLiteral("客户名称"), 150),
                              Column(QStringLiteral("khdh"), QStringLiteral("电话"), 100),
                              Column(QStringLiteral("khdz"), QStringLiteral("地址"), 170),
                              Column(QStringLiteral("ywy"), QStringLiteral("业务员"), 60),
                              Column(QStringLiteral("bz"), QStringLiteral("是否客户"), 60),
                              Column(QStringLiteral("pyzjh"), QStringLiteral("拼音助记符"), 80)});
    dbgrid5->horizontalHeader()->setStretchLastSection(true);
    SortRowsByTitleClicks(dbgrid5);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addWidget(Panel5);
    layout->addWidget(dbgrid5, 1);

    // The Enter chain of the boxes ends on "保存".
    EnterMovesTo(Edit18, Edit21);
    EnterMovesTo(Edit21, Edit22);
    EnterMovesTo(Edit22, ComboBox12);
    EnterMovesTo(ComboBox12, Edit23);
    EnterMovesTo(Edit23, BitBtn21);
    SetTabChain({Edit18, Edit21, Edit22, ComboBox12, Edit23});
    OnFocusOut(Edit18, [this] { Edit18Exit(); });

    // toggled fires for the radio turned off as well as for the one turned on; the check keeps it
    // to one relabel and one listing per switch.
    connect(rbkh1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rbkh1Click();
    });
    connect(rbkh2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rbkh2Click();
    });
    connect(BitBtn75, &QPushButton::clicked, this, &PartyGroup::BitBtn75Click);
    connect(BitBtn21, &QPushButton::clicked, this, &PartyGroup::BitBtn21Click);
    connect(BitBtn22, &QPushButton::clicked, this, &PartyGroup::BitBtn22Click);
    connect(BitBtn26, &QPushButton::clicked, this, &PartyGroup::BitBtn26Click);
    connect(BitBtn74, &QPushButton::clicked, this, &PartyGroup::BitBtn74Click);
    connect(BitBtn76, &QPushButton::clicked, this, &PartyGroup::BitBtn76Click);
    connect(BitBtn46, &QPushButton::clicked, this, &PartyGroup::BitBtn46Click);
}

QString PartyGroup::kind() const
{
    return PartyKind(rbkh1->isChecked());
}

// A current row exists only when the query is open and has rows; delete, edit and export abort
// without one.
bool PartyGroup::listReady() const
{
    return qkh2.active() && !qkh2.isEmpty();
}

void PartyGroup::listByKind()
{
    OpenPartiesOfKind(qkh2, kind());
}

void PartyGroup::refresh()
{
    RunAction([&] { listByKind(); });
}

// The box starts with no item chosen and empty text, so a save made without picking anyone stores
// an empty salesperson.
void PartyGroup::fillSalespersons(const QStringList &names)
{
    ComboBox12->clear();
    ComboBox12->addItems(names);
    ComboBox12->setCurrentIndex(-1);
    ComboBox12->clearEditText();
}

// For a supplier, the captions and titles become 供应商名称, 供应商电话 and 供应商地址; the code and salesperson
// captions are the same for both kinds.
void PartyGroup::relabel(bool customer)
{
    const QString who = customer ? QStringLiteral("客户") : QStringLiteral("供应商");
    Label28->setText(who + QStringLiteral("名称"));
    Label32->setText(who + QStringLiteral("电话"));
    Label33->setText(who + QStringLiteral("地址"));
    dbgrid5->setColumnTitle(kNameColumn, who + QStringLiteral("名称"));
    dbgrid5->setColumnTitle(kPhoneColumn, who + QStringLiteral("电话"));
    dbgrid5->setColumnTitle(kAddressColumn, who + QStringLiteral("地址"));
}

void PartyGroup::rbkh1Click()
{
    // Relabelling comes first, so the captions match the radio even when the listing ends the
    // action.
    RunAction([&] {
        relabel(true);
        listByKind();
    });
}

void PartyGroup::rbkh2Click()
{
    RunAction([&] {
        relabel(false);
        listByKind();
    });
}

// Despite its caption, this lists only the selected kind, which is also how a search result
// showing both kinds is replaced.
void PartyGroup::BitBtn75Click()
{
    RunAction([&] { listByKind(); });
}

void PartyGroup::Edit18Exit()
{
    // Every exit from the name box with a name in it overwrites the code box, including a code
    // typed by hand; an empty name leaves the code as it is.
    if (!Edit18->text().isEmpty())
        Edit21->setText(TextToPinyinInitials(Edit18->text()));
}

void PartyGroup::BitBtn21Click()
{
    RunAction([&] {
        RequireRight(m_session, kRight);
        // Names and codes are kept without the blanks around them: a name
        // of blanks only is refused as an empty one.
        PartyBoxes party;
        party.khmc = Edit18->text().trimmed();
        party.khdh = Edit22->text();
        party.khdz = Edit23->text();
        party.pyzjh = Edit21->text().trimmed();
        party.ywy = ComboBox12->currentText().trimmed();
        // Checked after trimming: a name of three blanks becomes empty and is refused with the
        // kind's message, and the boxes stay as typed.
        if (party.khmc.isEmpty()) {
            ShowMessage(EmptyPartyNameMessage(rbkh1->isChecked()));
            Abort();
        }
        // SaveParty decides between adding and updating by name and kind; its result is not used,
        // because both cases end the same way.
        SaveParty(party, kind());
        // Reached only when SaveParty returns, so a save that ends the action leaves the typed
        // boxes in place for another try.
        for (QLineEdit *box : {Edit18, Edit21, Edit22, Edit23})
            box->clear();
        ComboBox12->setEditText(QString());
        listByKind();
        Edit18->setFocus();
    });
}

void PartyGroup::BitBtn22Click()
{
    RunAction([&] {
        RequireRight(m_session, kRight);
        if (!listReady())
            Abort();
        if (!AskYesNo(QStringLiteral("您确定要删除此条记录吗？")))
            Abort();
        // Deletes the grid's current row by iid after the confirmation; the list is then read
        // again by kind, so a search result on show gives way to the kind list.
        DeleteParty(qkh2.integer(QStringLiteral("iid")));
        listByKind();
    });
}

void PartyGroup::BitBtn26Click()
{
    RunAction([&] {
        RequireRight(m_session, kRight);
        if (!listReady())
            Abort();
        // Exports whatever qkh2 holds at the time, either a search result or the kind list.
        ExportDBGridEhToXls(&qkh2, dbgrid5);
    });
}

void PartyGroup::BitBtn74Click()
{
    RunAction([&] {
        TFormkhcxts dialog(window());
        if (RunModal(&dialog) != QDialog::Accepted)
            Abort();
        // The three texts go to SearchParties untrimmed; a cancelled dialog has already aborted
        // and left the list as it was.
        if (!SearchParties(qkh2, dialog.Edit1->text(), dialog.Edit2->text(), dialog.Edit3->text()))
            ShowMessage(QStringLiteral("没有查询到您需要的记录！"));
    });
}

void PartyGroup::BitBtn76Click()
{
    RunAction([&] {
        RequireRight(m_session, kRight);
        if (!listReady())
            Abort();
        // Read before the dialog runs and before qkh2 is reopened below, so the update goes to
        // this iid whatever the list shows later.
        const qint64 iid = qkh2.integer(QStringLiteral("iid"));
        const QString oldName = qkh2.text(QStringLiteral("khmc"));
        TFormkhxg dialog(window());
        dialog.fillSalespersons(StaffNames());
        // The kind comes from the bz text: only 客户 selects the customer radio, and any other value
        // shows as a supplier. The code box gets the old name's initials rather than the stored
        // code, so when only the name changes, UpdateParty sees the old name's code and stores the
        // new name's.
        dialog.showParty(qkh2.text(QStringLiteral("bz")) == PartyKind(true), oldName, TextToPinyinInitials(oldName),
                         qkh2.text(QStringLiteral("khdh")), qkh2.text(QStringLiteral("khdz")),
                         qkh2.text(QStringLiteral("ywy")));
        if (RunModal(&dialog) == QDialog::Accepted) {
            PartyBoxes party;
            party.khmc = dialog.Edit18->text().trimmed();
            party.pyzjh = dialog.Edit21->text().trimmed();
            party.khdh = dialog.Edit22->text();
            party.khdz = dialog.Edit23->text();
            party.ywy = dialog.ComboBox12->currentText().trimmed();
            // The dialog's 确定 refuses an empty name; nothing empty is written.
            if (party.khmc.isEmpty())
                ShowMessage(EmptyPartyNameMessage(dialog.rbkh1->isChecked()));
            else
                UpdateParty(iid, oldName, party, PartyKind(dialog.rbkh1->isChecked()));
        }
        // However the dialog ended, the list is read again to show the
        // change (the grid stands on its first row). A change is stored by
        // now: a list that cannot be read again reports its error.
        qkh2.open();
    });
}

// No right is checked here; the page decides what follows the request.
void PartyGroup::BitBtn46Click()
{
    emit importRequested();
}
