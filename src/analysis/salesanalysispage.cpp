#include "analysis/salesanalysispage.h"

SalesAnalysisPage::SalesAnalysisPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet6"));
}

void SalesAnalysisPage::StartUp() {}

void SalesAnalysisPage::PageEntered() {}
