/*
 * Builds the rights dialog: seven check boxes cqx1 to cqx7 in a two-column grid, the fourth kept
 * hidden, with 确定 and 返回. ticks() and setTicks() copy the boxes to and from a RightsTicks by
 * index, with cqx1 at 0.
 */
#include "master/rightsdialog.h"

#include "services/formkit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFormxgqx::TFormxgqx(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormxgqx"));
    setWindowTitle(QStringLiteral("修改权限"));
    setModal(true);

    GroupBox1 = Named(new QGroupBox(QStringLiteral("操作员权限范围"), this), "GroupBox1");
    // captions needs at least kRightsBoxCount entries, since box i takes captions[i].
    const QStringList captions = RightsBoxCaptions();
    QCheckBox **boxes[kRightsBoxCount] = {&cqx1, &cqx2, &cqx3, &cqx4, &cqx5, &cqx6, &cqx7};
    auto *grid = new QGridLayout(GroupBox1);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(10);
    int cell = 0;
    for (int i = 0; i < kRightsBoxCount; ++i) {
        auto *box = new QCheckBox(captions[i], GroupBox1);
        box->setObjectName(QStringLiteral("cqx%1").arg(i + 1));
        *boxes[i] = box;
        // The fourth box exists but takes no cell, so the six visible ones fill the grid as i=0 at
        // (0,0), 1 at (0,1), 2 at (1,0), 4 at (1,1), 5 at (2,0) and 6 at (2,1).
        if (i == 3) { // the audit right is not offered
            box->setVisible(false);
            continue;
        }
        grid->addWidget(box, cell / 2, cell % 2);
        ++cell;
    }

    BitBtn1 = NamedButton(this, "BitBtn1", QStringLiteral("确定"));
    BitBtn2 = NamedButton(this, "BitBtn2", QStringLiteral("返回"));
    // Enter on a right presses 确定 itself, never a default button.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Space ticks a right; Enter on any of them confirms with "确定".
    for (QCheckBox *box : rightsBoxes())
        EnterPresses(box, BitBtn1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 14);
    layout->addWidget(GroupBox1);
    layout->addSpacing(8);
    layout->addLayout(buttons);
}

std::array<QCheckBox *, kRightsBoxCount> TFormxgqx::rightsBoxes() const
{
    return {cqx1, cqx2, cqx3, cqx4, cqx5, cqx6, cqx7};
}

RightsTicks TFormxgqx::ticks() const
{
    // All entries start false before each box is read.
    RightsTicks ticked{};
    const auto boxes = rightsBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        ticked[i] = boxes[i]->isChecked();
    return ticked;
}

void TFormxgqx::setTicks(const RightsTicks &ticks)
{
    // The hidden cqx4 is set too, so whatever tick it is given comes back unchanged from ticks().
    const auto boxes = rightsBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(ticks[i]);
}
