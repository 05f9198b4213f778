// The pool's map of open connections and its check before reuse.
#include "platform/dao/ConnectionPool.h"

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
        return created;
    }();
    return *pool;
}

std::shared_ptr<PooledConnection> ConnectionPool::acquire(const QString& file, bool readOnly)
{
    const std::lock_guard lock(mMutex);
    Entry& entry = mEntries[{file, readOnly}];
    if (!entry.connection || entry.connection->checkFileNow() != PooledConnection::SameFile) {
        // A connection whose file went stays with the Databases that use it (they open the new
        // file at their next call) and closes with the last of them.
        entry.connection.reset();
        std::shared_ptr<PooledConnection> opened;
        try {
            opened = PooledConnection::open(file, readOnly);
        } catch (...) {
            mEntries.erase({file, readOnly});
            throw;
        }
        if (!opened->poolable()) {
            mEntries.erase({file, readOnly});
            return opened;
        }
        entry.connection = std::move(opened);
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

void ConnectionPool::releaseIdle()
{
    const std::lock_guard lock(mMutex);
    std::erase_if(mEntries, [](const auto& item) { return item.second.connection.use_count() == 1; });
}
