#include "services/numbers.h"

#include "data/datamod.h"
#include "data/errors.h"
#include "data/textforms.h"
#include "services/clock.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// today as yyMMdd: the day the number is drawn, not the document's date.
QString todayCode()
{
    return Today().toString(QStringLiteral("yyMMdd"));
}

// The highest saved number that starts with the prefix, or "" when none.
// The maximum is that of the text; all numbers of one prefix have the same
// width, so it is the numeric maximum while the serial keeps its width.
QString highestNumber(const QString &column, const QString &table, const QString &prefix)
{
    return DemoDM->democnn.scalar<QString>(
        QStringLiteral("select max(%1) from %2 where %1 like :%1").arg(column, table),
        {{column, prefix + QLatin1Char('%')}});
}

// One more than the serial at `position` (0-based, `width` characters) of the
// highest number; leading zeros up to the width. Throws ConvertError when the
// characters are not a whole number, AppError when the serial would no
// longer fit its width (the text maximum would stop rising and the same
// number would be handed out again).
QString nextSerial(const QString &highest, int position, int width, const QString &exhausted)
{
    if (highest.isEmpty())
        return QStringLiteral("1").rightJustified(width, QLatin1Char('0'));
    const int serial = StrToInt(highest.mid(position, width));
    qint64 limit = 1;
    for (int i = 0; i < width; ++i)
        limit *= 10;
    if (static_cast<qint64>(serial) + 1 >= limit)
        throw AppError(exhausted);
    return QString::number(serial + 1).rightJustified(width, QLatin1Char('0'));
}

QString nextDocumentNo(const QString &kind)
{
    const QString prefix = kind + todayCode();
    const QString highest = highestNumber(QStringLiteral("djh"), QStringLiteral("x_djmxb"), prefix);
    return prefix
           + nextSerial(highest, 8, 6,
                        QStringLiteral("今天的单据号已经用完（%1），不能再生成新的单据号。").arg(highest));
}

} // namespace

QString NextOutboundDocumentNo()
{
    return nextDocumentNo(QStringLiteral("XS"));
}

QString NextInboundDocumentNo()
{
    return nextDocumentNo(QStringLiteral("RK"));
}

QString NextSettlementNo()
{
    const QString prefix = QStringLiteral("HK") + todayCode() + QStringLiteral("001");
    const QString highest = highestNumber(QStringLiteral("zddh"), QStringLiteral("x_hkb"), prefix);
    return prefix
           + nextSerial(highest, 11, 5,
                        QStringLiteral("今天的收付款单号已经用完（%1），不能再生成新的单号。").arg(highest));
}

// ---------------------------------------------------------------------------
// Numeric key filter

NumericKeyFilter *NumericKeyFilter::instance()
{
    static NumericKeyFilter *filter = new NumericKeyFilter(nullptr);
    return filter;
}

bool NumericKeyFilter::allows(QChar key)
{
    return key == QLatin1Char('-') || key == QLatin1Char('.') || (key >= QLatin1Char('0') && key <= QLatin1Char('9'))
           || key == QChar(8);
}

namespace {

bool allowedText(const QString &text)
{
    for (QChar c : text)
        if (!NumericKeyFilter::allows(c))
            return false;
    return true;
}

} // namespace

bool NumericKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        // Shortcuts (copy, paste, select all, undo) pass.
        if (mods & (Qt::ControlModifier | Qt::MetaModifier))
            return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The box itself sees the Enter (its returnPressed and the page's
            // own Enter handling run), but the key goes no further: it never
            // reaches a dialog's default button.
            watched->event(event);
            event->accept();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Escape:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Insert:
            return false;
        default:
            break;
        }
        const QString text = key->text();
        if (text.isEmpty()) // function keys, modifiers alone
            return false;
        return !allowedText(text);
    }
    if (event->type() == QEvent::InputMethod) {
        // Text committed by an input method goes through the same rule: only
        // the allowed characters of it reach the box.
        auto *ime = static_cast<QInputMethodEvent *>(event);
        const QString commit = ime->commitString();
        if (allowedText(commit))
            return false;
        QString kept;
        for (QChar c : commit)
            if (allows(c) && c != QChar(8))
                kept += c;
        QInputMethodEvent filtered(ime->preeditString(), ime->attributes());
        filtered.setCommitString(kept, ime->replacementStart(), ime->replacementLength());
        watched->event(&filtered);
        return true;
    }
    return false;
}
