#pragma once
// Driving screens with the keyboard alone, as a clerk does: every key goes
// to the widget that has the focus at that moment, and the event loop runs
// between keys as it does between two key strokes.
//
//   Keys::Type("25.5");  Keys::Press(Qt::Key_Return);
//   int result = ShowAndDrive(dialog, [] { Keys::Press(Qt::Key_Escape); });
//   KeyboardQuestions answers(Qt::Key_Return);   // questions answered on the real box
#include "services/prompt.h"

#include <QString>
#include <functional>

class QDialog;
class QMessageBox;
class QWidget;

namespace Keys {
// The widget with the keyboard focus now (nullptr when none).
QWidget *Focus();
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Latin text, one key at a time.
void Type(const QString &text);
// A mouse click on a widget (at `pos`, or its centre), then the event loop.
void Click(QWidget *widget, QPoint pos = QPoint());
void DoubleClick(QWidget *widget, QPoint pos = QPoint());
} // namespace Keys

// Shows a window as the operator sees it: shown and active (a failure when
// it does not become active).
void ShowActive(QWidget *window);
// Makes the page holding `widget` the current page of every page control
// above it.
void RevealPage(QWidget *widget);

// Shows the dialog as the operator sees it (shown and active, with the focus
// where the dialog puts it), runs `keys`, and returns the dialog's result.
// A dialog that `keys` left open fails the test and is closed with 7.
int ShowAndDrive(QDialog *dialog, const std::function<void()> &keys);

// While it lives, questions open the real question box (as askYesNo builds
// it), which is answered with the given key on whatever has its focus;
// messages are recorded. Replaces and then restores the current responder.
class KeyboardQuestions : public PromptResponder {
public:
    explicit KeyboardQuestions(Qt::Key answerKey = Qt::Key_Return);
    ~KeyboardQuestions() override;
    void message(const QString &kind, const QString &caption, const QString &text) override;
    bool question(const QString &caption, const QString &text) override;
    YesNoCancel choice(const QString &caption, const QString &text) override;
    bool questionDefaultNo(const QString &caption, const QString &text) override;

    Qt::Key answerKey;
    QStringList questions;
    QStringList messages;

private:
    // Shows the box, presses the key and returns the button it chose.
    QMessageBox::StandardButton answerBox(QMessageBox *box);
    PromptResponder *m_previous = nullptr;
};
