#include "services/weightlist.h"

#include <QPlainTextEdit>

namespace {
// A zero-width space: the text layout may break a line there and draws
// nothing.
constexpr QChar kBreak(0x200B);
} // namespace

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
