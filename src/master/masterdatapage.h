#pragma once
// The master-data page "基础数据管理": customers and suppliers, goods with
// their prices, staff members with their rights, and the company texts and
// options printed documents carry.
//
// Controls (member — what it holds):
//   GroupBox7     the parties (PartyGroup, 客户信息设置)
//   GroupBox8     the goods (GoodsGroup, 商品信息设置)
//   GroupBox9     the staff and their rights (StaffGroup, 员工表/操作员)
//   companyTexts  the company texts and entry options (CompanyTextsGroup)
#include <QWidget>

class CompanyTextsGroup;
class GoodsGroup;
class PartyGroup;
class Session;
class StaffGroup;

class MasterDataPage : public QWidget {
    Q_OBJECT
public:
    explicit MasterDataPage(Session &session, QWidget *parent = nullptr);

    // The steps run when the operator enters the page: every group reads
    // its list and settings again.
    void PageEntered();
    // "导入数据" of the party and goods groups: the import dialog (after the
    // rights check); after an import both groups list as on entering.
    void openImport();

    PartyGroup *GroupBox7;
    GoodsGroup *GroupBox8;
    StaffGroup *GroupBox9;
    CompanyTextsGroup *companyTexts;

private:
    Session &m_session;
};
