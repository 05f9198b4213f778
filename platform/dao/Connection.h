// A Database's hold on its file's pooled SQLite connection, shared by the Database and every
// Recordset opened through it, so that a recordset never holds a dangling handle. Closing it
// detaches the recordsets (which then fail with error 3420); the pooled connection stays open
// for the next Database of the file. At its first use in each library call it checks that the
// path still names the file its connection has open, and takes a fresh connection when not,
// so a write never goes into a file no longer in its folder.
#pragma once

#include "platform/dao/PooledConnection.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
class Recordset;

class Connection
{
public:
    Connection(std::shared_ptr<PooledConnection> pooled, int busyTimeoutMs);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The SQLite handle to use now: checked against the path once per library call, waiting
    // for locks by this Database's rules and answering @@IDENTITY with this Database's insert.
    sqlite3* handle();
    bool isOpen() const { return mPooled != nullptr; }
    const QString& path() const { return mPath; }
    // The pooled connection's count of changes (see PooledConnection::generation).
    quint64 generation();

    // Detaches every recordset; the pooled connection stays for the next Database.
    void close();

    void attach(Recordset* recordset);
    void detach(Recordset* recordset);
    // Around every write on the connection (see PooledConnection::beforeWrite, afterWrite).
    void beforeWrite();
    void afterWrite();

    // While another connection holds a lock, a statement waits and retries for this long.
    void setBusyTimeout(int ms) { mBusyTimeoutMs = ms; }
    // Called on each wait for a lock, with the number of waits so far.
    void setBusyObserver(std::function<void(int)> observer);

private:
    void checkFile();

    std::shared_ptr<PooledConnection> mPooled;
    QString mPath;
    bool mReadOnly;
    int mBusyTimeoutMs;
    PooledConnection::BusyObserver mBusyObserver;
    quint64 mCheckedCall;
    // This Database's own last insert: the connection is shared, @@IDENTITY is not.
    qint64 mLastInsertRowid = 0;
    std::vector<Recordset*> mRecordsets;
};
