#include "analysis/profitpage.h"

ProfitPage::ProfitPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet8"));
}

void ProfitPage::StartUp() {}

void ProfitPage::PageEntered() {}
