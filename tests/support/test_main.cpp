// The test program of every area: a QApplication on the offscreen platform,
// the Chinese fonts, and GoogleTest.
#include "master/sheetreader.h"
#include "services/prompt.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("布匹进销存管理系统"));
    ::testing::InitGoogleTest(&argc, argv);
    SetWorkbookReaderPath(QStringLiteral(FABRICDESK_XLSREADER));
    // A box that no test expected fails that test instead of blocking the run.
    struct Unexpected : PromptResponder {
        void message(const QString &, const QString &, const QString &text) override
        {
            ADD_FAILURE() << "unexpected message: " << text.toStdString();
        }
        bool question(const QString &, const QString &text) override
        {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return false;
        }
    } unexpected;
    SetPromptResponder(&unexpected);
    return RUN_ALL_TESTS();
}
