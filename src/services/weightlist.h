#pragma once
// A list of detail weights ("25.5;24.5;30;") shown in a read-only box breaks
// its lines only after a ";", never inside a weight: a clerk reading "…;3"
// and "0;" on the next line would read weights that do not exist.
#include <QPlainTextEdit>
#include <QString>

// The read-only box of a detail-weight list. Copying from it (Ctrl+C, a
// drag, the selection) gives the weights exactly as stored, without the
// break opportunities the box shows them with.
class WeightListBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit WeightListBox(QWidget *parent = nullptr);

protected:
    QMimeData *createMimeDataFromSelection() const override;
};

// Shows the list with an invisible break opportunity after each ";".
void ShowWeightList(QPlainTextEdit *box, const QString &weights);
// The list the box shows, as stored (without the break opportunities).
QString ShownWeightList(const QPlainTextEdit *box);
