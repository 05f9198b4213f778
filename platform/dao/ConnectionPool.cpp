// The pool's map of open connections, its check before reuse, and the hand-over at the end of
// each call, which the automation boundary's lock triggers when its outermost hold ends.
#include "platform/dao/ConnectionPool.h"

#include "platform/com/ApartmentLock.h"
#include "platform/dao/PooledConnection.h"

#include <algorithm>

namespace {

std::atomic<ConnectionPool*> createdPool{nullptr};

// At unload the pool lets its connections go; the pool itself stays, since a Database a host
// still holds may outlive this library's statics.
struct ReleaseAtUnload
{
    ~ReleaseAtUnload()
    {
        if (ConnectionPool* pool = createdPool.load())
            pool->releaseIdle();
    }
} releaseAtUnload;

} // namespace

ConnectionPool& ConnectionPool::instance()
{
    static ConnectionPool* pool = [] {
        auto* created = new ConnectionPool;
        createdPool.store(created);
        ApartmentLock::setCallEndHook([] { ConnectionPool::instance().endOfCall(); });
        return created;
    }();
    return *pool;
}

std::shared_ptr<PooledConnection> ConnectionPool::acquire(const QString& file, bool readOnly)
{
    const std::lock_guard lock(mMutex);
    Entry& entry = mEntries[{file, readOnly}];
    if (!entry.connection || !entry.connection->stillNamesItsFile()) {
        // A connection whose file went stays with the Databases that use it (they open the new
        // file at their next call) and closes with the last of them.
        entry.connection.reset();
        try {
            entry.connection = PooledConnection::open(file, readOnly);
        } catch (...) {
            mEntries.erase({file, readOnly});
            throw;
        }
    }
    entry.lastUse = ++mUses;
    std::shared_ptr<PooledConnection> connection = entry.connection;
    evictIdle();
    return connection;
}

void ConnectionPool::evictIdle()
{
    while (mEntries.size() > idleKept) {
        auto oldest = mEntries.end();
        for (auto it = mEntries.begin(); it != mEntries.end(); ++it) {
            if (it->second.connection.use_count() == 1
                && (oldest == mEntries.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        }
        if (oldest == mEntries.end())
            return;
        mEntries.erase(oldest);
    }
}

void ConnectionPool::endOfCall()
{
    const std::lock_guard lock(mMutex);
    sCall.fetch_add(1, std::memory_order_relaxed);
    for (PooledConnection* connection : std::vector<PooledConnection*>(mAlive))
        connection->handOver();
}

void ConnectionPool::enlist(PooledConnection* connection)
{
    const std::lock_guard lock(mMutex);
    mAlive.push_back(connection);
}

void ConnectionPool::discharge(PooledConnection* connection)
{
    const std::lock_guard lock(mMutex);
    mAlive.erase(std::remove(mAlive.begin(), mAlive.end(), connection), mAlive.end());
}

void ConnectionPool::releaseIdle()
{
    const std::lock_guard lock(mMutex);
    std::erase_if(mEntries, [](const auto& item) { return item.second.connection.use_count() == 1; });
}
