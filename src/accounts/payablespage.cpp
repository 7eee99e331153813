#include "accounts/payablespage.h"

#include <QTabWidget>
#include <QVBoxLayout>

PayablesPage::PayablesPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet15"));
    pgg5 = new QTabWidget(this);
    pgg5->setObjectName(QStringLiteral("pgg5"));
    TabSheet16 = new QWidget;
    TabSheet16->setObjectName(QStringLiteral("TabSheet16"));
    pgg5->addTab(TabSheet16, QStringLiteral("应付款汇总"));
    TabSheet17 = new QWidget;
    TabSheet17->setObjectName(QStringLiteral("TabSheet17"));
    pgg5->addTab(TabSheet17, QStringLiteral("应付款明细"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(pgg5);
}

void PayablesPage::StartUp() {}

void PayablesPage::PageEntered() {}
