// One SQLite connection to one file, kept open by the process's pool between the library's
// calls and shared by every Database of that file. It keeps the file in the rollback journal,
// knows the file it has open (device and inode) so a file replaced or deleted under its path
// is noticed, and keeps the register of open recordsets that are settled before each write
// and at the end of each call.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <sys/types.h>
#include <vector>

struct sqlite3;
class Recordset;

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

    // True while the path still names the file this connection has open: the same device and
    // inode through the path as the open descriptor. Where the file is the same but was
    // changed by someone else since this connection last looked, the page cache is let go and
    // the generation moves on, so nothing read before is taken for current.
    bool stillNamesItsFile();
    // Counts the changes this connection sees: moved on by each write through it and by a
    // change found from outside. Values kept from an earlier generation are read again.
    quint64 generation() const { return mGeneration; }

    // The waiting rules of the Database using the connection now.
    void useBusyRules(int timeoutMs, const BusyObserver& observer);

    void attach(Recordset* recordset);
    void detach(Recordset* recordset);
    // Before a write: every open recordset takes the rest of its rows and finishes its
    // statement, and values kept for updatable ones are dropped (the write may change them).
    void beforeWrite();
    // After a write: the file as this connection left it, so a later change from outside shows.
    void afterWrite();
    // At the end of a library call: every open recordset takes the rest of its rows (read-only)
    // or keys and values (updatable) and finishes its statement, so no lock outlives the call.
    void handOver();

private:
    PooledConnection(sqlite3* db, QString path, bool readOnly);
    static std::shared_ptr<PooledConnection> openAs(const QString& file, bool readOnly, const QByteArray& name,
                                                    int flags);
    static int onBusy(void* self, int attempts);
    void rememberFile();
    bool sameFileAsOpened(const struct stat& now) const;

    sqlite3* mDb;
    QString mPath;
    bool mReadOnly;
    dev_t mDevice = 0;
    ino_t mInode = 0;
    qint64 mModifiedNs = -1;
    qint64 mSize = -1;
    quint64 mGeneration = 0;
    int mBusyTimeoutMs = 10000;
    qint64 mBusySince = 0;
    BusyObserver mBusyObserver;
    std::vector<Recordset*> mRecordsets;
};
