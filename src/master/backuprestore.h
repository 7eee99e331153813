#pragma once
// Backup and restore of the database file, and the clearing of documents:
// logic without widgets. The dialogs ask and tell; these do the work.
#include <QDate>
#include <QString>

// Where a backup of the database goes: the folder + the file's name.
QString BackupFilePath(const QString &folder);

// Copies the live database into the folder as qvtDemo.mdb: the connection
// is closed first (every statement finished), the copy goes to a temporary
// name and is renamed over an earlier backup, a stale journal of that
// backup's name is removed, and the connection is opened again. Returns
// false when the copy failed (nothing replaced); throws DbError when the
// connection cannot be opened again. A live file that fails the quick check
// is never copied: an earlier good backup in that folder must not be
// replaced by damage; AppError then carries what the check found.
bool BackupDatabase(const QString &folder);

// True when the two paths name the same file or folder (symbolic links and
// other spellings resolved).
bool SamePath(const QString &a, const QString &b);

// What a restore ended with.
enum class RestoreResult {
    Restored,
    NotADatabase, // does not open with the key, is damaged or lacks tables
    ForeignSchema, // holds tables, indexes, triggers or views this program never made
    CopyFailed, // the live file is untouched and open again
};
struct RestoreOutcome {
    RestoreResult result = RestoreResult::CopyFailed;
    QString detail; // what was wrong with the chosen file
    QString safetyCopy; // the live file as it was before the restore
};

// Replaces the live database with the chosen backup file. The file is first
// copied beside the live file under a temporary name (RestoreCopyPath) and
// that copy is checked before anything in it runs: its schema is the
// program's own, of this version or an earlier one (ForeignSchemaObjects),
// it opens with the key and passes the quick check. The live file is kept
// as a safety copy in the close-time copy folder; then the checked copy is
// renamed over the live file (its stale journal removed) and the connection
// opened on it. When anything fails the untouched live file is opened
// again. Never leaves the connection closed unless even the live file cannot
// be opened (then throws DbError).
RestoreOutcome RestoreDatabase(const QString &source, const QString &safetyFolder);

// The name the chosen backup is copied to beside the live file while it is
// checked.
QString RestoreCopyPath();
// Removes what a restore that was killed left beside the live file (the
// incoming copy, its journal and half-written copies). Run at every start
// and before every restore.
void RemoveStaleRestoreCopy();

// Deletes the saved documents dated from..to (both included) with their
// lines and their settlements, in one transaction. Stock, remembered prices,
// the work table and the parties stay as they are.
void ClearDocuments(const QDate &from, const QDate &to);
