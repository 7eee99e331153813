/*
 * Builds the edit dialog for one party row: kind radios, five captioned boxes in a grid, and 确定
 * and 取消. The caller fills the salesperson list, loads and labels the row through showParty, runs
 * the dialog, and reads the boxes itself once it is accepted. The one check kept here is the
 * empty-name refusal in accept().
 */
#include "master/partyeditdialog.h"

#include "master/parties.h"
#include "services/formkit.h"
#include "services/prompt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormkhxg::TFormkhxg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormkhxg"));
    setWindowTitle(QStringLiteral("信息修改"));
    rbkh1 = Named(new QRadioButton(QStringLiteral("客户"), this), "rbkh1");
    rbkh2 = Named(new QRadioButton(QStringLiteral("供应商"), this), "rbkh2");
    // The customer radio starts checked; showParty then selects the row's kind, and accept() names
    // whichever kind the radios show when it refuses.
    rbkh1->setChecked(true);
    Label28 = NamedLabel(this, "Label28", QStringLiteral("客户单位名称"));
    Label29 = NamedLabel(this, "Label29", QStringLiteral("拼音助记符"));
    Label32 = NamedLabel(this, "Label32", QStringLiteral("客户电话"));
    Label33 = NamedLabel(this, "Label33", QStringLiteral("客户地址"));
    Label94 = NamedLabel(this, "Label94", QStringLiteral("业务员"));
    Edit18 = NamedBox(this, "Edit18");
    Edit21 = NamedBox(this, "Edit21");
    Edit22 = NamedBox(this, "Edit22");
    Edit23 = NamedBox(this, "Edit23");
    ComboBox12 = Named(new QComboBox(this), "ComboBox12");
    ComboBox12->setEditable(true);
    // With NoInsert, a salesperson typed by hand stays as edit text only; the staff items never
    // grow.
    ComboBox12->setInsertPolicy(QComboBox::NoInsert);
    for (QWidget *w : std::initializer_list<QWidget *>{Edit18, Edit21, Edit22, Edit23, ComboBox12})
        w->setMinimumWidth(260);

    auto *kinds = new QHBoxLayout;
    kinds->addWidget(rbkh1);
    kinds->addWidget(rbkh2);
    kinds->addStretch();
    auto *fields = new QGridLayout;
    fields->setVerticalSpacing(8);
    fields->addLayout(kinds, 0, 1);
    int row = 1;
    for (auto [label, box] : std::initializer_list<std::pair<QLabel *, QWidget *>>{
             {Label28, Edit18}, {Label29, Edit21}, {Label32, Edit22}, {Label33, Edit23}, {Label94, ComboBox12}}) {
        fields->addWidget(label, row, 0);
        fields->addWidget(box, row, 1);
        ++row;
    }
    // Enter walks name, code, phone, address and salesperson in the grid's order; the step from
    // the salesperson to 确定 is set once the buttons exist.
    EnterMovesTo(Edit18, Edit21);
    EnterMovesTo(Edit21, Edit22);
    EnterMovesTo(Edit22, Edit23);
    EnterMovesTo(Edit23, ComboBox12);

    auto [ok, cancel] = AddOkCancelButtons(this, fields, QStringLiteral("取消"));
    BitBtn1 = ok;
    BitBtn2 = cancel;
    EnterPresses(ComboBox12, BitBtn1);
    setFixedSize(sizeHint());
}

void TFormkhxg::fillSalespersons(const QStringList &names)
{
    ComboBox12->clear();
    ComboBox12->addItems(names);
    // No staff name is preselected; BitBtn76Click calls this before showParty, which then puts the
    // row's salesperson in as edit text.
    ComboBox12->setCurrentIndex(-1);
}

void TFormkhxg::showParty(bool customer, const QString &name, const QString &code, const QString &phone,
                          const QString &address, const QString &salesperson)
{
    (customer ? rbkh1 : rbkh2)->setChecked(true);
    const QString who = customer ? QStringLiteral("客户") : QStringLiteral("供应商");
    // The name caption differs by kind in wording as well as prefix: 客户单位名称 against 供应商名称.
    Label28->setText(customer ? QStringLiteral("客户单位名称") : QStringLiteral("供应商名称"));
    Label32->setText(who + QStringLiteral("电话"));
    Label33->setText(who + QStringLiteral("地址"));
    Edit18->setText(name);
    Edit21->setText(code);
    Edit22->setText(phone);
    Edit23->setText(address);
    ComboBox12->setEditText(salesperson);
    Edit18->setFocus();
}

void TFormkhxg::accept()
{
    // Trimmed the same way PartyGroup trims before writing, so a name of blanks only is refused
    // here rather than accepted and then found empty.
    if (Edit18->text().trimmed().isEmpty()) {
        ShowMessage(EmptyPartyNameMessage(rbkh1->isChecked()));
        Edit18->setFocus();
        return;
    }
    QDialog::accept();
}
