#include "app/programlock.h"

ProgramLock::ProgramLock(const QString &databasePath) : m_lock(databasePath + QStringLiteral(".lock"))
{
    // A lock stays valid for as long as its program lives, however long
    // that is; a dead program's lock is detected by its process id.
    m_lock.setStaleLockTime(0);
}

bool ProgramLock::acquire()
{
    return m_lock.tryLock(0);
}

QString SecondStartMessage()
{
    return QStringLiteral("本程序已经在运行（同一数据库只能由一个程序打开），请不要重复启动。");
}
