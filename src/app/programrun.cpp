#include "app/programrun.h"

#include "app/logindialog.h"
#include "app/mainwindow.h"
#include "data/datamod.h"
#include "master/masterdatapage.h"
#include "master/passworddialog.h"
#include "master/staffgroup.h"

ProgramRun::ProgramRun()
{
    m_dataModule = std::make_unique<TDemoDM>();
    DemoDM = m_dataModule.get();
    m_window = std::make_unique<TFormmain>();
    m_passwordDialog = std::make_unique<TFormmmxg>(m_window.get());
    m_window->TabSheet4->GroupBox9->setPasswordDialog(m_passwordDialog.get());
    m_login = std::make_unique<TFormdl>(m_window->session(), m_window.get());
}

ProgramRun::~ProgramRun()
{
    // The windows first: the pages and dialogs free their queries while the
    // connection under them is still there.
    m_login.reset();
    m_passwordDialog.reset();
    m_window.reset();
    DemoDM = nullptr;
    m_dataModule.reset();
}
