// Every window is named by its class, so a test or a reader finds a dialog
// by the one name it has.
#include "accounts/phrasepickerdialog.h"
#include "accounts/settlementdialog.h"
#include "app/logindialog.h"
#include "app/mainwindow.h"
#include "app/supportdialog.h"
#include "services/manufacturerpicker.h"
#include "documents/partypicker.h"
#include "documents/goodspicker.h"
#include "documents/lineeditdialog.h"
#include "documents/rollweightsdialog.h"
#include "master/importdialog.h"
#include "master/partysearchdialog.h"
#include "master/partyeditdialog.h"
#include "master/passworddialog.h"
#include "master/cleardatadialog.h"
#include "master/goodssearchdialog.h"
#include "master/rightsdialog.h"
#include "master/pricedialog.h"
#include "master/backupdialog.h"
#include "services/datepicker.h"
#include "stock/stocktakingdialog.h"
#include "stock/stockitempicker.h"
#include "stock/openingstockdialog.h"
#include "stock/limitspromptdialog.h"
#include "stock/stocklimitsdialog.h"
#include "stock/newstocktakingdialog.h"
#include "support/fixtures.h"

#include "data/query.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The test builds every window in turn and expects its object name to equal the class name from
// its meta-object, so a dialog can be found by that single name.
TEST(WindowNames, EveryWindowIsNamedByItsClass)
{
    // Declared before the factories that capture it by reference, so its session is still there
    // whenever one of them is called.
    ProgramFolder folder;
    ScriptedPrompt prompt;
    // The windows that take a query get these by address; both outlive every window, since each
    // window is deleted within its own loop pass.
    Query manufacturers, phrases;
    // Each entry only constructs on call, which keeps construction inside the loop and one window
    // alive at a time.
    const std::function<QWidget *()> windows[] = {
        [] {
        return new TFormmain;
        },
        [&folder] {
        // This window and a few others below are built with the session of the test's folder.
        return new TFormdl(folder.session());
    },
                                     [] {
        return new TFormzxbz;
    },
        [] { return new TFormmmxg; }, [] { return new TFormxgqx; }, [] { return new TFormkhxg; },
        [] { return new TFormkhcxts; }, [] { return new TFormspxxcx; }, [] { return new TFormdyzl; },
        [] { return new TFormxgsp; }, [&folder] { return new TFormxtbf(folder.session()); },
        [] { return new TFormqcsj; }, [&folder] { return new TFormxzhk(nullptr, folder.session(), true); },
        [&phrases] { return new TFormdczyxx(nullptr, &phrases); }, [] { return new TFormxgyh(nullptr); },
        [] { return new TFormxzmxzl(nullptr); },
        [&manufacturers] { return new TFormdccj(nullptr, &manufacturers, {}); },
        [] { return new TFormdckhxx(nullptr); }, [] { return new TFormdcspxx(nullptr); },
        [&manufacturers] { return new TFormdckcxx(nullptr, &manufacturers); }, [] { return new TFormkjxx(nullptr); },
        [] { return new TFormkjts; }, [] { return new TFormgxkc; }, [] { return new TFormxzpd; },
        [&folder] { return new TFormckpd(folder.session()); }, [] { return new TBrDateForm; },
        };
    for (const auto &make : windows) {
        // Owning the window here deletes it when the pass ends, so no window lingers into the next
        // check.
        std::unique_ptr<QWidget> window(make());
        // The two names are turned into std::string so that a failure reports both of them side by
        // side.
        EXPECT_EQ(window->objectName().toStdString(), window->metaObject()->className());
    }
}
