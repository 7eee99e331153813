#include "accounts/receivablespage.h"

#include <QTabWidget>
#include <QVBoxLayout>

ReceivablesPage::ReceivablesPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet11"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet13 = new QWidget;
    TabSheet13->setObjectName(QStringLiteral("TabSheet13"));
    PageControl1->addTab(TabSheet13, QStringLiteral("客户欠款汇总"));
    TabSheet14 = new QWidget;
    TabSheet14->setObjectName(QStringLiteral("TabSheet14"));
    PageControl1->addTab(TabSheet14, QStringLiteral("客户收款明细"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(PageControl1);
}

void ReceivablesPage::StartUp() {}

void ReceivablesPage::PageEntered() {}
