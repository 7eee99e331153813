#pragma once
// The rights dialog "修改权限": the rights boxes of one staff member. "确定"
// accepts, "返回" rejects; the staff group fills the boxes before and reads
// them after.
#include "master/staff.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;

class TFormxgqx : public QDialog {
    Q_OBJECT
public:
    explicit TFormxgqx(QWidget *parent = nullptr);

    QGroupBox *GroupBox1; // "操作员权限范围"
    QCheckBox *cqx1;
    QCheckBox *cqx2;
    QCheckBox *cqx3;
    QCheckBox *cqx4; // "审核", hidden
    QCheckBox *cqx5;
    QCheckBox *cqx6;
    QCheckBox *cqx7;
    QPushButton *BitBtn1; // "确定"
    QPushButton *BitBtn2; // "返回"

    // The seven boxes in rights order.
    std::array<QCheckBox *, kRightsBoxCount> RightsBoxes() const;
    RightsTicks Ticks() const;
    void SetTicks(const RightsTicks &ticks);
};
