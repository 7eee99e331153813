#pragma once
// Test fixtures: a scripted prompt, a temporary program folder with a fresh
// database and settings file, and a fixed clock.
#include "data/datamod.h"
#include "data/session.h"
#include "data/tglobal.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "services/prompt.h"

// Records every message and answers questions from a queue; a question with
// no answer queued fails the test (and answers No).
class ScriptedPrompt : public PromptResponder {
public:
    ScriptedPrompt();
    ~ScriptedPrompt() override;

    void answer(bool yes) { m_answers.push_back(yes ? YesNoCancel::Yes : YesNoCancel::No); }
    // An answer to a Yes/No/Cancel question (Cancel fails a Yes/No one).
    void answer(YesNoCancel choice) { m_answers.push_back(choice); }
    void message(const QString &kind, const QString &caption, const QString &text) override;
    bool question(const QString &caption, const QString &text) override;
    YesNoCancel choice(const QString &caption, const QString &text) override;

    QStringList messages; // every text shown with OK (messages and errors)
    QStringList errors; // error box texts only
    QStringList questions; // every question asked
    QStringList captions; // caption of every box, in order
    void reset();
    // The last message (or error) shown, or empty.
    QString last() const { return messages.isEmpty() ? QString() : messages.last(); }

private:
    std::deque<YesNoCancel> m_answers;
    PromptResponder *m_previous = nullptr;
};

// A program folder in a temporary directory holding a fresh database (made
// as dbtool makes the supplied one), a settings file, and the data module
// and settings object of the run. The clock is fixed at `moment`.
class ProgramFolder {
public:
    explicit ProgramFolder(const QDateTime &moment = QDateTime(QDate(2024, 5, 10), QTime(9, 30)));
    ~ProgramFolder();

    QString dir() const; // with a trailing '/'
    QString databasePath() const;
    QString iniPath() const;

    // Runs a statement on the data module's connection (setup and checks).
    void exec(const QString &sql);
    // The first column of the first row of a query, as text ("" when none).
    QString scalar(const QString &sql);
    // Logs the given staff number in without the dialog (the login state only).
    void loginAs(const QString &staffNo, const QString &rights, const QString &name = QString());
    // The session of pages and logic made without a main window.
    Session &session() { return m_session; }
    // Adds a staff row with a hashed password.
    void addStaff(const QString &py, const QString &name, const QString &password, const QString &rights,
                  const QString &type = QStringLiteral("经手人"));

private:
    QTemporaryDir m_dir;
    Session m_session;
};

// Rewrites a closed database file in the old page size (1 KiB), as every
// file made before the current page size was written.
void RewriteInOldPageSize(const QString &path, const QByteArray &key);

// Copies the resources folder (report templates) into a program folder.
void CopyReportTemplates(const QString &programDir);

// Modal dialogs of the test never open: each takes the next script of the
// queue (its title is recorded); a dialog with none queued fails the test.
class QDialog;
using DialogScripts = std::deque<std::function<int(QDialog *)>>;
void AnswerDialogsFrom(DialogScripts &scripts, QStringList &titles);

// Shows a page as the program does: its font, the window's defined size,
// the active window.
class QWidget;
void ShowAtWindowSize(QWidget *page);
