#pragma once
// One program per database: while it runs, the program holds an operating-
// system lock (flock) on a lock file beside the database. The lock belongs
// to the open file, so it ends with the process however the process ends and
// can never be left behind; what the file holds does not matter. The lock
// file is named after the database's canonical path, so the same file
// reached through a symbolic link or another spelling shares one lock.
#include <QString>

class ProgramLock {
public:
    // The lock of the given database file.
    explicit ProgramLock(const QString &databasePath);
    ~ProgramLock();
    ProgramLock(const ProgramLock &) = delete;
    ProgramLock &operator=(const ProgramLock &) = delete;

    enum Result { Acquired, HeldByAnother, Failed };
    // Takes the lock. Failed means the lock file could not be created or
    // locked (read-only folder, full disk ...): errorMessage() says why.
    Result acquire();
    // The message for a failed acquire(): names the lock file and the cause.
    QString errorMessage() const { return m_error; }
    QString lockFilePath() const { return m_lockPath; }

private:
    QString m_lockPath;
    QString m_error;
    int m_fd = -1;
};

// The message a second start shows before it ends.
QString SecondStartMessage();
