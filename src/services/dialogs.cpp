/*
 * Routes every modal dialog, file or folder chooser and desktop open through one function each,
 * and each function first checks a stored callback. When a callback has been set through the
 * matching Set…Hook function, it answers instead of the Qt call, and an empty function falls back
 * to Qt again. RunModal prepares the dialog before either path: it gives the dialog's non-default
 * push buttons the shared Enter filter and centres the dialog, so a test hook receives a dialog
 * already set up as the real one would be.
 */
#include "services/dialogs.h"

#include "services/prompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace {
// These stay empty until a Set…Hook call. An empty std::function tests false, so the real Qt call
// runs.
std::function<int(QDialog *)> g_runModal;
std::function<QString(const QString &, const QString &)> g_save;
std::function<QString(const QString &, const QString &)> g_open;
std::function<QString(const QString &, const QString &)> g_folder;
std::function<bool(const QString &, bool)> g_openPath;
} // namespace

void SetRunModalHook(std::function<int(QDialog *)> hook)
{
    g_runModal = std::move(hook);
}
void SetChooseSaveFileHook(std::function<QString(const QString &, const QString &)> hook)
{
    g_save = std::move(hook);
}
void SetChooseOpenFileHook(std::function<QString(const QString &, const QString &)> hook)
{
    g_open = std::move(hook);
}
void SetChooseFolderHook(std::function<QString(const QString &, const QString &)> hook)
{
    g_folder = std::move(hook);
}
void SetOpenHook(std::function<bool(const QString &, bool)> hook)
{
    g_openPath = std::move(hook);
}

namespace {

// Enter or Return on a focused button presses it, as Space does.
class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    // Only a plain Enter or Return is caught; with Shift, Ctrl or another modifier the key goes
    // on. The key is swallowed even for a disabled button, which is simply not clicked.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            auto *button = qobject_cast<QAbstractButton *>(watched);
            if (button && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                && key->modifiers() == Qt::NoModifier) {
                if (button->isEnabled())
                    button->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

EnterPressesButton *enterFilter()
{
    // One filter is made on first use, owned by qApp and shared by every button.
    // PressButtonsOnEnter can remove it by the same pointer it installed.
    static auto *filter = new EnterPressesButton(qApp);
    return filter;
}

} // namespace

void CentreOnScreen(QWidget *window)
{
    QScreen *screen = nullptr;
    if (QWidget *parent = window->parentWidget())
        screen = parent->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QSize size = window->frameGeometry().size();
    // A hidden window's frame geometry is not yet real. Its size is taken from its set size, or
    // else its size hint, grown to its minimum size hint and minimum size. For example, a 300×200
    // hint with a 400×100 minimum gives 400×200.
    if (!window->isVisible())
        size = (window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint())
                   .expandedTo(window->minimumSizeHint())
                   .expandedTo(window->minimumSize());
    // A 400×200 window on an area at (0,0) sized 1920×1040, whose centre is (959,519), gets its
    // top-left at (759,419). The qMax clamps keep the top-left of a window larger than the area on
    // screen.
    QPoint topLeft = area.center() - QPoint(size.width() / 2, size.height() / 2);
    topLeft.setX(qMax(topLeft.x(), area.left()));
    topLeft.setY(qMax(topLeft.y(), area.top()));
    window->move(topLeft);
}

void PressButtonsOnEnter(QWidget *root)
{
    for (QPushButton *button : root->findChildren<QPushButton *>()) {
        if (button->autoDefault() || button->isDefault())
            continue; // such a button presses itself on Enter
        // Removing first keeps at most one copy of the filter on a button, however often this runs
        // on the same dialog.
        button->removeEventFilter(enterFilter());
        button->installEventFilter(enterFilter());
    }
}

int RunModal(QDialog *dialog)
{
    PressButtonsOnEnter(dialog);
    // A maximized top-level dialog is left where it is.
    if (!dialog->isWindow() || !dialog->windowState().testFlag(Qt::WindowMaximized))
        CentreOnScreen(dialog);
    if (g_runModal)
        return g_runModal(dialog);
    return dialog->exec();
}

QString ChooseSaveFile(QWidget *parent, const QString &caption, const QString &fileName, const QString &filter)
{
    if (g_save)
        return g_save(caption, fileName);
    // With DontConfirmOverwrite the chooser asks nothing about an existing file. The hook receives
    // only the caption and file name.
    return QFileDialog::getSaveFileName(parent, caption, fileName, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

QString ChooseOpenFile(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    if (g_open)
        return g_open(caption, folder);
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString ChooseFolder(QWidget *parent, const QString &caption, const QString &folder)
{
    if (g_folder)
        return g_folder(caption, folder);
    return QFileDialog::getExistingDirectory(parent, caption, folder);
}

bool OpenFolder(const QString &folder)
{
    if (g_openPath)
        return g_openPath(folder, true);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void OpenFolderOrSay(const QString &folder, const QString &hint)
{
    if (OpenFolder(folder))
        return;
    ShowMessage(
        QStringLiteral("不能打开文件夹：%1\n请在文件管理器中打开它%2。").arg(QDir::toNativeSeparators(folder), hint));
}

bool OpenFile(const QString &file)
{
    // The same open hook serves files and folders, and the bool tells it which one it has.
    if (g_openPath)
        return g_openPath(file, false);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}
