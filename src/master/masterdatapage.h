#pragma once
// The master-data page "基础数据管理": customers and suppliers, goods with
// their prices, staff members with their rights, and the company texts and
// options printed documents carry.
#include <QWidget>

class CompanyTextsGroup;
class GoodsGroup;
class PartyGroup;
class StaffGroup;

class MasterDataPage : public QWidget {
    Q_OBJECT
public:
    explicit MasterDataPage(QWidget *parent = nullptr);

    // The steps run when the operator enters the page.
    void Refresh();

    PartyGroup *GroupBox7;
    GoodsGroup *GroupBox8;
    StaffGroup *GroupBox9;
    CompanyTextsGroup *companyTexts;
};
