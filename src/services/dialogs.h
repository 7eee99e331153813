#pragma once
// Modal dialogs, file and folder choosers and opening files and folders all
// go through these functions, so tests can replace each with a callback.
#include <QString>
#include <functional>

class QDialog;
class QWidget;

// Shows the dialog modally, centred on the screen, and returns its result
// (QDialog::Accepted, or a value set with done()). Enter on a focused
// button of the dialog presses it.
int RunModal(QDialog *dialog);
// Moves a window (not yet shown, or shown) to the centre of its screen.
void CentreOnScreen(QWidget *window);
// Enter or Return on any push button under `root` presses it (buttons that
// are a dialog's default or auto-default buttons do so already).
void PressButtonsOnEnter(QWidget *root);

// A save-file chooser; empty when cancelled.
QString ChooseSaveFile(QWidget *parent, const QString &caption, const QString &fileName, const QString &filter);
QString ChooseOpenFile(QWidget *parent, const QString &caption, const QString &folder, const QString &filter);
QString ChooseFolder(QWidget *parent, const QString &caption, const QString &folder);
// Opens a folder or file with the desktop (never through a shell command
// line); false when nothing could open it.
bool OpenFolder(const QString &folder);
bool OpenFile(const QString &file);
// Opens the folder; when nothing could open it, says so in a message that
// names the folder and asks for it to be opened in a file manager, with
// `hint` (what to look for in it) added to that request.
void OpenFolderOrSay(const QString &folder, const QString &hint = QString());

// Test hooks (an empty function restores the real behaviour).
void SetRunModalHook(std::function<int(QDialog *)> hook);
void SetChooseSaveFileHook(std::function<QString(const QString &caption, const QString &fileName)> hook);
void SetChooseOpenFileHook(std::function<QString(const QString &caption, const QString &folder)> hook);
void SetChooseFolderHook(std::function<QString(const QString &caption, const QString &folder)> hook);
void SetOpenHook(std::function<bool(const QString &path, bool isFolder)> hook);
