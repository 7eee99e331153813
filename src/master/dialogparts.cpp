/*
 * Builds the parts the master-data dialogs share: a caption and box grid installed as the layout
 * of a parent widget, the dialog's top layout holding that content above a centred OK and cancel
 * row, and the Enter chain from box to box that ends on a button.
 */
#include "master/dialogparts.h"

#include "master/widgetnames.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QList<QLineEdit *> AddLabelledBoxes(QWidget *parent, const QList<std::pair<QString, QLineEdit *>> &rows)
{
    // The grid becomes the layout of `parent`, so `parent` should not have one yet; captions go in
    // column 0 and boxes in column 1, one pair a row.
    auto *grid = new QGridLayout(parent);
    grid->setVerticalSpacing(8);
    QList<QLineEdit *> boxes;
    int row = 0;
    for (const auto &[text, box] : rows) {
        grid->addWidget(new QLabel(text, parent), row, 0);
        box->setMinimumWidth(220);
        grid->addWidget(box, row, 1);
        boxes << box;
        ++row;
    }
    return boxes;
}

std::pair<QPushButton *, QPushButton *> AddOkCancelButtons(QDialog *dialog, QLayout *content,
                                                           const QString &cancelText)
{
    auto *ok = named(new QPushButton(QStringLiteral("确定"), dialog), "BitBtn1");
    auto *cancel = named(new QPushButton(cancelText, dialog), "BitBtn2");
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addSpacing(16);
    buttons->addWidget(cancel);
    buttons->addStretch();
    // This layout becomes the dialog's own, wrapping `content` and the button row, so it is built
    // once per dialog.
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->addLayout(content);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    return {ok, cancel};
}

void ChainToButton(const QList<QLineEdit *> &boxes, QPushButton *button)
{
    // The boxes are copied into a widget list because EnterChainPresses takes widgets.
    EnterChainPresses(QList<QWidget *>(boxes.cbegin(), boxes.cend()), button);
}
