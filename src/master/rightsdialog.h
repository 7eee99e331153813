#pragma once
// The rights dialog "修改权限": the rights boxes of one staff member. "确定"
// accepts, "返回" rejects; the staff group fills the boxes before and reads
// them after.
//
// Controls (member — what it holds):
//   GroupBox1    操作员权限范围: the rights boxes cqx1 .. cqx7, in the order of
//                the rights text (所有, 单据录入保存, 修改删除, 审核 (hidden),
//                应收付款, 明细汇总及导出, 基础数据管理); Space ticks one,
//                Enter on any presses 确定
//   BitBtn1 确定, BitBtn2 返回
#include "master/staff.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;

class TFormxgqx : public QDialog {
    Q_OBJECT
public:
    explicit TFormxgqx(QWidget *parent = nullptr);

    QGroupBox *GroupBox1;
    QCheckBox *cqx1, *cqx2, *cqx3, *cqx4, *cqx5, *cqx6, *cqx7;
    QPushButton *BitBtn1, *BitBtn2;

    // The seven boxes in rights order.
    std::array<QCheckBox *, kRightsBoxCount> rightsBoxes() const;
    RightsTicks ticks() const;
    void setTicks(const RightsTicks &ticks);
};
