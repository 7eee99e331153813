#include "accounts/statementpage.h"

StatementPage::StatementPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet19"));
}

void StatementPage::StartUp() {}

void StatementPage::PageEntered() {}
