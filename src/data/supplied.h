#pragma once
// The supplied database: a new file with the schema and the administrator's
// staff row. Made by dbtool and by test fixtures; the program never calls it.
#include <QByteArray>
#include <QString>

// Creates the file; throws DbError when it exists already or cannot be made
// (a half-made file is removed).
void MakeSuppliedDatabase(const QString &path, const QByteArray &key);
