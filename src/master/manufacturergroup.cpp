/*
 * The manufacturer group: name and code boxes, save and delete, and a grid bound to the query qcj.
 * After every save or delete, OpenManufacturers reopens qcj, so the grid reads the table again in
 * iid order.
 */
#include "master/manufacturergroup.h"

#include "master/manufacturers.h"
#include "services/action.h"
#include "services/dbgrid.h"
#include "services/formkit.h"
#include "services/pinyin.h"
#include "services/prompt.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ManufacturerGroup::ManufacturerGroup(QWidget *parent) : QWidget(parent)
{
    Label65 = NamedLabel(this, "Label65", QStringLiteral("生产厂家名称"));
    Label66 = NamedLabel(this, "Label66", QStringLiteral("拼音助记符"));
    Edit45 = NamedBox(this, "Edit45");
    Edit50 = NamedBox(this, "Edit50");
    BitBtn43 = NamedButton(this, "BitBtn43", QStringLiteral("保存"));
    BitBtn44 = NamedButton(this, "BitBtn44", QStringLiteral("删除"));
    DBGrid11 = Named(new DBGrid(this), "DBGrid11");
    // The grid is read-only; rows change only through the two buttons.
    DBGrid11->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid11->setMinimumHeight(120);
    DBGrid11->setQuery(&qcj, {Column(QStringLiteral("sccj"), QStringLiteral("生产厂家名称"), 240),
                              Column(QStringLiteral("pyzjh"), QStringLiteral("拼音助记符"))});
    DBGrid11->horizontalHeader()->setStretchLastSection(true);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Label65, 0, 0);
    layout->addWidget(Edit45, 0, 1);
    layout->addWidget(Label66, 0, 2);
    layout->addWidget(Edit50, 0, 3);
    layout->addWidget(BitBtn43, 0, 4);
    layout->addWidget(BitBtn44, 0, 5);
    layout->addWidget(DBGrid11, 1, 0, 1, 6);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);

    // Enter moves from the name box to the code box and then to 保存.
    EnterMovesTo(Edit45, Edit50);
    EnterMovesTo(Edit50, BitBtn43);
    // Leaving a non-empty name box replaces whatever the code box holds with the name's pinyin
    // initials; an empty name leaves the code as it is.
    OnFocusOut(Edit45, [this] { Edit45Exit(); });
    connect(BitBtn43, &QPushButton::clicked, this, &ManufacturerGroup::BitBtn43Click);
    connect(BitBtn44, &QPushButton::clicked, this, &ManufacturerGroup::BitBtn44Click);
}

void ManufacturerGroup::refresh()
{
    RunAction([&] { OpenManufacturers(qcj); });
}

void ManufacturerGroup::Edit45Exit()
{
    if (!Edit45->text().isEmpty())
        Edit50->setText(TextToPinyinInitials(Edit45->text()));
}

void ManufacturerGroup::BitBtn43Click()
{
    RunAction([&] {
        // A name of blanks only is refused as an empty one.
        const QString name = Edit45->text().trimmed();
        if (name.isEmpty()) {
            ShowMessage(QStringLiteral("厂家名称不能为空！"));
            Abort();
        }
        // A name already on file adds no row; the boxes are cleared and the list is reopened
        // either way.
        AddManufacturer(name, Edit50->text().trimmed());
        Edit45->clear();
        Edit50->clear();
        Edit45->setFocus();
        OpenManufacturers(qcj);
    });
}

void ManufacturerGroup::BitBtn44Click()
{
    RunAction([&] {
        // With no open list or no rows there is nothing to delete, so the action stops without a
        // message.
        if (!qcj.active() || qcj.isEmpty())
            Abort();
        // The grid's current row is deleted by its iid without a question, then the list is read
        // again.
        DeleteManufacturer(qcj.integer(QStringLiteral("iid")));
        OpenManufacturers(qcj);
    });
}
