#pragma once
// The rights check of every guarded action: the action runs when the
// operator's rights list holds "所有" or the action's own word exactly;
// otherwise "您没有此权限！" and the action stops.
#include <QString>
#include <QStringList>

// The operator's rights words, one per item, as split from the staff row's
// rights text at start-up (the rights memo of the entry page shows the same).
QStringList &CurrentRightsList();
// True when the list holds "所有" or the word.
bool HasRight(const QString &word);
// Shows "您没有此权限！" and stops the action silently when the right is missing.
void RequireRight(const QString &word);

class Session;
// The one rights check with its message: shows "您没有此权限！" and stops the
// action silently when the session's operator lacks the right.
void RequireRight(const Session &session, const QString &word);

// Copies the session's operator into the login globals the pages not yet
// handed the session read (CurrentUserCode, CurrentStaffNo, CurrentUserName,
// CurrentRights, LoggedIn and the rights list).
void SetLegacyLogin(const Session &session);
