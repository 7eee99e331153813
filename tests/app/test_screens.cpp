// The main window as the administrator sees it after login: every visible
// page renders at the window's defined size. With FABRICDESK_GRAB_DIR set the
// pages are also written there as PNG files to be looked at.
#include "app/mainwindow.h"
#include "support/mainwindow_fixture.h"

#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <gtest/gtest.h>

TEST(Screens, EveryVisiblePageRendersAtTheDefinedSize)
{
    ProgramFolder folder;
    ScriptedPrompt prompt;
    LoggedInWindow window(folder);
    ASSERT_TRUE(window.started());
    window->resize(1223, 692);
    window->show();
    const QString grabDir = qEnvironmentVariable("FABRICDESK_GRAB_DIR");
    for (int i = 0; i < window->pg1->count(); ++i) {
        if (!window->pg1->isTabVisible(i))
            continue;
        window->selectPage(window->pg1->widget(i));
        const QPixmap shot = window->grab();
        EXPECT_EQ(shot.size(), QSize(1223, 692)) << i;
        if (!grabDir.isEmpty())
            shot.save(QDir(grabDir).filePath(QStringLiteral("page%1.png").arg(i)));
    }
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.last().toStdString();
}
