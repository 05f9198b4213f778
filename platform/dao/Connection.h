// One open SQLite connection, shared by its Database and every Recordset opened on it, so that a
// recordset never holds a dangling handle. Closing it detaches the recordsets (which then fail
// with error 3420) before the handle goes; before any write it lets them settle their rows.
// A connection that writes keeps its file in the write-ahead log where it can: there a reader
// holds a snapshot of the file, so a recordset left open never blocks another connection.
#pragma once

#include <QString>
#include <functional>
#include <vector>

struct sqlite3;
class Recordset;

class Connection
{
public:
    Connection(sqlite3* db, QString path, int busyTimeoutMs);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return mDb; }
    bool isOpen() const { return mDb != nullptr; }
    const QString& path() const { return mPath; }

    // Detaches every recordset, then closes the handle.
    void close();

    // Switches the file to the write-ahead log unless it is there already; true when it is
    // there now. The file stays in its rollback journal, and works as before, where the log
    // cannot be used: a file or folder that cannot be written, a file system that cannot share
    // memory between processes, or another connection holding a lock at this moment (the
    // switch is then left to a later open, and never waited for).
    bool useWriteAheadLog();

    void attach(Recordset* recordset);
    void detach(Recordset* recordset);
    // Called before every write on this connection: the open recordsets take what they still
    // need from their statements, so no statement reads across a change.
    void settleRecordsets();

    // While another connection holds a lock, a statement waits and retries for this long.
    void setBusyTimeout(int ms) { mBusyTimeoutMs = ms; }
    // Called on each wait for a lock, with the number of waits so far.
    void setBusyObserver(std::function<void(int)> observer) { mBusyObserver = std::move(observer); }

private:
    static int onBusy(void* self, int attempts);

    sqlite3* mDb;
    QString mPath;
    int mBusyTimeoutMs;
    qint64 mBusySince = 0;
    std::function<void(int)> mBusyObserver;
    std::vector<Recordset*> mRecordsets;
};
