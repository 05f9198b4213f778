// Counts the fsync calls SQLite makes in this process: while a SyncCounter lives, every file
// SQLite opens goes through a file layer that wraps the default one and counts each sync
// (a file's flush to the disk) before passing it on. Also counts every write.
// Connections opened meanwhile keep the wrapped layer after the counter goes; it stays valid.
#pragma once

#include <atomic>
#include <sqlite3.h>

class SyncCounter
{
public:
    SyncCounter()
    {
        if (!sReal)
            sReal = sqlite3_vfs_find(nullptr);
        sVfs = *sReal;
        sVfs.zName = "pevrolog-sync-counter";
        sVfs.xOpen = &SyncCounter::open;
        sqlite3_vfs_register(&sVfs, 1);
    }
    ~SyncCounter() { sqlite3_vfs_register(sReal, 1); }
    SyncCounter(const SyncCounter&) = delete;
    SyncCounter& operator=(const SyncCounter&) = delete;

    static int syncs() { return sSyncs.load(); }
    static int writes() { return sWrites.load(); }

private:
    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        const int rc = sReal->xOpen(sReal, name, file, flags, outFlags);
        if (file->pMethods)
            file->pMethods = wrapped(file->pMethods);
        return rc;
    }

    // One wrapped table per table of the real layer (it has one per kind of locking).
    static const sqlite3_io_methods* wrapped(const sqlite3_io_methods* real)
    {
        for (int i = 0; i < kinds; ++i) {
            if (sOriginals[i] == real || &sWrapped[i] == real)
                return &sWrapped[i];
            if (!sOriginals[i]) {
                sOriginals[i] = real;
                sWrapped[i] = *real;
                sWrapped[i].xSync = &SyncCounter::sync;
                sWrapped[i].xWrite = &SyncCounter::write;
                return &sWrapped[i];
            }
        }
        return real;
    }
    static const sqlite3_io_methods* original(const sqlite3_file* file)
    {
        for (int i = 0; i < kinds; ++i) {
            if (&sWrapped[i] == file->pMethods)
                return sOriginals[i];
        }
        return file->pMethods;
    }
    static int sync(sqlite3_file* file, int flags)
    {
        ++sSyncs;
        return original(file)->xSync(file, flags);
    }
    static int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
    {
        ++sWrites;
        return original(file)->xWrite(file, data, amount, offset);
    }

    static constexpr int kinds = 4;
    static inline sqlite3_vfs* sReal = nullptr;
    static inline sqlite3_vfs sVfs = {};
    static inline const sqlite3_io_methods* sOriginals[kinds] = {};
    static inline sqlite3_io_methods sWrapped[kinds] = {};
    static inline std::atomic<int> sSyncs{0};
    static inline std::atomic<int> sWrites{0};
};
