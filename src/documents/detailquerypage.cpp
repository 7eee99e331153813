#include "documents/detailquerypage.h"

DetailQueryPage::DetailQueryPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet2"));
}

void DetailQueryPage::StartUp() {}

void DetailQueryPage::PageEntered() {}
