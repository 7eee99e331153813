#include "services/prompt.h"

#include "services/dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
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

PromptResponder *SetPromptResponder(PromptResponder *responder)
{
    PromptResponder *previous = g_responder;
    g_responder = responder;
    return previous;
}

QString ApplicationTitle()
{
    return QStringLiteral("布匹进销存管理系统");
}

QMessageBox *MakeMessageBox(QMessageBox::Icon icon, const QString &caption, const QString &text,
                            QMessageBox::StandardButtons buttons, QWidget *parent)
{
    auto *box = new QMessageBox(icon, caption, text, buttons, parent ? parent : dialogParent());
    // A box never narrower than its caption, so the caption is never cut
    // off in the title bar (room for the icon and the window buttons).
    const int captionWidth = QFontMetrics(box->font()).horizontalAdvance(caption) + 140;
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout()))
        grid->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(),
                      0, 1, grid->columnCount());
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

QMessageBox *MakeQuestionBox(const QString &caption, const QString &text, QWidget *parent)
{
    return MakeMessageBox(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
}

QMessageBox *MakeQuestionBoxDefaultNo(const QString &caption, const QString &text, QWidget *parent)
{
    QMessageBox *box = MakeQuestionBox(caption, text, parent);
    box->setDefaultButton(QMessageBox::No);
    return box;
}

QMessageBox *MakeYesNoCancelBox(const QString &caption, const QString &text, QWidget *parent)
{
    return MakeMessageBox(QMessageBox::Question, caption, text,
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
    // Once answered, the window the operator worked in is active again (a
    // window manager need not give it back), so the keys go on where they
    // left off.
    const QPointer<QWidget> before = QApplication::activeWindow();
    const int result = box->exec();
    delete box;
    if (before && before->isVisible())
        before->activateWindow();
    return result;
}
} // namespace

void ShowMessageCaptioned(const QString &caption, const QString &text)
{
    if (g_responder) {
        g_responder->message(QStringLiteral("message"), caption, text);
        return;
    }
    execBox(MakeMessageBox(QMessageBox::Information, caption, text, QMessageBox::Ok));
}

void ShowMessage(const QString &text)
{
    ShowMessageCaptioned(ApplicationTitle(), text);
}

void ShowError(const QString &text)
{
    if (g_responder) {
        g_responder->message(QStringLiteral("error"), ApplicationTitle(), text);
        return;
    }
    execBox(MakeMessageBox(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok));
}

bool AskYesNoCaptioned(const QString &caption, const QString &text)
{
    if (g_responder)
        return g_responder->question(caption, text);
    return execBox(MakeQuestionBox(caption, text)) == QMessageBox::Yes;
}

bool AskYesNo(const QString &text)
{
    return AskYesNoCaptioned(QStringLiteral("询问"), text);
}

bool AskYesNoDefaultNo(const QString &text)
{
    const QString caption = QStringLiteral("询问");
    if (g_responder)
        return g_responder->questionDefaultNo(caption, text);
    return execBox(MakeQuestionBoxDefaultNo(caption, text)) == QMessageBox::Yes;
}

YesNoCancel AskYesNoCancel(const QString &text)
{
    const QString caption = QStringLiteral("询问");
    if (g_responder)
        return g_responder->choice(caption, text);
    switch (execBox(MakeYesNoCancelBox(caption, text))) {
    case QMessageBox::Yes:
        return YesNoCancel::Yes;
    case QMessageBox::No:
        return YesNoCancel::No;
    default:
        return YesNoCancel::Cancel;
    }
}
