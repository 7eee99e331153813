/*
 * The hidden manufacturer lookup. The 选择 button runs LookupManufacturers into the data module's
 * query qdccj with the typed text. Depending on the count found, it reports nothing found, takes
 * the single row, or hands the rows to the picker the owner has set.
 */
#include "master/manufacturerlookup.h"

#include "data/datamod.h"
#include "master/manufacturers.h"
#include "services/formkit.h"
#include "services/titlesort.h"
#include "services/action.h"
#include "services/prompt.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

ManufacturerLookup::ManufacturerLookup(QWidget *parent) : QWidget(parent)
{
    Edit43 = named(new QLineEdit(this), "Edit43");
    BitBtn42 = named(new QPushButton(QStringLiteral("选择"), this), "BitBtn42");
    // The button takes no focus, so clicking it leaves the focus in Edit43.
    BitBtn42->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Edit43);
    layout->addWidget(BitBtn42);
    connect(BitBtn42, &QPushButton::clicked, this, &ManufacturerLookup::BitBtn42Click);
}

void ManufacturerLookup::BitBtn42Click()
{
    runAction([&] {
        Query &found = DemoDM->qdccj;
        const int count = LookupManufacturers(found, Edit43->text());
        // Nothing found: a message is shown and the action stops.
        if (count == 0) {
            showMessage(QStringLiteral("没有查询到您需要的记录！"));
            Abort();
        }
        // A single match is taken at once: its manufacturer name replaces the typed text.
        if (count == 1) {
            Edit43->setText(found.text(QStringLiteral("sccj")));
            return;
        }
        // With several matches and no picker set, the box keeps the typed text.
        if (m_picker && m_picker(window(), found))
            Edit43->setText(found.text(QStringLiteral("sccj")));
    });
}
