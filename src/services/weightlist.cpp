#include "services/weightlist.h"

#include <QMimeData>
#include <QTextDocumentFragment>

namespace {
// A zero-width space: the text layout may break a line there and draws
// nothing.
constexpr QChar kBreak(0x200B);
} // namespace

WeightListBox::WeightListBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
}

QMimeData *WeightListBox::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    data->setText(textCursor().selection().toPlainText().remove(kBreak));
    return data;
}

void ShowWeightList(QPlainTextEdit *box, const QString &weights)
{
    QString shown = weights;
    shown.replace(QLatin1Char(';'), QStringLiteral(";") + kBreak);
    box->setPlainText(shown);
}

QString ShownWeightList(const QPlainTextEdit *box)
{
    QString text = box->toPlainText();
    text.remove(kBreak);
    return text;
}
