#pragma once
// Copies of the database file (close-time copy, backup, restore): written to
// a temporary name beside the target and renamed over it, so a failed copy
// never destroys the file it would replace.
#include <QString>
#include <functional>

// Why a copy or another write of ours failed: the system's error number and
// the file it concerned.
struct WriteFailure {
    int error = 0;
    QString path;
};

// Copies source to target, replacing target in one step. The copy is always
// a regular file readable and writable by its owner only (0600), whatever
// stood at the target name before: an earlier file's mode is not taken over,
// and a symbolic link there is replaced, never followed. The data reaches
// the disk before the rename. A journal or log left at the target's name
// (another file's) is removed before the copy takes that name
// (RemoveLogsBeside). False when the copy failed (the temporary file is
// removed, target untouched); `failure`, when given, then says why.
bool CopyFileReplacing(const QString &source, const QString &target, WriteFailure *failure = nullptr);

// The temporary name a copy to `target` is written under until it is whole.
QString CopyTemporaryPath(const QString &target);

// Removes the rollback journal and the write-ahead log (with its index) left
// beside a database file name: they belong to the file that stood there and
// must never be played back into another file put under that name.
void RemoveLogsBeside(const QString &databasePath);

// The causes of a failed write an operator can put right, in Chinese: a full
// disk and a folder that cannot be written, each with what to do; `where`
// names the folder in the sentence. Empty for other errors.
QString WriteFailureCause(int error, const QString &where);
// The system's own words for the failure ("<file>: No space left on
// device"), for the line after the Chinese text.
QString WriteFailureDetail(const WriteFailure &failure);

// The bytes free for the program on the disk of the folder, or -1 when that
// cannot be told.
qint64 FreeDiskSpace(const QString &folder);

// Tests only. A hook told of each named step of our file writes (a copy's
// "write" and "written" of its temporary file, the close-time copy's steps),
// with the file concerned: it may stop the process there, or fail the step
// by returning an error number (0 goes on).
using WriteStepHook = std::function<int(const char *step, const QString &path)>;
void SetWriteStepHook(WriteStepHook hook);
// Runs the hook at a step: its error number, or 0.
int WriteStep(const char *step, const QString &path);
// The free space FreeDiskSpace reports while set (a disk that is nearly full).
void SetFreeDiskSpaceHook(std::function<qint64(const QString &folder)> hook);
