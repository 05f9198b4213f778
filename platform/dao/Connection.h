// One open SQLite connection, shared by its Database and every Recordset opened on it, so that a
// recordset never holds a dangling handle. Closing it detaches the recordsets (which then fail
// with error 3420) before the handle goes; before any write it lets them settle their rows.
// A connection that writes keeps its file in the write-ahead log where it can: there a reader
// holds a snapshot of the file, so a recordset left open never blocks another connection. The
// log is folded back after each write and left when the last connection closes.
#pragma once

#include "platform/dao/WriteAheadLog.h"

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

    // Detaches every recordset, then closes the handle; the last connection to a file in the
    // log returns it to its rollback journal.
    void close();

    // Switches the file to the write-ahead log (see WriteAheadLog::enter); true when it is there
    // now. A switch that another connection's lock prevents is left to a later open.
    bool useWriteAheadLog();
    // Folds the log back into the file (see WriteAheadLog::fold). Runs after each commit, and
    // is called whenever a read of this connection ends, since that read may have put it off.
    void foldLog();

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
    static int onCommit(void* self, sqlite3* db, const char* schema, int frames);

    sqlite3* mDb;
    QString mPath;
    int mBusyTimeoutMs;
    qint64 mBusySince = 0;
    std::function<void(int)> mBusyObserver;
    std::vector<Recordset*> mRecordsets;
    WriteAheadLog mLog;
};
