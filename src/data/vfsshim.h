#pragma once
// A file system for SQLite that passes every call on to the one that was
// the default when it was made, and lets its maker watch the reads and
// refuse writes: the damage check counts the bytes it reads to show how far
// it is; tests make the disk full.
#include <sqlite3.h>

struct VfsShimHooks {
    // When a file is opened: what is kept with the file for the hooks below.
    void *(*opened)() = nullptr;
    // After a read of `amount` bytes.
    void (*read)(void *context, int amount) = nullptr;
    // Before a write that makes the file `growth` bytes larger (0 for a
    // write inside its present size): SQLITE_OK lets it go on, anything
    // else fails the write with that code.
    int (*write)(void *context, sqlite3_int64 growth) = nullptr;
};

// Registers the file system under the name (not as the default), once per
// name; its name, or none when it could not be registered.
const char *RegisterVfsShim(const char *name, const VfsShimHooks &hooks);
