/*
 * ScriptLogin sets the modal hook so it fills in the login dialog and presses OK. LoggedInWindow
 * builds the main window and its login dialog, scripts the login, runs FormShow and records
 * whether it succeeded. It then clears the hook.
 */
#include "support/mainwindow_fixture.h"

#include "app/logindialog.h"
#include "app/mainwindow.h"
#include "services/dialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

void ScriptLogin(const QString &staffNo, const QString &password)
{
    SetRunModalHook([staffNo, password](QDialog *dialog) {
        auto *login = qobject_cast<TFormdl *>(dialog);
        // Any other modal dialog gets the result 0 without being touched.
        if (!login)
            return 0;
        login->ComboBox1->setEditText(staffNo);
        login->Edit1->setText(password);
        login->BitBtn1->click();
        return login->result();
    });
}

LoggedInWindow::LoggedInWindow(ProgramFolder &, const QString &staffNo, const QString &password)
{
    m_window = std::make_unique<TFormmain>();
    m_login = std::make_unique<TFormdl>(m_window->session(), m_window.get());
    ScriptLogin(staffNo, password);
    m_started = m_window->FormShow(m_login.get());
    SetRunModalHook({});
}

LoggedInWindow::~LoggedInWindow() = default;
