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

// TRANSITION: the login globals of the pages not yet handed the session.
// They follow the same rule (RightsAllow); they go once every page takes
// the session.
//
// The operator's rights words, one per item.
QStringList &CurrentRightsList();
// True when the list allows the word.
bool HasRight(const QString &word);
// Shows "您没有此权限！" and stops the action silently when the right is missing.
void RequireRight(const QString &word);
// Copies the session's operator into the login globals (CurrentUserCode,
// CurrentStaffNo, CurrentUserName, CurrentRights, LoggedIn and the rights
// list).
void SetLegacyLogin(const Session &session);
