#include "services/prompt.h"

#include <QApplication>
#include <QMessageBox>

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
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("布匹进销存管理系统") : name;
}

void showMessageCaptioned(const QString &caption, const QString &text)
{
    if (g_responder) {
        g_responder->message(QStringLiteral("message"), caption, text);
        return;
    }
    QMessageBox::information(dialogParent(), caption, text, QMessageBox::Ok);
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
    QMessageBox::critical(dialogParent(), applicationTitle(), text, QMessageBox::Ok);
}

bool askYesNoCaptioned(const QString &caption, const QString &text)
{
    if (g_responder)
        return g_responder->question(caption, text);
    return QMessageBox::question(dialogParent(), caption, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No)
        == QMessageBox::Yes;
}

bool askYesNo(const QString &text)
{
    return askYesNoCaptioned(QStringLiteral("询问"), text);
}
