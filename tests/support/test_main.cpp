// The test program of every area: a QApplication on the offscreen platform,
// the Chinese fonts, and GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("布匹进销存管理系统"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
