#pragma once
// The master-data page "基础数据管理": staff members with their rights, and
// the company texts and options printed documents carry.
#include <QWidget>

class CompanyTextsGroup;
class StaffGroup;

class MasterDataPage : public QWidget {
    Q_OBJECT
public:
    explicit MasterDataPage(QWidget *parent = nullptr);

    // The steps run when the operator enters the page.
    void Refresh();

    StaffGroup *GroupBox9;
    CompanyTextsGroup *companyTexts;
};
