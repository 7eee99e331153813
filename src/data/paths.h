#pragma once
// The program folder: the executable's folder, where the database, the
// settings file, report/ and the other folders lie. Tests point it at a
// temporary folder.
#include <QString>

// The database file's one name. Some texts spell it in lower case
// ("qvtdemo.mdb"); both name this file.
inline constexpr const char *kDatabaseFileName = "qvtDemo.mdb";

// The program folder with a trailing '/'.
QString ProgramDir();
void SetProgramDir(const QString &dir);
// ProgramDir() + kDatabaseFileName.
QString DatabasePath();
