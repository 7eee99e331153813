#pragma once
// A logged-in main window on a fresh program folder: the login dialog is
// answered with the given staff number and password, then the start-up runs.
#include "support/fixtures.h"

#include <memory>

class TFormmain;
class TFormdl;

// Answers the login dialog, when it is shown modally, with the staff number
// and password (OK pressed), until the modal hook is set again.
void ScriptLogin(const QString &staffNo = QStringLiteral("001"), const QString &password = QStringLiteral("1"));

class LoggedInWindow {
public:
    // Logs in as the administrator (001, password "1") unless told otherwise.
    explicit LoggedInWindow(ProgramFolder &folder, const QString &staffNo = QStringLiteral("001"),
                            const QString &password = QStringLiteral("1"));
    ~LoggedInWindow();
    TFormmain *operator->() const { return m_window.get(); }
    TFormmain &window() const { return *m_window; }
    bool started() const { return m_started; }

private:
    std::unique_ptr<TFormmain> m_window;
    std::unique_ptr<TFormdl> m_login;
    bool m_started = false;
};
