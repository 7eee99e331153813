#pragma once
// A list of detail weights ("25.5;24.5;30;") shown in a read-only box breaks
// its lines only after a ";", never inside a weight: a clerk reading "…;3"
// and "0;" on the next line would read weights that do not exist.
#include <QString>

class QPlainTextEdit;

// Shows the list with an invisible break opportunity after each ";".
void ShowWeightList(QPlainTextEdit *box, const QString &weights);
// The list the box shows, as stored (without the break opportunities).
QString ShownWeightList(const QPlainTextEdit *box);
