// Every window is named by its class, so a test or a reader finds a dialog
// by the one name it has.
#include "accounts/tformdczyxx.h"
#include "accounts/tformxzhk.h"
#include "app/tformdl.h"
#include "app/tformmain.h"
#include "app/tformzxbz.h"
#include "services/tformdccj.h"
#include "documents/tformdckhxx.h"
#include "documents/tformdcspxx.h"
#include "documents/tformxgyh.h"
#include "documents/tformxzmxzl.h"
#include "master/tformdyzl.h"
#include "master/tformkhcxts.h"
#include "master/tformkhxg.h"
#include "master/tformmmxg.h"
#include "master/tformqcsj.h"
#include "master/tformspxxcx.h"
#include "master/tformxgqx.h"
#include "master/tformxgsp.h"
#include "master/tformxtbf.h"
#include "services/datepicker.h"
#include "stock/tformckpd.h"
#include "stock/tformdckcxx.h"
#include "stock/tformgxkc.h"
#include "stock/tformkjts.h"
#include "stock/tformkjxx.h"
#include "stock/tformxzpd.h"
#include "support/fixtures.h"

#include "data/query.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Each factory builds one window, and the check compares the name the window gives itself with the
// class name its meta-object reports, so a rename of either side shows up here.
TEST(WindowNames, EveryWindowIsNamedByItsClass)
{
    // Some windows take the folder's session; the folder is declared first, so it outlives every
    // window built and deleted in the loop.
    ProgramFolder folder;
    ScriptedPrompt prompt;
    // Handed by address to the windows that take a query; they live for the whole test, so those
    // pointers stay valid while each window exists.
    Query manufacturers, phrases;
    // The windows are factories rather than objects: nothing is built until the loop calls one, so
    // at most one window exists at a time.
    const std::function<QWidget *()> windows[] = {
        [] { return new TFormmain; },
        [&folder] { return new TFormdl(folder.session()); },
        [] { return new TFormzxbz; },
        [] { return new TFormmmxg; },
        [] { return new TFormxgqx; },
        [] { return new TFormkhxg; },
        [] { return new TFormkhcxts; },
        [] { return new TFormspxxcx; },
        [] { return new TFormdyzl; },
        [] { return new TFormxgsp; },
        [] { return new TFormxtbf; },
        [] { return new TFormqcsj; },
        [&folder] { return new TFormxzhk(nullptr, folder.session(), true); },
        [&phrases] { return new TFormdczyxx(nullptr, &phrases); },
        [] { return new TFormxgyh(nullptr); },
        [] { return new TFormxzmxzl(nullptr); },
        [&manufacturers] { return new TFormdccj(nullptr, &manufacturers, {}); },
        [] { return new TFormdckhxx(nullptr); },
        [] { return new TFormdcspxx(nullptr); },
        [&manufacturers] { return new TFormdckcxx(nullptr, &manufacturers); },
        [&manufacturers] { return new TFormkjxx(nullptr, &manufacturers); },
        [] { return new TFormkjts; },
        [] { return new TFormgxkc; },
        [] { return new TFormxzpd; },
        [&folder] { return new TFormckpd(folder.session()); },
        [] { return new TBrDateForm; },
    };
    for (const auto &make : windows) {
        // The unique_ptr deletes this window at the end of the pass, before the next factory runs.
        std::unique_ptr<QWidget> window(make());
        // Compared as std::string so a mismatch prints both names, for example an empty object
        // name against the class name.
        EXPECT_EQ(window->objectName().toStdString(), window->metaObject()->className());
    }
}
