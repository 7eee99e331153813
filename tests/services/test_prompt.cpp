// The question and message boxes as the operator meets them: 是 is the
// default (Enter), Esc is 否, and the caption is exactly the given text.
#include "services/prompt.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QPushButton>
#include <functional>
#include <QTest>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

TEST(QuestionBox, EnterAnswersYesEscAnswersNo)
{
    struct Case {
        Qt::Key key;
        bool yes;
    };
    for (const Case &c : {Case{Qt::Key_Return, true}, Case{Qt::Key_Enter, true}, Case{Qt::Key_Escape, false}}) {
        KeyboardQuestions answers(c.key);
        EXPECT_EQ(AskYesNo(QStringLiteral("您确定要删除你选择的这条记录吗?")), c.yes) << c.key;
        EXPECT_EQ(answers.questions.size(), 1);
    }
}

TEST(QuestionBox, CaptionsAreExactlyTheirTexts)
{
    std::unique_ptr<QMessageBox> question(MakeQuestionBox(QStringLiteral("询问"), QStringLiteral("确认要保存吗？")));
    EXPECT_EQ(question->windowTitle(), QStringLiteral("询问"));
    EXPECT_EQ(question->standardButton(question->defaultButton()), QMessageBox::Yes);
    std::unique_ptr<QMessageBox> notice(
        MakeMessageBox(QMessageBox::Information, ApplicationTitle(), QStringLiteral("保存成功！"), QMessageBox::Ok));
    EXPECT_EQ(notice->windowTitle(), QStringLiteral("布匹进销存管理系统"));
    // Never narrower than its caption, so the title bar shows it whole.
    notice->show();
    EXPECT_GE(notice->width(), notice->fontMetrics().horizontalAdvance(notice->windowTitle()) + 100);
    notice->hide();
}

TEST(QuestionBox, ThreeWayQuestionEnterAnswersYesEscCancels)
{
    struct Case {
        Qt::Key key;
        YesNoCancel answer;
    };
    for (const Case &c : {Case{Qt::Key_Return, YesNoCancel::Yes}, Case{Qt::Key_Escape, YesNoCancel::Cancel}}) {
        KeyboardQuestions answers(c.key);
        EXPECT_EQ(AskYesNoCancel(QStringLiteral("报表模板已修改，是否保存？")), c.answer) << c.key;
        EXPECT_EQ(answers.questions.size(), 1);
    }
    std::unique_ptr<QMessageBox> box(MakeYesNoCancelBox(QStringLiteral("询问"), QStringLiteral("是否保存？")));
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box->standardButton(box->defaultButton()), QMessageBox::Yes);
}

// A box with a long text opens in the middle of the screen at the size it
// is shown with (it wraps narrower than it first measures).
TEST(MessageBox, ALongTextOpensCentred)
{
    PromptResponder *scripted = SetPromptResponder(nullptr); // the real box
    QPoint centreSeen;
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        centreSeen = box->frameGeometry().center();
        static_cast<QDialog *>(box)->done(0);
    });
    ShowMessage(
        QStringLiteral("第一行的标题与客户信息导入格式不同（客户名称、联系电话、地址、业务员、助记码、期初欠款、备注、"
                       "商品名称、颜色、单位、单价、进价），确定要导入吗？这一段文字很长，会在显示时折成几行。"));
    SetPromptResponder(scripted);
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((centreSeen - middle).manhattanLength(), 4) << centreSeen.x() << "," << centreSeen.y();
}

// Once a box is answered, the window the operator worked in is active again
// with the focus where it was, so the keys go on there (a window manager
// need not give the activation back by itself).
TEST(MessageBox, TheWindowWorkedInIsActiveAgainOnceAnswered)
{
    QWidget window;
    auto *box = new QLineEdit(&window);
    ShowActive(&window);
    box->setFocus();
    PromptResponder *scripted = SetPromptResponder(nullptr); // the real boxes
    for (const auto &show : std::initializer_list<std::function<void()>>{
             [] { ShowMessage(QStringLiteral("库存不足不能出库！")); },
             [] { AskYesNo(QStringLiteral("您确定要删除你选择的这条记录吗?")); },
             [] { AskYesNoCancel(QStringLiteral("单据还没有保存，是否保存？")); }}) {
        QTimer::singleShot(0, [] {
            QWidget *shown = QApplication::activeModalWidget();
            ASSERT_NE(shown, nullptr);
            static_cast<QDialog *>(shown)->done(0);
        });
        show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 1000));
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
    SetPromptResponder(scripted);
}
