#include "master/masterdatapage.h"

#include "master/companytextsgroup.h"
#include "master/goods.h"
#include "master/goodsgroup.h"
#include "master/partygroup.h"
#include "master/staffgroup.h"
#include "master/importdialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

MasterDataPage::MasterDataPage(Session &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("TabSheet4"));
    GroupBox7 = new PartyGroup(session, this);
    GroupBox8 = new GoodsGroup(session, this);
    GroupBox9 = new StaffGroup(session, this);
    companyTexts = new CompanyTextsGroup(session, this);
    // Parties and goods side by side over the page's height, staff and the
    // company texts stacked beside them.
    auto *right = new QVBoxLayout;
    right->addWidget(GroupBox9, 3);
    right->addWidget(companyTexts, 2);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(GroupBox7, 1);
    layout->addWidget(GroupBox8, 1);
    layout->addLayout(right, 1);

    connect(GroupBox7, &PartyGroup::importRequested, this, &MasterDataPage::openImport);
    connect(GroupBox8, &GoodsGroup::importRequested, this, &MasterDataPage::openImport);
}

void MasterDataPage::PageEntered()
{
    GroupBox7->refresh();
    GroupBox8->refresh();
    GroupBox9->refresh();
    companyTexts->refresh();
}

void MasterDataPage::openImport()
{
    // After an import each group shows its list as on entering the page: the
    // party group the parties of the kind it is set to.
    OpenImportDialog(
        m_session, window(), [this] { OpenAllGoods(GroupBox8->qsp); }, [this] { GroupBox7->listByKind(); });
}
