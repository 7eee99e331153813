#pragma once
// The login check and the close-time copy: logic without widgets.
#include <QDateTime>
#include <QString>
#include <QStringList>

// The staff numbers offered by the login dialog, in iid order.
QStringList StaffNumbers();

// Checks the typed user number and password against the staff rows. On a
// match sets CurrentUserCode (the typed number), CurrentStaffNo (the row's
// py), CurrentUserName and CurrentRights and returns true. Empties
// CurrentUserName first, as every press of OK does.
bool CheckLogin(const QString &userNo, const QString &password);

// The copy of the database file made when the main window closes: into
// `folder` (created when missing, one level only) under the name made of the
// date and hour (yyyyMMddHH) followed by "qvtdemo.mdb", replacing that hour's
// copy. The copy is written to a temporary name first and renamed into
// place, so a failing copy never destroys the hour's good copy. Returns the
// path written, or an empty text when no copy was made; never throws. A new
// copy is readable by the owner only; a replaced one keeps its mode.
QString MakeCloseTimeCopy(const QString &databasePath, const QString &folder, const QDateTime &moment);

// The newest close-time copy in the folder (by the date and hour of its
// name), or an empty text when there is none.
QString LastCloseTimeCopy(const QString &folder);
// The folder of the close-time copies: the setting, or the program folder's
// "backup" while the setting is empty.
QString CloseTimeCopyFolder();

// The message for a database file that failed the check, at start-up or at
// close, naming the file and the last good copy (or saying there is none).
QString DamagedDatabaseMessage(const QString &databasePath, const QString &damage, bool atClose);
