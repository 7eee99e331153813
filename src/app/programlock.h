#pragma once
// One program per database: the program holds a lock file beside the
// database while it runs. A lock left by a program that died is taken over.
#include <QLockFile>
#include <QString>

class ProgramLock {
public:
    // The lock of the database in the given program folder.
    explicit ProgramLock(const QString &databasePath);
    // False when another running program holds it.
    bool acquire();

private:
    QLockFile m_lock;
};

// The message a second start shows before it ends.
QString SecondStartMessage();
