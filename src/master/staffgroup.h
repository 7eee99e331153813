#pragma once
// The staff group of the master-data page ("员工表/操作员"): the staff grid,
// adding, deleting, the password change and the rights dialog. All four
// functions are reserved to the administrator.
//
// The page that holds the group calls Refresh() when the operator enters it
// (the staff grid and the staff-type list). The password dialog that lives
// for the whole run is handed over with setPasswordDialog(); without one the
// group creates its own on first use. Whenever a staff member is added or
// deleted the group emits staffListChanged(): the main window then refills
// the entry page's handled-by list ComboBox2 with StaffNames().
#include "master/staff.h"

#include <QGroupBox>

class DBGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFormmmxg;

class StaffGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit StaffGroup(QWidget *parent = nullptr);

    // The password dialog created at start-up (not owned).
    void setPasswordDialog(TFormmmxg *dialog);
    TFormmmxg *passwordDialog();

    // The steps of entering the master-data page for the staff: the staff
    // grid lists every member by iid and the staff-type list offers the
    // types on file.
    void Refresh();

    QLabel *Label39;
    QLabel *Label40;
    QLabel *Label41;
    QLabel *Label42;
    QLabel *Label43;
    QLineEdit *Edit46;   // name
    QLineEdit *Edit47;   // staff number
    QComboBox *ComboBox3; // staff type
    QLineEdit *Edit48;   // password
    QLineEdit *Edit49;   // password again
    QGroupBox *GroupBox30;
    QCheckBox *cqx1;
    QCheckBox *cqx2;
    QCheckBox *cqx3;
    QCheckBox *cqx4; // "审核", hidden
    QCheckBox *cqx5;
    QCheckBox *cqx6;
    QCheckBox *cqx7;
    QPushButton *SpeedButton17; // "保存"
    QPushButton *SpeedButton18; // "删除"
    QPushButton *SpeedButton25; // "密码修改"
    QPushButton *SpeedButton3;  // "权限信息及修改"
    DBGrid *DBGrid7;

    std::array<QCheckBox *, kRightsBoxCount> RightsBoxes() const;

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
    void bindGrid();
    void fillStaffTypes();
    bool staffListReady() const;

    TFormmmxg *m_passwordDialog = nullptr;
    bool m_gridBound = false;
};
