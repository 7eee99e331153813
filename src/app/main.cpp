// The program entry: settings, then the objects of the run (the data module,
// the main window and the two dialogs that live for the whole run), the
// login, then the event loop.
#include "data/programlock.h"
#include "app/mainwindow.h"
#include "app/programrun.h"
#include "data/errors.h"
#include "data/pagesize.h"
#include "data/paths.h"
#include "data/tglobal.h"
#include "services/busywindow.h"
#include "services/programfont.h"
#include "services/prompt.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // No application display name: the platform would append it to every
    // window's caption, and captions are exactly the windows' own texts.

    // Standard buttons read 是/否/确定/取消.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    QApplication::setFont(ProgramFont());

    // One program per database: the work table and the print staging tables
    // are shared, so a second start on the same folder is refused before it
    // touches anything.
    ProgramLock lock(DatabasePath());
    switch (lock.acquire()) {
    case ProgramLock::Acquired:
        break;
    case ProgramLock::HeldByAnother:
        ShowMessage(SecondStartMessage());
        return 1;
    case ProgramLock::Failed:
        ShowMessage(lock.errorMessage());
        return 1;
    }

    // A database of the old page size is converted at its first opening;
    // on the books of years that takes a while, shown in a small window.
    std::unique_ptr<BusyWindow> converting;
    SetPageSizeConversionProgress([&converting](double share) {
        if (!converting && share < 1) {
            converting = std::make_unique<BusyWindow>(QStringLiteral("正在把数据库文件转换为新的格式，请稍候…"));
            converting->showNow();
        }
        if (converting)
            converting->setProgress(share);
        if (share >= 1)
            converting.reset();
    });

    Global = new TGlobal();
    SetBackgroundErrorHandler([](const QString &message) { ShowError(message); });
    int exitCode = 0;
    {
        // The data module, the main window and the two dialogs of the run;
        // the connection goes last.
        ProgramRun run;
        TFormmain &mainWindow = run.window();
        if (mainWindow.FormShow(&run.login(), &exitCode)) {
            mainWindow.show();
            exitCode = QApplication::exec();
        }
        mainWindow.FormClose();
    }
    // Freeing the settings writes them once more.
    delete Global;
    Global = nullptr;
    return exitCode;
}
