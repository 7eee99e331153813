/*
 * Provides the shared fixtures. ScriptedPrompt becomes the prompt responder for its lifetime,
 * records every box and answers questions from a first-in, first-out queue. ProgramFolder fixes
 * the clock, points the program directory at a temporary folder, then builds the settings object,
 * the database and the data module in that order. Its destructor removes the data module, then the
 * settings object, then the fixed clock. The free helpers send modal dialogs to a script queue,
 * show a page as the program does, copy report templates and rewrite a database at the old page
 * size.
 */
#include "support/fixtures.h"

#include "services/rights.h"

#include "data/pagesize.h"
#include "data/passwords.h"
#include "data/paths.h"
#include "data/schema.h"
#include "data/supplied.h"
#include "services/clock.h"
#include "services/dialogs.h"
#include "services/programfont.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QFile>
#include <QDirIterator>

ScriptedPrompt::ScriptedPrompt()
{
    // Keeps the previous responder so the destructor can restore it, which lets fixtures nest.
    m_previous = SetPromptResponder(this);
}

ScriptedPrompt::~ScriptedPrompt()
{
    SetPromptResponder(m_previous);
    // Checked after the restore, so a failing check still leaves the previous responder in place.
    EXPECT_TRUE(m_answers.empty()) << "answers left unused: " << m_answers.size();
}

void ScriptedPrompt::reset()
{
    messages.clear();
    errors.clear();
    questions.clear();
    captions.clear();
    // Queued answers are dropped too, so a test can start over without the destructor's check
    // failing.
    m_answers.clear();
}

void ScriptedPrompt::message(const QString &kind, const QString &caption, const QString &text)
{
    messages << text;
    captions << caption;
    // An error text goes to both messages and errors.
    if (kind == QLatin1String("error"))
        errors << text;
}

bool ScriptedPrompt::question(const QString &caption, const QString &text)
{
    // Goes through choice, so Yes/No and Yes/No/Cancel questions take answers from the same queue
    // in the order they are asked.
    const YesNoCancel answer = choice(caption, text);
    if (answer == YesNoCancel::Cancel)
        ADD_FAILURE() << "Cancel queued for a Yes/No question: " << text.toStdString();
    return answer == YesNoCancel::Yes;
}

YesNoCancel ScriptedPrompt::choice(const QString &caption, const QString &text)
{
    questions << text;
    captions << caption;
    // With nothing queued, a question is recorded, fails the test and gets No.
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return YesNoCancel::No;
    }
    const YesNoCancel answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

ProgramFolder::ProgramFolder(const QDateTime &moment)
{
    SetFixedNow(moment);
    // The program directory must be set before TGlobal is built from iniPath.
    SetProgramDir(m_dir.path());
    Global = new TGlobal(iniPath());
    // The database key comes from the settings object, so Global must exist first. DemoDM then
    // reconnects to the file just made.
    MakeSuppliedDatabase(databasePath(), Global->DatabaseKey());
    DemoDM = new TDemoDM();
    DemoDM->Reconnect();
    m_session.setSettings(Global);
}

ProgramFolder::~ProgramFolder()
{
    delete DemoDM;
    DemoDM = nullptr;
    // The settings object is dropped without its final save: a test checks
    // the file as the program left it.
    TGlobal *g = Global;
    Global = nullptr;
    // Whatever the settings object writes while being deleted goes to a file in the temporary
    // folder, which leaves the real settings file untouched.
    g->IniFileName = m_dir.path() + QStringLiteral("/.discarded.ini");
    delete g;
    SetFixedNow(QDateTime());
}

QString ProgramFolder::dir() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString ProgramFolder::databasePath() const
{
    return dir() + QString::fromLatin1(kDatabaseFileName);
}

QString ProgramFolder::iniPath() const
{
    return dir() + QStringLiteral("fabricdesk.ini");
}

void ProgramFolder::exec(const QString &sql)
{
    DemoDM->democnn.exec(sql);
}

QString ProgramFolder::scalar(const QString &sql)
{
    Query q(&DemoDM->democnn);
    q.add(sql);
    q.open();
    // A query with no rows gives an empty string, not an error.
    if (q.isEmpty())
        return QString();
    return q.textAt(0, 0);
}

void ProgramFolder::loginAs(const QString &staffNo, const QString &rights, const QString &name)
{
    // The staff number fills the first two fields of the login record. The name falls back to the
    // staff number when empty.
    m_session.logIn({staffNo, staffNo, name.isEmpty() ? staffNo : name, rights});
}

void ProgramFolder::addStaff(const QString &py, const QString &name, const QString &password, const QString &rights,
                             const QString &type)
{
    Query q(&DemoDM->democnn);
    q.add(QStringLiteral("insert into zgxxb (py, zgxm, bz, mm, qxmc) values (:py, :zgxm, :bz, :mm, :qxmc)"));
    q.setParam(QStringLiteral("py"), py);
    q.setParam(QStringLiteral("zgxm"), name);
    q.setParam(QStringLiteral("bz"), type);
    // The password is stored as HashPassword gives it, not as plain text.
    q.setParam(QStringLiteral("mm"), HashPassword(password));
    q.setParam(QStringLiteral("qxmc"), rights);
    q.execSQL();
}

void CopyReportTemplates(const QString &programDir)
{
    const QString source = qEnvironmentVariable("FABRICDESK_SOURCE_DIR") + QStringLiteral("/resources/report");
    QDir().mkpath(programDir + QStringLiteral("/report"));
    QDirIterator it(source, QDir::Files);
    while (it.hasNext()) {
        const QString file = it.next();
        // QFile::copy does not overwrite, so a template already in the folder is kept.
        QFile::copy(file, programDir + QStringLiteral("/report/") + QFileInfo(file).fileName());
    }
}

void AnswerDialogsFrom(DialogScripts &scripts, QStringList &titles)
{
    SetRunModalHook([&scripts, &titles](QDialog *dialog) {
        // The title is recorded before the queue is checked, so unexpected dialogs show up in
        // titles too.
        titles << dialog->windowTitle();
        if (scripts.empty()) {
            ADD_FAILURE() << "unexpected dialog: " << dialog->windowTitle().toStdString();
            return 7;
        }
        // The script is taken off the queue before it runs, so dialogs it opens take the following
        // scripts.
        auto script = std::move(scripts.front());
        scripts.pop_front();
        return script(dialog);
    });
}

void ShowAtWindowSize(QWidget *page)
{
    page->setFont(ProgramFont());
    page->resize(1223, 692);
    page->show();
    QApplication::setActiveWindow(page);
}

void RewriteInOldPageSize(const QString &path, const QByteArray &key)
{
    const QString old = path + QStringLiteral(".old");
    {
        Connection c;
        c.open(path, key);
        WriteInPageSize(c.handle(), old, key, kOldPageSize);
    }
    QFile::remove(path);
    QFile::rename(old, path);
}
