/*
 * Answers the designer's three-way question from the first source there is: an installed hook,
 * then a test's prompt responder asked as a Yes/No question, then a Qt question box.
 */
#include "printing/designerprompt.h"

#include "services/prompt.h"

#include <QApplication>
#include <QMessageBox>

namespace {
std::function<YesNoCancel(const QString &)> g_hook;
} // namespace

void setYesNoCancelHook(std::function<YesNoCancel(const QString &)> hook)
{
    g_hook = std::move(hook);
}

YesNoCancel askYesNoCancel(const QString &text)
{
    if (g_hook)
        return g_hook(text);
    // A responder in place of the boxes answers Yes or No.
    PromptResponder *responder = setPromptResponder(nullptr);
    setPromptResponder(responder);
    if (responder)
        return askYesNo(text) ? YesNoCancel::Yes : YesNoCancel::No;
    QWidget *parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    // Cancel is the default button, and any result other than Yes or No, such as closing the box,
    // counts as Cancel.
    switch (QMessageBox::question(parent, QStringLiteral("询问"), text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return YesNoCancel::Yes;
    case QMessageBox::No:
        return YesNoCancel::No;
    default:
        return YesNoCancel::Cancel;
    }
}
