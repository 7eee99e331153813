#pragma once
// Is a database file sound? SQLite's quick check reads every page of the
// file (on the ten-year database that takes seconds), so a file that passed
// it is remembered by a stamp beside it: while the file is unchanged since
// then, start-up need not read it again.
#include <QByteArray>
#include <QString>
#include <atomic>

class Connection;

// Runs the quick check on an open connection. Empty when the file is sound,
// otherwise what the check found.
QString DatabaseDamage(Connection &connection);

// Opens the file read-only with the key and runs the quick check. Empty
// when the file is sound; otherwise what was found (a file that does not open
// with the key counts as damaged too). Never throws, never writes. With
// `bytesRead`, the bytes the check has read so far are counted there as it
// goes (another thread may watch them to show how far it is).
QString FileDamage(const QString &path, const QByteArray &key, std::atomic<qint64> *bytesRead = nullptr);

// Remembers that the file, as it is now, passed the check (a stamp file
// beside it, readable by the owner only). Errors are ignored: without a
// stamp the next start only checks again.
void RecordSoundFile(const QString &path);
// True when the file is exactly as it was when RecordSoundFile last ran:
// same file, size, modification and change times, and no write-ahead log
// left beside it (LogLeftBeside).
bool UnchangedSinceCheck(const QString &path);
// The stamp file of a database file.
QString SoundStampPath(const QString &path);
