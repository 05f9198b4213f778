// One SQLite connection to one file, kept open by the process's pool between the library's
// calls and shared by every Database of that file. It keeps the file in the rollback journal,
// knows the file it has open (device and inode) so a file replaced or deleted under its path
// is noticed, and counts the changes it sees, so values kept from before a change are read
// again. No list keeps a statement open on it: an idle connection holds no lock.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <sys/types.h>

struct sqlite3;

// A file as the system knows it, whatever path names it.
struct FileId
{
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileId&) const = default;
};

class PooledConnection
{
public:
    using BusyObserver = std::shared_ptr<const std::function<void(int)>>;

    // Opens `file` (already resolved and checked to exist); a file that is not a database is
    // error 3343, any other failure the engine's error. Opened for writing, the file is put in
    // the rollback journal (folding a log an earlier build left) with `synchronous` FULL.
    static std::shared_ptr<PooledConnection> open(const QString& file, bool readOnly);
    ~PooledConnection();
    PooledConnection(const PooledConnection&) = delete;
    PooledConnection& operator=(const PooledConnection&) = delete;

    sqlite3* handle() const { return mDb; }
    const QString& path() const { return mPath; }
    bool readOnly() const { return mReadOnly; }
    FileId fileId() const { return mFile; }
    // False for a connection that could not take its file out of the write-ahead log (another
    // process still holds it there): it is not pooled, so the next opening tries again.
    bool poolable() const { return mPoolable; }

    enum FileState { SameFile, OtherFile };
    // The file check, made once per library call, before the connection's first use in it: one
    // `stat` of the path. Another file (device, inode), none, or a file this process may no
    // longer write gives OtherFile, for good: the connection's users open the path afresh. A
    // file changed since this connection last looked (size, modification or change time) has
    // the page cache dropped and the generation moved on; so has every file on a file system
    // whose times are whole seconds, where a change within the second shows in none of them.
    FileState checkFile();
    // The same check made now, whether or not this call made it already (opening a Database).
    FileState checkFileNow();
    // Counts the changes this connection sees: moved on by each write through it and by a
    // change found from outside. Values kept from an earlier generation are read again. Unique
    // across connections, so a value never matches another connection's count.
    quint64 generation() const { return mGeneration; }

    // The waiting rules of the Database using the connection now.
    void useBusyRules(int timeoutMs, const BusyObserver& observer);
    // After a write: the file as this connection left it, so a later change from outside shows.
    void afterWrite();

private:
    PooledConnection(sqlite3* db, QString path, bool readOnly);
    static std::shared_ptr<PooledConnection> openAs(const QString& file, bool readOnly, const QByteArray& name,
                                                    int flags);
    static int onBusy(void* self, int attempts);
    void rememberFile(const struct stat& info);
    void moveGeneration();

    sqlite3* mDb;
    QString mPath;
    QByteArray mEncodedPath; // the path as the system takes it, for the check at each call
    bool mReadOnly;
    bool mPoolable = true;
    FileId mFile;
    qint64 mModifiedNs = -1;
    qint64 mChangedNs = -1;
    qint64 mSize = -1;
    quint64 mGeneration;
    quint64 mCheckedCall = 0;
    FileState mState = SameFile;
    int mBusyTimeoutMs = 10000;
    qint64 mBusySince = 0;
    BusyObserver mBusyObserver;
};
