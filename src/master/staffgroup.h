#pragma once
// The staff group of the master-data page ("员工表/操作员"): the staff grid,
// adding, deleting, the password change and the rights dialog. All four
// functions are reserved to the administrator.
//
// The page that holds the group calls refresh() when the operator enters it
// (the staff grid and the staff-type list). The password dialog that lives
// for the whole run is handed over with setPasswordDialog(); without one the
// group creates its own on first use. Whenever a staff member is added or
// deleted the group emits staffListChanged(): the main window then refills
// the entry page's handled-by list ComboBox2 with StaffNames().
//
// Controls (member — what it holds):
//   Edit46         name, 员工姓名
//   Edit47         staff number, 员工编号 (the login's user number)
//   ComboBox3      staff type, 员工类型 (经手人, 业务员 or one typed)
//   Edit48, Edit49 password and the password again, 登录密码 / 确认密码 (shown as "*")
//   Label39 .. Label43  the boxes' captions
//   GroupBox30     the rights boxes cqx1 .. cqx7, in the order of the rights
//                  text: 所有, 单据录入保存, 修改删除, 审核 (hidden),
//                  应收付款, 明细汇总及导出, 基础数据管理
//   SpeedButton17 保存, SpeedButton18 删除, SpeedButton25 密码修改,
//   SpeedButton3 权限信息及修改 (also a double click on the grid)
//   DBGrid7        the staff list (qzg), without the password column
#include "data/query.h"
#include "master/staff.h"

#include <QGroupBox>

class DBGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Session;
class TFormmmxg;

class StaffGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit StaffGroup(Session &session, QWidget *parent = nullptr);

    // The password dialog created at start-up (not owned).
    void setPasswordDialog(TFormmmxg *dialog);
    TFormmmxg *passwordDialog();

    // The steps of entering the master-data page for the staff: the staff
    // grid lists every member by iid and the staff-type list offers the
    // types on file.
    void refresh();

    // The list the grid shows.
    Query qzg;

    QLabel *Label39;
    QLabel *Label40;
    QLabel *Label41;
    QLabel *Label42;
    QLabel *Label43;
    QLineEdit *Edit46;
    QLineEdit *Edit47;
    QComboBox *ComboBox3;
    QLineEdit *Edit48;
    QLineEdit *Edit49;
    QGroupBox *GroupBox30;
    QCheckBox *cqx1;
    QCheckBox *cqx2;
    QCheckBox *cqx3;
    QCheckBox *cqx4;
    QCheckBox *cqx5;
    QCheckBox *cqx6;
    QCheckBox *cqx7;
    QPushButton *SpeedButton17;
    QPushButton *SpeedButton18;
    QPushButton *SpeedButton25;
    QPushButton *SpeedButton3;
    DBGrid *DBGrid7;

    std::array<QCheckBox *, kRightsBoxCount> rightsBoxes() const;

    void SpeedButton17Click();
    void SpeedButton18Click();
    void SpeedButton25Click();
    void SpeedButton3Click();
    void DBGrid7DblClick();

signals:
    // Staff members were added or deleted: the staff-name lists of the other
    // pages need refilling.
    void staffListChanged();

private:
    void fillStaffTypes();
    bool staffListReady() const;
    // Stops the action unless the administrator logged in.
    void requireAdministrator() const;

    Session &m_session;
    TFormmmxg *m_passwordDialog = nullptr;
};
