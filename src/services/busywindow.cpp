/*
 * Shows a captioned percentage bar in a titled dialog-style window with no close button. showNow
 * sizes and centres it and lets it be drawn. Then, between steps of the work, each setProgress
 * call updates the bar and redraws it.
 */
#include "services/busywindow.h"

#include "services/formkit.h"
#include "services/prompt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

BusyWindow::BusyWindow(const QString &text, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("BusyWindow"));
    setWindowTitle(ApplicationTitle());
    Label1 = Named(new QLabel(text), "Label1");
    ProgressBar1 = Named(new QProgressBar, "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(12);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    setMinimumWidth(360);
}

void BusyWindow::showNow()
{
    adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        // The size comes from adjustSize, so moving the frame's centre puts the whole window in
        // the middle of the screen's available area.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
    // Without this the window stays undrawn until the long work returns to the event loop.
    // Excluding user input keeps clicks and keys queued meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void BusyWindow::setProgress(double share)
{
    // Rounds to the nearest percent and clamps: 0.456 gives 46, 1.3 gives 100, -0.2 gives 0.
    ProgressBar1->setValue(qBound(0, static_cast<int>(share * 100 + 0.5), 100));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void BusyWindow::closeEvent(QCloseEvent *event)
{
    // Only the work ends it (hide() or its destruction); a close asked by
    // the window system is refused.
    event->ignore();
}
