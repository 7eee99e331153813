#include "master/masterdatapage.h"

#include "master/companytextsgroup.h"
#include "master/goodsgroup.h"
#include "master/partygroup.h"
#include "master/staffgroup.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

MasterDataPage::MasterDataPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet4"));
    GroupBox7 = new PartyGroup(this);
    GroupBox8 = new GoodsGroup(this);
    GroupBox9 = new StaffGroup(this);
    companyTexts = new CompanyTextsGroup(this);
    // Parties and goods side by side over the page's height, staff and the
    // company texts stacked beside them.
    auto *right = new QVBoxLayout;
    right->addWidget(GroupBox9, 3);
    right->addWidget(companyTexts, 2);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(GroupBox7, 1);
    layout->addWidget(GroupBox8, 1);
    layout->addLayout(right, 1);
}

void MasterDataPage::Refresh()
{
    GroupBox7->Refresh();
    GroupBox8->Refresh();
    GroupBox9->Refresh();
    companyTexts->Refresh();
}
