#pragma once
// Copies of the database file (close-time copy, backup, restore): written to
// a temporary name beside the target and renamed over it, so a failed copy
// never destroys the file it would replace.
#include <QString>

// Copies source to target, replacing target in one step. The copy is always
// a regular file readable and writable by its owner only (0600), whatever
// stood at the target name before: an earlier file's mode is not taken over,
// and a symbolic link there is replaced, never followed. The data reaches
// the disk before the rename. False when the copy failed (the temporary file
// is removed, target untouched).
bool CopyFileReplacing(const QString &source, const QString &target);
