#pragma once
// The rights check of every guarded action: the action runs when the
// operator's rights allow the action's word (Session::allows); otherwise
// "您没有此权限！" and the action stops.
#include <QString>
#include <QStringList>

class Session;
// The one rights check with its message: shows "您没有此权限！" and stops the
// action silently when the session's operator lacks the right.
void RequireRight(const Session &session, const QString &word);
// The same message and stop for an action reserved to the administrator
// (Session::isAdministrator), whatever rights words the operator holds.
void RequireAdministrator(const Session &session);
