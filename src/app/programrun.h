#pragma once
// The objects that live for the whole run, made in start-up order: the data
// module (the pages bind their lists to its connection as they are built),
// the main window, the password-change dialog and the login dialog. They are
// freed in the reverse order, so the connection outlives the main window and
// every query its pages and dialogs own on it.
#include <memory>

class TDemoDM;
class TFormdl;
class TFormmain;
class TFormmmxg;

class ProgramRun {
public:
    // Makes the data module (DemoDM) and the windows; the settings (Global)
    // are there already.
    ProgramRun();
    // Frees the windows, then the data module (DemoDM is null again).
    ~ProgramRun();
    ProgramRun(const ProgramRun &) = delete;
    ProgramRun &operator=(const ProgramRun &) = delete;

    TFormmain &window() const { return *m_window; }
    TFormdl &login() const { return *m_login; }

private:
    std::unique_ptr<TDemoDM> m_dataModule;
    std::unique_ptr<TFormmain> m_window;
    std::unique_ptr<TFormmmxg> m_passwordDialog;
    std::unique_ptr<TFormdl> m_login;
};
