// The shared SQLite connection: its busy handler, the switch to the write-ahead log (kept off on
// network file systems, whose shared memory is not shared between machines), and the register
// of open recordsets, which it settles before a write and detaches before the handle closes.
#include "platform/dao/Connection.h"

#include "platform/dao/Recordset.h"

#include <algorithm>
#include <chrono>
#include <sqlite3.h>
#include <utility>

namespace {

// While it lives, the connection's busy handler gives up at once: the log is entered, folded
// and left only when nobody stands in the way, never after a wait.
class NoWaiting
{
public:
    explicit NoWaiting(int& busyTimeoutMs) : mTimeout(busyTimeoutMs), mKept(std::exchange(busyTimeoutMs, 0)) {}
    ~NoWaiting() { mTimeout = mKept; }
    NoWaiting(const NoWaiting&) = delete;
    NoWaiting& operator=(const NoWaiting&) = delete;

private:
    int& mTimeout;
    int mKept;
};

} // namespace

Connection::Connection(sqlite3* db, QString path, int busyTimeoutMs)
    : mDb(db), mPath(std::move(path)), mBusyTimeoutMs(busyTimeoutMs), mLog(mPath)
{
    sqlite3_busy_handler(mDb, &Connection::onBusy, this);
    // Every commit made in the log folds it back into the file at once. The hook is set on
    // every connection: one whose own switch failed still follows the file into the log when
    // another connection switches it.
    sqlite3_wal_hook(mDb, &Connection::onCommit, this);
}

Connection::~Connection()
{
    close();
}

void Connection::close()
{
    if (!mDb)
        return;
    const std::vector<Recordset*> open = std::move(mRecordsets);
    mRecordsets.clear();
    for (Recordset* recordset : open)
        recordset->detach();
    // Its recordsets' reads are over: what they held back is folded before the handle goes,
    // since SQLite folds on close only for the file's last connection.
    foldLog();
    sqlite3_close_v2(mDb);
    mDb = nullptr;
    mLog.leave();
}

bool Connection::useWriteAheadLog()
{
    const NoWaiting noWaiting(mBusyTimeoutMs);
    return mLog.enter(mDb);
}

void Connection::foldLog()
{
    if (!mDb)
        return;
    const NoWaiting noWaiting(mBusyTimeoutMs);
    mLog.fold(mDb);
}

int Connection::onCommit(void* self, sqlite3*, const char*, int)
{
    static_cast<Connection*>(self)->foldLog();
    return SQLITE_OK;
}

void Connection::attach(Recordset* recordset)
{
    mRecordsets.push_back(recordset);
}

void Connection::detach(Recordset* recordset)
{
    mRecordsets.erase(std::remove(mRecordsets.begin(), mRecordsets.end(), recordset), mRecordsets.end());
}

void Connection::settleRecordsets()
{
    for (Recordset* recordset : std::vector<Recordset*>(mRecordsets))
        recordset->settle();
}

int Connection::onBusy(void* data, int attempts)
{
    auto* self = static_cast<Connection*>(data);
    const qint64 now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch()).count();
    if (attempts == 0)
        self->mBusySince = now;
    if (now - self->mBusySince >= self->mBusyTimeoutMs)
        return 0;
    if (self->mBusyObserver)
        self->mBusyObserver(attempts + 1);
    // Short waits first: most locks are held for one statement of the other process.
    sqlite3_sleep(std::min(1 << std::min(attempts, 5), 50));
    return 1;
}
