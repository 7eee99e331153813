#include "master/manufacturergroup.h"

#include "data/datamod.h"
#include "master/manufacturers.h"
#include "services/formkit.h"
#include "services/titlesort.h"
#include "services/action.h"
#include "services/dbgrid.h"
#include "services/pinyin.h"
#include "services/prompt.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ManufacturerGroup::ManufacturerGroup(QWidget *parent) : QWidget(parent)
{
    Label65 = named(new QLabel(QStringLiteral("生产厂家名称"), this), "Label65");
    Label66 = named(new QLabel(QStringLiteral("拼音助记符"), this), "Label66");
    Edit45 = named(new QLineEdit(this), "Edit45");
    Edit50 = named(new QLineEdit(this), "Edit50");
    BitBtn43 = named(new QPushButton(QStringLiteral("保存"), this), "BitBtn43");
    BitBtn44 = named(new QPushButton(QStringLiteral("删除"), this), "BitBtn44");
    BitBtn43->setAutoDefault(true);
    BitBtn44->setAutoDefault(true);
    DBGrid11 = named(new DBGrid(this), "DBGrid11");
    DBGrid11->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid11->setMinimumHeight(120);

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

    EnterMovesTo(Edit45, Edit50);
    EnterMovesTo(Edit50, BitBtn43);
    Edit45->installEventFilter(this);
    connect(BitBtn43, &QPushButton::clicked, this, &ManufacturerGroup::BitBtn43Click);
    connect(BitBtn44, &QPushButton::clicked, this, &ManufacturerGroup::BitBtn44Click);
    bindGrid();
}

void ManufacturerGroup::bindGrid()
{
    if (m_gridBound || !DemoDM)
        return;
    GridColumn name{QStringLiteral("sccj"), QStringLiteral("生产厂家名称")};
    name.width = 240;
    GridColumn code{QStringLiteral("pyzjh"), QStringLiteral("拼音助记符")};
    DBGrid11->setQuery(&DemoDM->qcj, {name, code});
    DBGrid11->horizontalHeader()->setStretchLastSection(true);
    m_gridBound = true;
}

bool ManufacturerGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit45 && event->type() == QEvent::FocusOut)
        Edit45Exit();
    return QWidget::eventFilter(watched, event);
}

void ManufacturerGroup::Refresh()
{
    runAction([&] {
        bindGrid();
        OpenManufacturers(DemoDM->qcj);
    });
}

void ManufacturerGroup::Edit45Exit()
{
    if (!Edit45->text().isEmpty())
        Edit50->setText(TextToPinyinInitials(Edit45->text()));
}

void ManufacturerGroup::BitBtn43Click()
{
    runAction([&] {
        // A name of blanks only is refused as an empty one.
        const QString name = Edit45->text().trimmed();
        if (name.isEmpty()) {
            showMessage(QStringLiteral("厂家名称不能为空！"));
            Abort();
        }
        AddManufacturer(name, Edit50->text().trimmed());
        Edit45->clear();
        Edit50->clear();
        Edit45->setFocus();
        bindGrid();
        OpenManufacturers(DemoDM->qcj);
    });
}

void ManufacturerGroup::BitBtn44Click()
{
    runAction([&] {
        Query &qcj = DemoDM->qcj;
        if (!qcj.active() || qcj.isEmpty())
            Abort();
        DeleteManufacturer(qcj.integer(QStringLiteral("iid")));
        OpenManufacturers(qcj);
    });
}
