#include "analysis/commissionpage.h"

CommissionPage::CommissionPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet18"));
}

void CommissionPage::StartUp() {}

void CommissionPage::PageEntered() {}
