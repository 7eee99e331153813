#pragma once
// Backup and restore of the database file, and the clearing of documents:
// logic without widgets. The dialogs ask and tell; these do the work.
#include "data/filecopy.h"

#include <QDate>
#include <QString>

// Where a backup of the database goes: the folder + the file's name.
QString BackupFilePath(const QString &folder);

// Copies the live database into the folder as qvtDemo.mdb: the connection
// is closed first (every statement finished), the copy goes to a temporary
// name and is renamed over an earlier backup (a stale journal of that
// backup's name removed), and the connection is opened again. Returns
// false when the copy failed (nothing replaced; `failure` says why, its
// error 0 when the live file's log could not be merged); throws DbError
// when the connection cannot be opened again. A live file that fails the
// quick check is never copied: an earlier good backup in that folder must
// not be replaced by damage; AppError then carries what the check found.
bool BackupDatabase(const QString &folder, WriteFailure *failure = nullptr);
// What the backup dialog says when the copy failed: the cause and what to
// do when it is one the operator can put right (a full disk, a folder that
// cannot be written), in Chinese first, the system's words after.
QString BackupFailureMessage(const QString &folder, const WriteFailure &failure);

// True when the two paths name the same file or folder (symbolic links and
// other spellings resolved).
bool SamePath(const QString &a, const QString &b);

// What a restore ended with.
enum class RestoreResult {
    Restored,
    NotADatabase, // does not open with the key, is damaged or lacks tables
    ForeignSchema, // holds tables, indexes, triggers or views this program never made
    NewerVersion, // made by a newer version of the program
    CopyFailed, // the live file is untouched and open again
};
// The step of a restore that failed.
enum class RestoreStep {
    None,
    ReadSource, // the chosen file could not be read
    CopyIn, // the copy beside the live file could not be written
    LiveHeld, // the live file's log could not be merged (another program holds it)
    SafetyFolder, // the folder of the safety copy could not be made
    SafetyCopy, // the safety copy could not be written
    Replace, // the checked copy could not take the live file's name
    Reopen, // the restored file did not open (the live file is back)
};
struct RestoreOutcome {
    RestoreResult result = RestoreResult::CopyFailed;
    QString detail; // what was wrong with the chosen file
    QString safetyCopy; // the live file as it was before the restore
    int version = 0; // NewerVersion: the version the file names
    RestoreStep step = RestoreStep::None; // CopyFailed: where
    WriteFailure failure; // CopyFailed: why, when the system said
};

// Replaces the live database with the chosen backup file. The file is first
// copied beside the live file under a temporary name (RestoreCopyPath) and
// that copy is checked before anything in it runs: its schema is the
// program's own, of this version or an earlier one (ReadFileSchema), it was
// not made by a newer program, it opens with the key and passes the quick
// check. Until it has passed, the live file and its connection are not
// touched. Then the live file is kept as a safety copy in `safetyFolder`,
// the checked copy is renamed over the live file (its stale journal
// removed) and the connection opened on it. When anything fails the
// untouched live file is opened again. Never leaves the connection closed
// unless even the live file cannot be opened (then throws DbError).
RestoreOutcome RestoreDatabase(const QString &source, const QString &safetyFolder);
// What the backup dialog says when a restore could not replace the file
// (CopyFailed): the cause and what to do, Chinese first; the program's
// earlier text where the cause is another program holding the file.
QString RestoreFailureMessage(const RestoreOutcome &outcome, const QString &source, const QString &safetyFolder);

// The name the chosen backup is copied to beside the live file while it is
// checked.
QString RestoreCopyPath();
// Removes what a restore that was killed left beside the live file (the
// incoming copy with its journal and log, half-written copies). Run at
// every start and before every restore.
void RemoveStaleRestoreCopy();

// Deletes the saved documents dated from..to (both included) with their
// lines and their settlements, in one transaction. Stock, remembered prices,
// the work table and the parties stay as they are.
void ClearDocuments(const QDate &from, const QDate &to);
