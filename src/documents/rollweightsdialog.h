#pragma once
// The detail-weight dialog "明细重量": the weight of each roll of one line,
// typed into the rows of the scratch table x_mxzlb (the dialog's qmxzl,
// opened when the dialog is made). "保存" closes it with 6, "返回" with 7, "删除" deletes a row.
#include "data/query.h"
#include "documents/detailweights.h"

#include <QDialog>
#include <optional>

class DBGrid;
class QGroupBox;
class QPushButton;
class WeightCellDelegate;

class TFormxzmxzl : public QDialog {
    Q_OBJECT
public:
    explicit TFormxzmxzl(QWidget *owner);

    // member    | what it holds
    // qmxzl     | the scratch rows x_mxzlb the grid shows (明细重量)
    // DBGrid1   | the grid: row number, weight
    // BitBtn1-3 | 保存, 删除, 返回
    Query qmxzl;
    QGroupBox *GroupBox1;
    QPushButton *BitBtn1; // 保存
    QPushButton *BitBtn2; // 删除
    QPushButton *BitBtn3; // 返回
    DBGrid *DBGrid1;

    // Posts the cell being edited (a text that does not convert is dropped
    // silently) and closes with 6.
    void BitBtn1Click();
    // Deletes the current row after the question.
    void BitBtn2Click();
    // Closes with 7.
    void BitBtn3Click();

    WeightCellDelegate *weightDelegate() const { return m_delegate; }

    // The focus in the weight cell of the first empty row.
    void FormShow();
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    WeightCellDelegate *m_delegate;
};

// One editing of the detail weights `mx` (their items loaded as rows when
// `loadItems`): the dialog shown modally with `owner`; the saved list on
// "保存", nothing on "返回" or when the dialog is closed.
std::optional<DetailWeights> EditDetailWeights(QWidget *owner, const QString &mx, bool loadItems);
