#pragma once
// Shared pieces of the master-data dialogs: labelled boxes, the OK / cancel
// button row and the Enter chain that ends on OK.
#include <QList>
#include <QString>
#include <utility>

class QDialog;
class QGridLayout;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// Lays out label / box pairs one a row in a grid on `parent`; returns the
// boxes in order.
QList<QLineEdit *> AddLabelledBoxes(QWidget *parent, const QList<std::pair<QString, QLineEdit *>> &rows);
// The dialog's layout: `content`, then "确定" (BitBtn1, accepts) and the
// cancel button (BitBtn2, rejects) centred below it. Returns both buttons.
std::pair<QPushButton *, QPushButton *> AddOkCancelButtons(QDialog *dialog, QLayout *content,
                                                           const QString &cancelText);
// Enter moves from box to box; in the last box it presses `button`.
void ChainToButton(const QList<QLineEdit *> &boxes, QPushButton *button);
