// The form kit's focus and Enter steps: a second Enter helper on a box
// replaces the first, and no step runs on a box that is being destroyed.
#include "services/formkit.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A form (a frame of boxes, as a group or a dialog is) inside a window, or
// the window itself.
struct FormWindow {
    explicit FormWindow(bool formIsWindow = false)
    {
        form = formIsWindow ? new QFrame : new QFrame(&window);
        if (!formIsWindow)
            (new QVBoxLayout(&window))->addWidget(form);
        auto *layout = new QVBoxLayout(form);
        box = NamedBox(form, "Edit1");
        first = NamedBox(form, "Edit2");
        second = NamedBox(form, "Edit3");
        button = NamedButton(form, "BitBtn1", QStringLiteral("确定"));
        for (QWidget *w : std::initializer_list<QWidget *>{box, first, second, button})
            layout->addWidget(w);
        ShowActive(formIsWindow ? static_cast<QWidget *>(form) : &window);
    }

    QWidget window;
    QFrame *form;
    QLineEdit *box, *first, *second;
    QPushButton *button;
};

} // namespace

TEST(FormKit, AFocusStepRunsForTheClerkButNotAsItsFormIsDestroyed)
{
    // The form goes while its box has the focus: the box loses it as the
    // window the form is goes away, or in the box's own destructor; either
    // way after the form (whose handler this would be) has run its
    // destructor.
    for (bool formIsWindow : {false, true}) {
        SCOPED_TRACE(formIsWindow ? "the form is the window" : "the form is in the window");
        FormWindow w(formIsWindow);
        int entries = 0, exits = 0;
        w.first->setFocus(Qt::TabFocusReason); // (the window came up with the focus in the box)
        OnFocusIn(w.box, [&] { ++entries; });
        OnFocusOut(w.box, [&] { ++exits; });
        w.box->setFocus(Qt::TabFocusReason);
        w.first->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(entries, 1);
        EXPECT_EQ(exits, 1);

        w.box->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), w.box);
        delete w.form;
        EXPECT_EQ(entries, 2);
        EXPECT_EQ(exits, 1);
    }
}

TEST(FormKit, ASecondEnterStepOnABoxReplacesTheFirst)
{
    struct Case {
        const char *name;
        std::function<void(FormWindow &, int &steps)> second;
        const char *focusAfterEnter; // the box the focus is in after Enter
        int steps; // runs of the second call's own step
        int clicks; // presses of the button
    };
    const Case cases[] =
        {
            {"moves to", [](FormWindow &w, int &) { EnterMovesTo(w.box, w.second); }, "Edit3", 0, 0},
            {"runs", [](FormWindow &w, int &steps) { EnterRuns(w.box, [&steps] { ++steps; }); }, "Edit1", 1, 0},
            {"presses", [](FormWindow &w, int &) { EnterPresses(w.box, w.button); }, "BitBtn1", 0, 1},
            {"chain",
             [](FormWindow &w, int &) {
        EnterChain({w.box, w.second});
             },
             "Edit3", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FormWindow w;
        int clicks = 0, steps = 0, firstRuns = 0;
        QObject::connect(w.button, &QPushButton::clicked, [&clicks] { ++clicks; });
        // The first step holds on to what it captured for as long as it lives.
        auto held = std::make_shared<int>(0);
        EnterRuns(w.box, [held, &firstRuns] { ++firstRuns; });
        c.second(w, steps);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(held.use_count(), 1) << "the first step is still on the box";

        w.box->setFocus(Qt::TabFocusReason);
        Keys::Press(Qt::Key_Return);
        EXPECT_EQ(firstRuns, 0);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(clicks, c.clicks);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focusAfterEnter));
    }
}
