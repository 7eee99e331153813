#pragma once
// A small window that says what the program is doing while the operator
// waits for work that takes seconds (the check and copy at close), with a
// progress bar. It has no buttons and the operator cannot close it: the
// work ends it.
#include <QWidget>

class QLabel;
class QProgressBar;

class BusyWindow : public QWidget {
    Q_OBJECT
public:
    explicit BusyWindow(const QString &text, QWidget *parent = nullptr);

    // Shows it centred on the screen and lets it be drawn before the work
    // starts.
    void showNow();
    // The share of the work done (0 to 1); the window is drawn again and
    // the window system served, while keys and clicks wait.
    void setProgress(double share);

    QLabel *Label1;
    QProgressBar *ProgressBar1;

protected:
    void closeEvent(QCloseEvent *event) override;
};
