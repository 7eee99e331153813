#pragma once
// Staff passwords are stored as libsodium hashes of the password with ASCII
// letters folded to lower case, so a login ignores letter case as it always
// has. No screen shows a stored password.
#include <QString>

QString HashPassword(const QString &password);
bool VerifyPassword(const QString &password, const QString &storedHash);
