#pragma once
// Copies of the database file (close-time copy, backup, restore): written to
// a temporary name beside the target and renamed over it, so a failed copy
// never destroys the file it would replace.
#include <QString>

// Copies source to target, replacing target in one step. A new target is
// readable by the owner only; a replaced one keeps its mode. False when the
// copy failed (the temporary file is removed, target untouched).
bool CopyFileReplacing(const QString &source, const QString &target);
