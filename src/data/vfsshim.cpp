/*
 * Wraps SQLite's default VFS. Each ShimFile keeps the real file directly after itself in the block
 * SQLite allocates, and every file method is passed on to the real file's methods. A read is
 * reported to the read hook after it happens. Before a write, the real file's size is read so the
 * write hook learns how much the file would grow and can fail the write. Registered shims live in
 * a static list under a mutex, with one shim per name.
 */
#include "data/vfsshim.h"

#include <cstring>
#include <list>
#include <mutex>

namespace {
// One registered file system: SQLite's record of it, the one it passes on
// to and its hooks.
struct Shim {
    // Copied from the real VFS and then altered; pAppData points back at this Shim.
    sqlite3_vfs vfs;
    sqlite3_vfs *real;
    VfsShimHooks hooks;
};

struct ShimFile {
    // The first member, so the sqlite3_file that SQLite passes can be cast to ShimFile by shimOf.
    sqlite3_file base;
    // Points just past this ShimFile, inside the same block that szOsFile sizes for both.
    sqlite3_file *real;
    const VfsShimHooks *hooks;
    // Whatever the opened hook returned for this file; null when there is no such hook.
    void *context;
};

ShimFile *shimOf(sqlite3_file *file)
{
    return reinterpret_cast<ShimFile *>(file);
}
sqlite3_file *realOf(sqlite3_file *file)
{
    return shimOf(file)->real;
}

int shimClose(sqlite3_file *f)
{
    return realOf(f)->pMethods->xClose(realOf(f));
}
int shimRead(sqlite3_file *f, void *buffer, int amount, sqlite3_int64 offset)
{
    const int rc = realOf(f)->pMethods->xRead(realOf(f), buffer, amount, offset);
    if (shimOf(f)->hooks->read)
        shimOf(f)->hooks->read(shimOf(f)->context, amount);
    return rc;
}
int shimWrite(sqlite3_file *f, const void *buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file *real = realOf(f);
    if (shimOf(f)->hooks->write) {
        sqlite3_int64 size = 0;
        // If the size cannot be read, the write fails with that code before the hook is asked.
        const int sized = real->pMethods->xFileSize(real, &size);
        if (sized != SQLITE_OK)
            return sized;
        // The growth is the part of the write past the end of the file: with a size of 8192, 4096
        // bytes at offset 8192 grow it by 4096, while 4096 bytes at offset 0 grow it by 0.
        const int rc = shimOf(f)->hooks->write(shimOf(f)->context, offset + amount > size ? offset + amount - size : 0);
        if (rc != SQLITE_OK)
            return rc;
    }
    return real->pMethods->xWrite(real, buffer, amount, offset);
}
int shimTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int shimSync(sqlite3_file *f, int flags)
{
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int shimFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
int shimLock(sqlite3_file *f, int lock)
{
    return realOf(f)->pMethods->xLock(realOf(f), lock);
}
int shimUnlock(sqlite3_file *f, int lock)
{
    return realOf(f)->pMethods->xUnlock(realOf(f), lock);
}
int shimCheckReservedLock(sqlite3_file *f, int *out)
{
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int shimFileControl(sqlite3_file *f, int op, void *arg)
{
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int shimSectorSize(sqlite3_file *f)
{
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}
int shimDeviceCharacteristics(sqlite3_file *f)
{
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}
int shimShmMap(sqlite3_file *f, int page, int size, int extend, void volatile **out)
{
    return realOf(f)->pMethods->xShmMap(realOf(f), page, size, extend, out);
}
int shimShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void shimShmBarrier(sqlite3_file *f)
{
    realOf(f)->pMethods->xShmBarrier(realOf(f));
}
int shimShmUnmap(sqlite3_file *f, int deleteFlag)
{
    return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
}

// Version 1 of the file methods for files whose real methods have no shared
// memory, version 2 (the write-ahead log's shared memory passed on) for the
// rest; never memory mapping, so every read and write comes through here.
const sqlite3_io_methods kMethods[2] = {
    {1, shimClose, shimRead, shimWrite, shimTruncate, shimSync, shimFileSize, shimLock, shimUnlock,
     shimCheckReservedLock, shimFileControl, shimSectorSize, shimDeviceCharacteristics, nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr},
    {2, shimClose, shimRead, shimWrite, shimTruncate, shimSync, shimFileSize, shimLock, shimUnlock,
     shimCheckReservedLock, shimFileControl, shimSectorSize, shimDeviceCharacteristics, shimShmMap, shimShmLock,
     shimShmBarrier, shimShmUnmap, nullptr, nullptr},
};

int shimOpen(sqlite3_vfs *vfs, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    const Shim *shim = static_cast<const Shim *>(vfs->pAppData);
    ShimFile *opened = shimOf(file);
    // opened + 1 is the first byte after the ShimFile, where szOsFile reserved the real VFS's file
    // size.
    opened->real = reinterpret_cast<sqlite3_file *>(opened + 1);
    opened->hooks = &shim->hooks;
    // The context is made before the real open, so it exists even when that open fails.
    opened->context = shim->hooks.opened ? shim->hooks.opened() : nullptr;
    const int rc = shim->real->xOpen(shim->real, name, opened->real, flags, outFlags);
    const sqlite3_io_methods *real = opened->real->pMethods;
    // A null pMethods tells SQLite there is no file to close. Otherwise the version 2 table is
    // used only when the real file offers shared memory.
    file->pMethods = !real ? nullptr : real->iVersion >= 2 && real->xShmMap ? &kMethods[1] : &kMethods[0];
    return rc;
}
} // namespace

const char *RegisterVfsShim(const char *name, const VfsShimHooks &hooks)
{
    static std::mutex mutex;
    static std::list<Shim> shims;
    const std::lock_guard<std::mutex> lock(mutex);
    // A name registered before returns its stored name, and the new hooks are not applied.
    for (const Shim &shim : shims)
        if (std::strcmp(shim.vfs.zName, name) == 0)
            return shim.vfs.zName;
    // The default VFS at this moment becomes the one every call is passed on to.
    sqlite3_vfs *real = sqlite3_vfs_find(nullptr);
    if (!real)
        return nullptr;
    // std::list keeps each element's address fixed as more are added, and SQLite keeps a pointer
    // to shim.vfs.
    Shim &shim = shims.emplace_back(Shim{*real, real, hooks});
    // Version 1 limits SQLite to the first group of VFS methods; all of them are copied from the
    // real VFS except xOpen.
    shim.vfs.iVersion = 1;
    // Room for the ShimFile followed by the real VFS's own file record.
    shim.vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + real->szOsFile;
    shim.vfs.pNext = nullptr;
    // The pointer is stored, not copied, so the name must outlive the registration.
    shim.vfs.zName = name;
    shim.vfs.pAppData = &shim;
    shim.vfs.xOpen = shimOpen;
    // makeDflt 0 leaves the real VFS as the default; on failure the list entry is removed again.
    if (sqlite3_vfs_register(&shim.vfs, 0) != SQLITE_OK) {
        shims.pop_back();
        return nullptr;
    }
    return name;
}
