#pragma once
// A disk that is nearly full, for the database: while a FullDisk lives, the
// files SQLite opens from then on may grow by `room` bytes in all; a write
// beyond that fails as a full disk does (SQLITE_FULL, "database or disk is
// full"). Reading, and writing inside a file's present size, go on.
#include <QtGlobal>

class FullDisk {
public:
    explicit FullDisk(qint64 room = 0);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    void *m_real; // the default file system before
};
