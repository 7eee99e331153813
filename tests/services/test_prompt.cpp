// The question and message boxes as the operator meets them: 是 is the
// default (Enter), Esc is 否, and the caption is exactly the given text.
#include "services/prompt.h"
#include "support/keyboard.h"

#include <QMessageBox>
#include <QPushButton>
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
        EXPECT_EQ(askYesNo(QStringLiteral("您确定要删除你选择的这条记录吗?")), c.yes) << c.key;
        EXPECT_EQ(answers.questions.size(), 1);
    }
}

TEST(QuestionBox, CaptionsAreExactlyTheirTexts)
{
    std::unique_ptr<QMessageBox> question(makeQuestionBox(QStringLiteral("询问"), QStringLiteral("确认要保存吗？")));
    EXPECT_EQ(question->windowTitle(), QStringLiteral("询问"));
    EXPECT_EQ(question->standardButton(question->defaultButton()), QMessageBox::Yes);
    std::unique_ptr<QMessageBox> notice(makeMessageBox(QMessageBox::Information, applicationTitle(),
                                                       QStringLiteral("保存成功！"), QMessageBox::Ok));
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
        EXPECT_EQ(askYesNoCancel(QStringLiteral("报表模板已修改，是否保存？")), c.answer) << c.key;
        EXPECT_EQ(answers.questions.size(), 1);
    }
    std::unique_ptr<QMessageBox> box(makeYesNoCancelBox(QStringLiteral("询问"), QStringLiteral("是否保存？")));
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box->standardButton(box->defaultButton()), QMessageBox::Yes);
}
