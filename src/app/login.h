#pragma once
// The login check and the close-time copy: logic without widgets.
#include "data/session.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The staff numbers offered by the login dialog, in iid order.
QStringList StaffNumbers();

// Checks the typed user number and password against the staff rows: the
// operator of the first row of that number whose password matches (the user
// number as typed, the row's staff number, name and rights), or none.
std::optional<Session::Operator> CheckLogin(const QString &userNo, const QString &password);

// The copy of the database file made when the main window closes: into
// `folder` (created when missing, one level only) under the name made of the
// date and hour (yyyyMMddHH) followed by "qvtdemo.mdb", replacing that hour's
// copy. The copy is written to a temporary name first and renamed into
// place, so a failing copy never destroys the hour's good copy. Returns the
// path written, or an empty text when no copy was made; never throws. A new
// copy is readable by the owner only; a replaced one keeps its mode.
QString MakeCloseTimeCopy(const QString &databasePath, const QString &folder, const QDateTime &moment);

// What the work at close found and made.
struct CloseTimeResult {
    QString damage; // what the damage check found; empty when the file is sound
    QString copy; // the hour's copy written, or empty when none was made
};

// The work at close on the database file: the damage check and the copy
// into `folder` (as MakeCloseTimeCopy names it) run side by side. The copy
// is written under a name of its own (the hour's name + ".new") and
// replaces the hour's copy only when the check passed, so a damaged file
// never replaces a good copy; a sound file is remembered as checked
// (RecordSoundFile). The hour's copy it replaces keeps a second name (+
// ".replaced") before the new copy takes its name in one step, so a close
// killed at any point leaves the hour's copy in place; the next close
// removes it while that one's check runs. While the two run,
// `progress` is called now and then on the calling thread with the share of
// the work done (0 to 1), the last time with 1. A file with a write-ahead
// log left beside it (LogLeftBeside) is neither checked nor copied. Never
// throws.
CloseTimeResult CheckAndCopyAtClose(const QString &databasePath, const QByteArray &key, const QString &folder,
                                    const QDateTime &moment, const std::function<void(double)> &progress);

// Removes what closes that were killed left in the folder of the
// close-time copies: copies under their temporary names, and an hour's
// earlier copy put aside (it takes the hour's name back when nothing else
// has it). Every close does it first, and so does every start.
void RemoveCloseTimeCopyLeftovers(const QString &folder);

// What copies that were killed left, removed at every start: a restore's
// incoming copy beside the database with its journal and log, copies under
// their temporary names in the close-time copy folder and the default
// backup folder, and an hour's earlier copy put aside
// (RemoveCloseTimeCopyLeftovers).
void RemoveLeftoversOfKilledCopies();

// The newest close-time copy in the folder (by the date and hour of its
// name), or an empty text when there is none.
QString LastCloseTimeCopy(const QString &folder);
// The folder of the close-time copies: the setting, or the program folder's
// "backup" while the setting is empty.
QString CloseTimeCopyFolder();

// The message for a database file that failed the check, at start-up or at
// close, naming the file and the last good copy (or saying there is none).
QString DamagedDatabaseMessage(const QString &databasePath, const QString &damage, bool atClose);

// The message after a database file of the old page size was converted,
// naming where the file as it was is kept.
QString PageSizeConvertedMessage(const QString &keptCopy);
// The message when a file of the old page size could not be converted at
// this start, with why (Connection::pageSizeNotConverted).
QString PageSizeNotConvertedMessage(const QString &why);
