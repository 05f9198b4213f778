// The layer's registration with SQLite, its open (each file wrapped around the layer below's own,
// database files given a JournalGuard), the names too long for the layer below, and the methods
// passed on unchanged.
#include "platform/dao/JournalGuardVfs.h"

#include "platform/dao/JournalGuard.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// SQLite's Unix layer keeps names in buffers of 512 bytes; names this long or longer are given
// to it through their folder's descriptor.
constexpr std::size_t longestNameBelow = 500;

// A journal or log whose path is too long for the layer below, opened through its folder:
// "/proc/self/fd/N/<file name>" names the same file in a few dozen bytes. Laid out as SQLite lays
// out its file names (four zero bytes before, an empty parameter list after), since the layer
// below may look for parameters after a name.
class ShortName
{
public:
    explicit ShortName(const char* path)
    {
        const char* slash = std::strrchr(path, '/');
        if (!slash)
            return; // SQLite names journals by full paths; without a folder there is no short name
        const std::string folder = slash == path ? std::string("/") : std::string(path, slash - path);
        mFolder = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const std::string name = "/proc/self/fd/" + std::to_string(mFolder) + slash;
        mBuffer.assign(4, '\0');
        mBuffer.insert(mBuffer.end(), name.begin(), name.end());
        mBuffer.insert(mBuffer.end(), 3, '\0');
    }
    ~ShortName()
    {
        if (mFolder >= 0)
            ::close(mFolder);
    }
    ShortName(const ShortName&) = delete;
    ShortName& operator=(const ShortName&) = delete;

    const char* name() const { return mFolder >= 0 ? mBuffer.data() + 4 : nullptr; }

private:
    int mFolder = -1;
    std::vector<char> mBuffer;
};

// A file of this layer: SQLite sees `base`; `below` is the layer below's file, kept in the same
// allocation right after this struct.
struct GuardedFile
{
    sqlite3_file base;
    sqlite3_file* below;
    JournalGuard* guard;  // database files only
    ShortName* shortName; // names too long for the layer below only
};

constexpr int guardedSize = int((sizeof(GuardedFile) + 7) & ~std::size_t(7));

sqlite3_vfs guardVfs;
sqlite3_vfs* unixVfs = nullptr;
int roomBelow = 0;
char guardName[64];
std::atomic<JournalGuardVfs::Log> guardLog{nullptr};

// The layer below: the process's default one (a test or a host may have put its own in front of
// SQLite's), unless it is this one or needs more room than this layer set aside for it.
sqlite3_vfs* below()
{
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    return vfs && vfs != &guardVfs && vfs->szOsFile <= roomBelow ? vfs : unixVfs;
}

GuardedFile* guarded(sqlite3_file* file)
{
    return reinterpret_cast<GuardedFile*>(file);
}

sqlite3_file* fileBelow(sqlite3_file* file)
{
    return guarded(file)->below;
}

void release(GuardedFile* file)
{
    delete file->guard;
    delete file->shortName;
    file->guard = nullptr;
    file->shortName = nullptr;
}

int fileClose(sqlite3_file* file)
{
    sqlite3_file* below = fileBelow(file);
    const int rc = below->pMethods->xClose(below);
    release(guarded(file));
    return rc;
}

int fileRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return fileBelow(file)->pMethods->xRead(fileBelow(file), buffer, amount, offset);
}

int fileWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    return fileBelow(file)->pMethods->xWrite(fileBelow(file), buffer, amount, offset);
}

int fileTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    return fileBelow(file)->pMethods->xTruncate(fileBelow(file), size);
}

int fileSync(sqlite3_file* file, int flags)
{
    return fileBelow(file)->pMethods->xSync(fileBelow(file), flags);
}

int fileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return fileBelow(file)->pMethods->xFileSize(fileBelow(file), size);
}

int fileLock(sqlite3_file* file, int level)
{
    if (JournalGuard* guard = guarded(file)->guard)
        return guard->lock(level);
    return fileBelow(file)->pMethods->xLock(fileBelow(file), level);
}

int fileUnlock(sqlite3_file* file, int level)
{
    if (JournalGuard* guard = guarded(file)->guard)
        return guard->unlock(level);
    return fileBelow(file)->pMethods->xUnlock(fileBelow(file), level);
}

int fileCheckReservedLock(sqlite3_file* file, int* reserved)
{
    return fileBelow(file)->pMethods->xCheckReservedLock(fileBelow(file), reserved);
}

int fileControl(sqlite3_file* file, int op, void* argument)
{
    return fileBelow(file)->pMethods->xFileControl(fileBelow(file), op, argument);
}

int fileSectorSize(sqlite3_file* file)
{
    return fileBelow(file)->pMethods->xSectorSize(fileBelow(file));
}

int fileDeviceCharacteristics(sqlite3_file* file)
{
    return fileBelow(file)->pMethods->xDeviceCharacteristics(fileBelow(file));
}

int fileShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory)
{
    sqlite3_file* below = fileBelow(file);
    return below->pMethods->iVersion >= 2 ? below->pMethods->xShmMap(below, region, size, extend, memory)
                                          : SQLITE_IOERR_SHMMAP;
}

int fileShmLock(sqlite3_file* file, int offset, int count, int flags)
{
    sqlite3_file* below = fileBelow(file);
    return below->pMethods->iVersion >= 2 ? below->pMethods->xShmLock(below, offset, count, flags)
                                          : SQLITE_IOERR_SHMLOCK;
}

void fileShmBarrier(sqlite3_file* file)
{
    sqlite3_file* below = fileBelow(file);
    if (below->pMethods->iVersion >= 2)
        below->pMethods->xShmBarrier(below);
}

int fileShmUnmap(sqlite3_file* file, int deleteFlag)
{
    sqlite3_file* below = fileBelow(file);
    return below->pMethods->iVersion >= 2 ? below->pMethods->xShmUnmap(below, deleteFlag) : SQLITE_OK;
}

int fileFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer)
{
    sqlite3_file* below = fileBelow(file);
    if (below->pMethods->iVersion >= 3)
        return below->pMethods->xFetch(below, offset, amount, pointer);
    *pointer = nullptr;
    return SQLITE_OK;
}

int fileUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer)
{
    sqlite3_file* below = fileBelow(file);
    return below->pMethods->iVersion >= 3 ? below->pMethods->xUnfetch(below, offset, pointer) : SQLITE_OK;
}

const sqlite3_io_methods guardedMethods = {
    3,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    fileShmMap,
    fileShmLock,
    fileShmBarrier,
    fileShmUnmap,
    fileFetch,
    fileUnfetch,
};

int openBelow(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    const int rc = vfs->xOpen(vfs, name, file, flags, outFlags);
    if (rc != SQLITE_OK && file->pMethods) {
        file->pMethods->xClose(file);
        file->pMethods = nullptr;
    }
    return rc;
}

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    GuardedFile* opened = guarded(file);
    *opened = GuardedFile{
        {nullptr}, reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + guardedSize), nullptr, nullptr};
    const char* nameBelow = name;
    if (name && std::strlen(name) >= longestNameBelow
        && (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL | SQLITE_OPEN_SUPER_JOURNAL))) {
        opened->shortName = new ShortName(name);
        nameBelow = opened->shortName->name();
        if (!nameBelow) {
            release(opened);
            return SQLITE_CANTOPEN;
        }
    }
    // A database opened only for reading is opened for writing below, where its file allows, so
    // that the connection can take the reserved lock to remove a journal with no transaction in
    // it. SQLite is told the file is read-only and never writes it.
    const bool mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const bool readOnly = mainDb && (flags & SQLITE_OPEN_READONLY) && !(flags & SQLITE_OPEN_URI);
    sqlite3_vfs* vfs = below();
    int opening = 0;
    int rc = SQLITE_CANTOPEN;
    if (readOnly)
        rc = openBelow(vfs, nameBelow, opened->below, (flags & ~SQLITE_OPEN_READONLY) | SQLITE_OPEN_READWRITE,
                       &opening);
    if (rc != SQLITE_OK)
        rc = openBelow(vfs, nameBelow, opened->below, flags, &opening);
    if (rc != SQLITE_OK) {
        release(opened);
        return rc;
    }
    if (readOnly)
        opening = (opening & ~SQLITE_OPEN_READWRITE) | SQLITE_OPEN_READONLY;
    if (outFlags)
        *outFlags = opening;
    if (mainDb && name)
        opened->guard = new JournalGuard(opened->below, name);
    file->pMethods = &guardedMethods;
    return SQLITE_OK;
}

int vfsDelete(sqlite3_vfs*, const char* name, int syncFolder)
{
    return below()->xDelete(below(), name, syncFolder);
}

int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* result)
{
    return below()->xAccess(below(), name, flags, result);
}

// The layer below starts a relative path from a working folder of at most 512 bytes; this layer
// starts it from one of any length.
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    std::string absolute = name;
    if (name[0] != '/') {
        char folder[PATH_MAX];
        if (!::getcwd(folder, sizeof folder))
            return SQLITE_CANTOPEN;
        absolute = std::string(folder) + "/" + name;
    }
    return below()->xFullPathname(below(), absolute.c_str(), size, out);
}

void* vfsDlOpen(sqlite3_vfs*, const char* name)
{
    return below()->xDlOpen(below(), name);
}

void vfsDlError(sqlite3_vfs*, int size, char* message)
{
    below()->xDlError(below(), size, message);
}

void (*vfsDlSym(sqlite3_vfs*, void* library, const char* symbol))(void)
{
    return below()->xDlSym(below(), library, symbol);
}

void vfsDlClose(sqlite3_vfs*, void* library)
{
    below()->xDlClose(below(), library);
}

int vfsRandomness(sqlite3_vfs*, int size, char* out)
{
    return below()->xRandomness(below(), size, out);
}

int vfsSleep(sqlite3_vfs*, int microseconds)
{
    return below()->xSleep(below(), microseconds);
}

int vfsCurrentTime(sqlite3_vfs*, double* now)
{
    return below()->xCurrentTime(below(), now);
}

int vfsGetLastError(sqlite3_vfs*, int size, char* message)
{
    return below()->xGetLastError(below(), size, message);
}

int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now)
{
    return below()->xCurrentTimeInt64(below(), now);
}

int vfsSetSystemCall(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call)
{
    return below()->xSetSystemCall(below(), name, call);
}

sqlite3_syscall_ptr vfsGetSystemCall(sqlite3_vfs*, const char* name)
{
    return below()->xGetSystemCall(below(), name);
}

const char* vfsNextSystemCall(sqlite3_vfs*, const char* name)
{
    return below()->xNextSystemCall(below(), name);
}

// At unload the layer leaves SQLite's list, so no later lookup by the process finds this code.
struct UnregisterAtUnload
{
    ~UnregisterAtUnload()
    {
        if (unixVfs)
            sqlite3_vfs_unregister(&guardVfs);
    }
} unregisterAtUnload;

} // namespace

const char* JournalGuardVfs::name()
{
    static const char* registered = [] {
        unixVfs = sqlite3_vfs_find("unix");
        const sqlite3_vfs* current = sqlite3_vfs_find(nullptr);
        roomBelow = std::max(unixVfs->szOsFile, current ? current->szOsFile : 0);
        // One name per loaded copy of the library, so that no copy ever reaches another's code.
        std::snprintf(guardName, sizeof guardName, "pevrolog-journal-guard-%p", static_cast<void*>(&guardVfs));
        guardVfs = {3,
                    guardedSize + roomBelow,
                    PATH_MAX,
                    nullptr,
                    guardName,
                    nullptr,
                    vfsOpen,
                    vfsDelete,
                    vfsAccess,
                    vfsFullPathname,
                    vfsDlOpen,
                    vfsDlError,
                    vfsDlSym,
                    vfsDlClose,
                    vfsRandomness,
                    vfsSleep,
                    vfsCurrentTime,
                    vfsGetLastError,
                    vfsCurrentTimeInt64,
                    vfsSetSystemCall,
                    vfsGetSystemCall,
                    vfsNextSystemCall};
        sqlite3_vfs_register(&guardVfs, 0);
        return guardName;
    }();
    return registered;
}

void JournalGuardVfs::setLog(Log log)
{
    guardLog.store(log);
}

void JournalGuardVfs::report(const QString& text)
{
    if (const Log log = guardLog.load())
        log(QStringLiteral("DAO.DBEngine"), text);
}
