/*
 * Sends each key to whatever has the focus at that moment, and each click to the topmost widget
 * under the point, then runs the event loop so the program reacts between strokes. ShowActive,
 * ShowAndDrive and answerBox wait until their window is active before input. ShowAndDrive and
 * answerBox then give activity back to the window that had it. KeyboardQuestions replaces the
 * prompt responder for its lifetime. Each question builds the real box, which is answered by
 * pressing answerKey.
 */
#include "support/keyboard.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace Keys {

QWidget *Focus()
{
    return QApplication::focusWidget();
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // The focus is looked up at each press, because an earlier key may have moved it.
    QWidget *target = Focus();
    if (!target) {
        ADD_FAILURE() << "no widget has the focus for key " << key;
        return;
    }
    QTest::keyClick(target, key, modifiers);
    QCoreApplication::processEvents();
}

void Type(const QString &text)
{
    for (QChar c : text) {
        // Looked up again for each character, so a character that moves the focus sends the rest
        // of the text to the new widget.
        QWidget *target = Focus();
        if (!target) {
            ADD_FAILURE() << "no widget has the focus for " << text.toStdString();
            return;
        }
        QTest::keyClick(target, c.toLatin1());
        QCoreApplication::processEvents();
    }
}

namespace {
// The mouse lands on the topmost child under the point (a cell's editor
// covers its cell).
QWidget *under(QWidget *widget, QPoint &pos)
{
    // An explicit (0,0) is also a null point, so it clicks at the centre too.
    if (pos.isNull())
        pos = widget->rect().center();
    if (QWidget *child = widget->childAt(pos)) {
        // The point is mapped into the child's coordinates, because QTest takes positions relative
        // to the widget it clicks.
        pos = child->mapFrom(widget, pos);
        return child;
    }
    return widget;
}
} // namespace

void Click(QWidget *widget, QPoint pos)
{
    QWidget *target = under(widget, pos);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, pos);
    QCoreApplication::processEvents();
}

void DoubleClick(QWidget *widget, QPoint pos)
{
    // A press and release, then the second press as a double click.
    QPoint at = pos;
    QWidget *target = under(widget, at);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    // under rewrote at, so the lookup starts again from pos. The first click may have opened an
    // editor, which the second lookup then finds.
    at = pos;
    target = under(widget, at);
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
}

} // namespace Keys

void ShowActive(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        ADD_FAILURE() << "window did not become active: " << window->objectName().toStdString();
    QCoreApplication::processEvents();
}

void RevealPage(QWidget *widget)
{
    // A tab page's parent is the tab widget's inner stack, so the tab widget is the grandparent.
    // indexOf confirms that p is one of its pages, and every tab widget up the chain is switched.
    for (QWidget *p = widget; p && p->parentWidget(); p = p->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(p->parentWidget()->parentWidget()))
            if (tabs->indexOf(p) >= 0)
                tabs->setCurrentWidget(p);
    QCoreApplication::processEvents();
}

int ShowAndDrive(QDialog *dialog, const std::function<void()> &keys)
{
    QWidget *before = QApplication::activeWindow();
    dialog->show();
    QApplication::setActiveWindow(dialog);
    if (!QTest::qWaitForWindowActive(dialog))
        ADD_FAILURE() << "dialog did not become active: " << dialog->windowTitle().toStdString();
    QCoreApplication::processEvents();
    keys();
    // A dialog still open after keys fails the test and is closed with 7, so the result is then 7.
    if (dialog->isVisible()) {
        ADD_FAILURE() << "dialog left open: " << dialog->windowTitle().toStdString();
        dialog->done(7);
    }
    if (before)
        QApplication::setActiveWindow(before);
    return dialog->result();
}

KeyboardQuestions::KeyboardQuestions(Qt::Key key) : answerKey(key)
{
    m_previous = SetPromptResponder(this);
}

KeyboardQuestions::~KeyboardQuestions()
{
    SetPromptResponder(m_previous);
}

void KeyboardQuestions::message(const QString &kind, const QString &caption, const QString &text)
{
    Q_UNUSED(kind);
    Q_UNUSED(caption);
    messages << text;
}

bool KeyboardQuestions::question(const QString &caption, const QString &text)
{
    questions << text;
    // Anything but Yes, including a box left open, answers No.
    return answerBox(MakeQuestionBox(caption, text)) == QMessageBox::Yes;
}

bool KeyboardQuestions::questionDefaultNo(const QString &caption, const QString &text)
{
    questions << text;
    return answerBox(MakeQuestionBoxDefaultNo(caption, text)) == QMessageBox::Yes;
}

YesNoCancel KeyboardQuestions::choice(const QString &caption, const QString &text)
{
    questions << text;
    switch (answerBox(MakeYesNoCancelBox(caption, text))) {
    case QMessageBox::Yes:
        return YesNoCancel::Yes;
    case QMessageBox::No:
        return YesNoCancel::No;
    default:
        return YesNoCancel::Cancel;
    }
}

QMessageBox::StandardButton KeyboardQuestions::answerBox(QMessageBox *shown)
{
    QWidget *before = QApplication::activeWindow();
    std::unique_ptr<QMessageBox> box(shown);
    box->show();
    QApplication::setActiveWindow(box.get());
    if (!QTest::qWaitForWindowActive(box.get()))
        ADD_FAILURE() << "question box did not become active";
    Keys::Press(answerKey);
    // The button is read before the box is deleted. A box still open counts as NoButton, which
    // choice turns into Cancel.
    const QMessageBox::StandardButton chosen =
        box->isVisible() ? QMessageBox::NoButton : box->standardButton(box->clickedButton());
    if (box->isVisible())
        ADD_FAILURE() << "question box still open after the key";
    // The box is deleted before activity returns to the earlier window.
    box.reset();
    if (before)
        QApplication::setActiveWindow(before);
    return chosen;
}
