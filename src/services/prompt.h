#pragma once
// The message boxes of the program. Tests install a scripted responder that
// records every message and answers questions from a queue.
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>

// An OK box captioned with the application title, showing the text exactly.
void ShowMessage(const QString &text);
// A Yes/No question captioned "询问" with the question icon; true for Yes.
// 是 is the default button (Enter answers Yes); Esc answers No.
bool AskYesNo(const QString &text);
// The same question with 否 as its default button (Enter answers No): for a
// step the operator should not take by a habitual Enter.
bool AskYesNoDefaultNo(const QString &text);
// An error box (the application's error box for failed statements and
// conversions).
void ShowError(const QString &text);
// An OK box with its own caption (the backup dialog's "提示" notices).
void ShowMessageCaptioned(const QString &caption, const QString &text);
// A Yes/No question with its own caption.
bool AskYesNoCaptioned(const QString &caption, const QString &text);

// The answer to a Yes/No/Cancel question.
enum class YesNoCancel { Yes, No, Cancel };
// A Yes/No/Cancel question captioned "询问" with the question icon. 是 is
// the default button (Enter answers Yes); Esc answers Cancel.
YesNoCancel AskYesNoCancel(const QString &text);

// What tests put in place of the boxes.
struct PromptResponder {
    virtual ~PromptResponder() = default;
    // kind: "message", "error" or "question"; caption as the box would show it.
    virtual void message(const QString &kind, const QString &caption, const QString &text) = 0;
    virtual bool question(const QString &caption, const QString &text) = 0;
    // A Yes/No/Cancel question; a responder that answers only Yes or No
    // answers it as a Yes/No question.
    virtual YesNoCancel choice(const QString &caption, const QString &text)
    {
        return question(caption, text) ? YesNoCancel::Yes : YesNoCancel::No;
    }
    // A Yes/No question whose default is No; a responder that answers only
    // Yes/No questions answers it as one.
    virtual bool questionDefaultNo(const QString &caption, const QString &text) { return question(caption, text); }
};
// Installs a responder (nullptr restores the real boxes); returns the one
// it replaces.
PromptResponder *SetPromptResponder(PromptResponder *responder);

// The application title shown as the caption of message boxes (the
// product name).
QString ApplicationTitle();

// The boxes as the functions above show them, not yet shown (the caller
// owns them): captioned exactly `caption`, centred by the caller, never
// narrower than their caption; a Yes/No box defaults to 是 with Esc as 否
// (as 取消 when the box has 取消).
QMessageBox *MakeMessageBox(QMessageBox::Icon icon, const QString &caption, const QString &text,
                            QMessageBox::StandardButtons buttons, QWidget *parent = nullptr);
QMessageBox *MakeQuestionBox(const QString &caption, const QString &text, QWidget *parent = nullptr);
// A Yes/No box whose default button is 否.
QMessageBox *MakeQuestionBoxDefaultNo(const QString &caption, const QString &text, QWidget *parent = nullptr);
QMessageBox *MakeYesNoCancelBox(const QString &caption, const QString &text, QWidget *parent = nullptr);
