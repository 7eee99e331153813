// The objects of the run as the program makes and frees them: the data
// module's connection outlives the main window and every list its pages
// show, whatever closing did to it.
#include "app/logindialog.h"
#include "app/mainwindow.h"
#include "app/programrun.h"
#include "data/datamod.h"
#include "services/dbgrid.h"
#include "services/dialogs.h"
#include "support/mainwindow_fixture.h"

#include <gtest/gtest.h>
#include <memory>

TEST(ProgramRun, TheConnectionOutlivesEveryListOfTheWindowAtClose)
{
    ProgramFolder folder;
    // The run makes its own data module, as the program does.
    delete DemoDM;
    DemoDM = nullptr;
    auto run = std::make_unique<ProgramRun>();
    const TDemoDM *dataModule = DemoDM;
    ASSERT_NE(dataModule, nullptr);
    ScriptLogin();
    ASSERT_TRUE(run->window().FormShow(&run->login()));
    SetRunModalHook({});
    run->window().FormClose();

    int lists = 0;
    int endedWithoutConnection = 0;
    for (DBGrid *grid : run->window().findChildren<DBGrid *>()) {
        Query *list = grid->query();
        if (!list)
            continue;
        ++lists;
        QObject::connect(list, &QObject::destroyed, [&endedWithoutConnection, dataModule] {
            if (DemoDM != dataModule)
                ++endedWithoutConnection;
        });
    }
    ASSERT_GT(lists, 10);
    run.reset();
    EXPECT_EQ(endedWithoutConnection, 0);
    EXPECT_EQ(DemoDM, nullptr);
}
