#include "accounts/summarypage.h"

#include <QTabWidget>
#include <QVBoxLayout>

SummaryPage::SummaryPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet3"));
    pg3 = new QTabWidget(this);
    pg3->setObjectName(QStringLiteral("pg3"));
    tabsheet9 = new QWidget;
    tabsheet9->setObjectName(QStringLiteral("tabsheet9"));
    pg3->addTab(tabsheet9, QStringLiteral("单据明细"));
    TabSheet10 = new QWidget;
    TabSheet10->setObjectName(QStringLiteral("TabSheet10"));
    pg3->addTab(TabSheet10, QStringLiteral("应收款管理(销售应收)"));
    TabSheet12 = new QWidget;
    TabSheet12->setObjectName(QStringLiteral("TabSheet12"));
    pg3->addTab(TabSheet12, QStringLiteral("应付款管理(进货应付)"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(pg3);
}

void SummaryPage::StartUp() {}

void SummaryPage::PageEntered() {}
