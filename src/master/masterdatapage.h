#pragma once
// The master-data page "基础数据管理": parties, goods, staff members with
// their rights, and the company texts and options printed documents carry.
#include <QWidget>

class QVBoxLayout;

class MasterDataPage : public QWidget {
    Q_OBJECT
public:
    explicit MasterDataPage(QWidget *parent = nullptr);

    // The steps run when the operator enters the page.
    void Refresh();

private:
    QVBoxLayout *m_layout;
};
