#include "services/dialogs.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QUrl>

namespace {
std::function<int(QDialog *)> g_runModal;
std::function<QString(const QString &, const QString &)> g_save;
std::function<QString(const QString &, const QString &)> g_open;
std::function<QString(const QString &, const QString &)> g_folder;
std::function<bool(const QString &, bool)> g_openPath;
} // namespace

void setRunModalHook(std::function<int(QDialog *)> hook) { g_runModal = std::move(hook); }
void setChooseSaveFileHook(std::function<QString(const QString &, const QString &)> hook) { g_save = std::move(hook); }
void setChooseOpenFileHook(std::function<QString(const QString &, const QString &)> hook) { g_open = std::move(hook); }
void setChooseFolderHook(std::function<QString(const QString &, const QString &)> hook) { g_folder = std::move(hook); }
void setOpenHook(std::function<bool(const QString &, bool)> hook) { g_openPath = std::move(hook); }

int runModal(QDialog *dialog)
{
    if (g_runModal)
        return g_runModal(dialog);
    return dialog->exec();
}

QString chooseSaveFile(QWidget *parent, const QString &caption, const QString &fileName, const QString &filter)
{
    if (g_save)
        return g_save(caption, fileName);
    return QFileDialog::getSaveFileName(parent, caption, fileName, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString chooseOpenFile(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    if (g_open)
        return g_open(caption, folder);
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString chooseFolder(QWidget *parent, const QString &caption, const QString &folder)
{
    if (g_folder)
        return g_folder(caption, folder);
    return QFileDialog::getExistingDirectory(parent, caption, folder);
}

bool openFolder(const QString &folder)
{
    if (g_openPath)
        return g_openPath(folder, true);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

bool openFile(const QString &file)
{
    if (g_openPath)
        return g_openPath(file, false);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}
