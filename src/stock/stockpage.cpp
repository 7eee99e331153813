#include "stock/stockpage.h"

StockPage::StockPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet7"));
}

void StockPage::StartUp() {}

void StockPage::PageEntered() {}
