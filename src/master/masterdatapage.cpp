#include "master/masterdatapage.h"

#include "master/companytextsgroup.h"
#include "master/staffgroup.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

MasterDataPage::MasterDataPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet4"));
    GroupBox9 = new StaffGroup(this);
    companyTexts = new CompanyTextsGroup(this);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(GroupBox9, 3);
    layout->addWidget(companyTexts, 2);
}

void MasterDataPage::Refresh()
{
    GroupBox9->Refresh();
    companyTexts->Refresh();
}
