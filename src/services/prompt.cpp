#include "services/prompt.h"

#include "services/dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>

namespace {
PromptResponder *g_responder = nullptr;

QWidget *dialogParent()
{
    QWidget *w = QApplication::activeModalWidget();
    if (!w)
        w = QApplication::activeWindow();
    return w;
}
} // namespace

PromptResponder *setPromptResponder(PromptResponder *responder)
{
    PromptResponder *previous = g_responder;
    g_responder = responder;
    return previous;
}

QString applicationTitle()
{
    return QStringLiteral("布匹进销存管理系统");
}

QMessageBox *makeMessageBox(QMessageBox::Icon icon, const QString &caption, const QString &text,
                            QMessageBox::StandardButtons buttons, QWidget *parent)
{
    auto *box = new QMessageBox(icon, caption, text, buttons, parent ? parent : dialogParent());
    // A box never narrower than its caption, so the caption is never cut
    // off in the title bar (room for the icon and the window buttons).
    const int captionWidth = QFontMetrics(box->font()).horizontalAdvance(caption) + 140;
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout()))
        grid->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
    if (buttons.testFlag(QMessageBox::Yes)) {
        // The first button, 是, is the default: Enter answers Yes, Esc No.
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No);
    } else {
        box->setDefaultButton(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Ok);
    }
    return box;
}

QMessageBox *makeQuestionBox(const QString &caption, const QString &text, QWidget *parent)
{
    return makeMessageBox(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
}

QMessageBox *makeQuestionBoxDefaultNo(const QString &caption, const QString &text, QWidget *parent)
{
    QMessageBox *box = makeQuestionBox(caption, text, parent);
    box->setDefaultButton(QMessageBox::No);
    return box;
}

QMessageBox *makeYesNoCancelBox(const QString &caption, const QString &text, QWidget *parent)
{
    return makeMessageBox(QMessageBox::Question, caption, text,
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
}

namespace {
int execBox(QMessageBox *box)
{
    // A message box sets its final size only as it is shown (a long text
    // wraps narrower than it measures before): it is laid out once off the
    // screen, so it is centred at the size it shows with.
    box->setAttribute(Qt::WA_DontShowOnScreen);
    box->show();
    box->hide();
    box->setAttribute(Qt::WA_DontShowOnScreen, false);
    CentreOnScreen(box);
    const int result = box->exec();
    delete box;
    return result;
}
} // namespace

void showMessageCaptioned(const QString &caption, const QString &text)
{
    if (g_responder) {
        g_responder->message(QStringLiteral("message"), caption, text);
        return;
    }
    execBox(makeMessageBox(QMessageBox::Information, caption, text, QMessageBox::Ok));
}

void showMessage(const QString &text)
{
    showMessageCaptioned(applicationTitle(), text);
}

void showError(const QString &text)
{
    if (g_responder) {
        g_responder->message(QStringLiteral("error"), applicationTitle(), text);
        return;
    }
    execBox(makeMessageBox(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok));
}

bool askYesNoCaptioned(const QString &caption, const QString &text)
{
    if (g_responder)
        return g_responder->question(caption, text);
    return execBox(makeQuestionBox(caption, text)) == QMessageBox::Yes;
}

bool askYesNo(const QString &text)
{
    return askYesNoCaptioned(QStringLiteral("询问"), text);
}

bool askYesNoDefaultNo(const QString &text)
{
    const QString caption = QStringLiteral("询问");
    if (g_responder)
        return g_responder->questionDefaultNo(caption, text);
    return execBox(makeQuestionBoxDefaultNo(caption, text)) == QMessageBox::Yes;
}

YesNoCancel askYesNoCancel(const QString &text)
{
    const QString caption = QStringLiteral("询问");
    if (g_responder)
        return g_responder->choice(caption, text);
    switch (execBox(makeYesNoCancelBox(caption, text))) {
    case QMessageBox::Yes:
        return YesNoCancel::Yes;
    case QMessageBox::No:
        return YesNoCancel::No;
    default:
        return YesNoCancel::Cancel;
    }
}
