#pragma once
// A database key of one's own: dbtool --rekey changes the key of a database
// file of this program and writes the new key into the settings file beside
// it, where the program reads it.
#include <QByteArray>
#include <QString>

// Changes the key of the database file from the one the settings file names
// (its default when none) to `newKey`. Refused, with nothing changed, when
// the program is running on the file, the new key is empty, begins or ends
// with a blank or a quote, holds a control character or is the key already
// in use, or the file is not a sound database of this program under its
// current key (it opens with the key, its schema is the program's own, it
// passes the quick check). The new key is set on a copy beside the file,
// which is checked under the new key; then the settings file is written and
// the copy renamed over the database. Throws AppError saying why.
void RekeyDatabase(const QString &databasePath, const QString &iniPath, const QByteArray &newKey);

// The settings file dbtool reads the key from: the one the program beside
// the database uses.
QString SettingsFileBeside(const QString &databasePath);
