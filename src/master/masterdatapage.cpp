#include "master/masterdatapage.h"

#include <QVBoxLayout>

MasterDataPage::MasterDataPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet4"));
    m_layout = new QVBoxLayout(this);
    m_layout->addStretch();
}

void MasterDataPage::Refresh()
{
}
