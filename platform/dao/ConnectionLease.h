// A Database's lease on its file's pooled SQLite connection, shared by the Database and every
// Recordset opened through it, so that a recordset never holds a dangling handle. It keeps the
// Database's open recordsets, which closing it detaches (they then fail with error 3420); the
// pooled connection stays open for the next Database of the file. At its first use in each
// library call it checks the file once (see PooledConnection::checkFile) and moves to a fresh
// connection when the path names another file, so a write never goes into a file no longer in
// its folder.
#pragma once

#include "platform/dao/PooledConnection.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
class Recordset;

class ConnectionLease
{
public:
    ConnectionLease(std::shared_ptr<PooledConnection> pooled, int busyTimeoutMs);
    ~ConnectionLease();
    ConnectionLease(const ConnectionLease&) = delete;
    ConnectionLease& operator=(const ConnectionLease&) = delete;

    // The SQLite handle to use now: its file checked once per library call, waiting for locks
    // by this Database's rules and answering @@IDENTITY with this Database's insert.
    sqlite3* handle();
    // The file check alone, once per library call (see PooledConnection::checkFile).
    void checkFile();
    bool isOpen() const { return mPooled != nullptr; }
    const QString& path() const { return mPath; }
    // The file and the change count of the connection in use (see PooledConnection).
    FileId fileId() const { return mPooled->fileId(); }
    quint64 generation() const { return mPooled->generation(); }

    // Detaches every recordset; the pooled connection stays for the next Database.
    void close();

    void attach(Recordset* recordset);
    void detach(Recordset* recordset);
    // After every write through the connection (see PooledConnection::afterWrite).
    void afterWrite();

    // While another connection holds a lock, a statement waits and retries for this long.
    void setBusyTimeout(int ms) { mBusyTimeoutMs = ms; }
    // Called on each wait for a lock, with the number of waits so far.
    void setBusyObserver(std::function<void(int)> observer);

private:
    std::shared_ptr<PooledConnection> mPooled;
    QString mPath;
    bool mReadOnly;
    int mBusyTimeoutMs;
    PooledConnection::BusyObserver mBusyObserver;
    quint64 mCheckedCall;
    // This Database's own last insert: the connection is shared, @@IDENTITY is not.
    qint64 mLastInsertRowid = 0;
    // The one list of this Database's open recordsets.
    std::vector<Recordset*> mRecordsets;
};
