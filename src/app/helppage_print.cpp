// The printing pieces of the help page: the second design button and the
// paper and arrears options.
#include "app/helppage.h"

#include "data/paths.h"
#include "data/tglobal.h"
#include "documents/documentprint.h"
#include "printing/reportdesigner.h"
#include "printing/reportengine.h"
#include "services/action.h"
#include "services/prompt.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A function-local static: built on the first design click and reused by every later one for the
// rest of the run.
ReportEngine &designEngine()
{
    static ReportEngine engine;
    return engine;
}

} // namespace

void HelpPage::connectPrintOptions()
{
    connect(SpeedButton35, &QPushButton::clicked, this, [this] { SpeedButton35Click(); });
    // Selecting a radio from code runs its handler as a click does.
    connect(rba2, &QRadioButton::toggled, this, [this](bool on) {
        // Switching radios emits toggled on both of them. Only the one turned on runs its handler,
        // so each switch writes the settings once.
        if (on)
            rba2Click();
    });
    connect(rba3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rba3Click();
    });
    connect(rba4, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rba4Click();
    });
    // The handler runs for both directions and reads isChecked itself.
    connect(ccbb1, &QCheckBox::toggled, this, [this] { ccbb1Click(); });
}

void HelpPage::SpeedButton35Click()
{
    RunAction([this] {
        // Always the outbound half sheet, whatever the paper setting.
        const QString path = ProgramDir() + QStringLiteral("report/sdg.rmf");
        // A missing template stops here, before the shared engine is touched.
        if (!QFileInfo::exists(path)) {
            ShowMessage(QString::fromUtf8(kTemplateNotFound));
            return;
        }
        ReportEngine &engine = designEngine();
        LoadTemplateOrStop(engine, path);
        UseDocumentLayout(engine);
        OpenReportDesigner(engine, window(), path);
    });
}

void HelpPage::rba2Click()
{
    // Each radio sets stra2 and strdyhs as a pair. Unlike ccbb1Click, these handlers do not save
    // the settings.
    Global->stra2 = QStringLiteral("2");
    Global->strdyhs = QStringLiteral("10");
}

void HelpPage::rba3Click()
{
    Global->stra2 = QStringLiteral("3");
    Global->strdyhs = QStringLiteral("4");
}

void HelpPage::rba4Click()
{
    Global->stra2 = QStringLiteral("4");
    Global->strdyhs = QStringLiteral("250");
}

void HelpPage::ccbb1Click()
{
    RunAction([this] {
        Global->strdykh = ccbb1->isChecked() ? QStringLiteral("是") : QStringLiteral("否");
        Global->SaveSettings();
    });
}
