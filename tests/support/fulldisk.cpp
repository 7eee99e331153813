/*
 * Limits how much database files may grow. takeRoom is the growth hook of a registered shim file
 * system and draws on g_room. The constructor sets the room and makes the shim the default; the
 * destructor restores the real default and lifts the limit.
 */
#include "support/fulldisk.h"

#include "data/vfsshim.h"

#include <atomic>

namespace {
// The room left while a FullDisk lives; -1 when there is no limit.
std::atomic<qint64> g_room{-1};

int takeRoom(void *, sqlite3_int64 growth)
{
    if (g_room < 0 || growth == 0)
        return SQLITE_OK;
    // With room 4096, a growth of 4096 passes and leaves 0; one more byte then fails.
    if (growth > g_room)
        return SQLITE_FULL;
    g_room -= growth;
    return SQLITE_OK;
}
} // namespace

FullDisk::FullDisk(qint64 room)
{
    static sqlite3_vfs *const real = sqlite3_vfs_find(nullptr);
    static const char *const name = RegisterVfsShim("fabricdesk-full-disk", {nullptr, nullptr, takeRoom});
    m_real = real;
    g_room = room;
    sqlite3_vfs_register(sqlite3_vfs_find(name), 1);
}

FullDisk::~FullDisk()
{
    g_room = -1;
    sqlite3_vfs_register(static_cast<sqlite3_vfs *>(m_real), 1);
}
