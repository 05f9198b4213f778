// The process's pool of SQLite connections: one per file and way of opening (read-write or
// read-only), kept open between the library's calls, so opening and closing a database as the
// data classes do at every call parses no schema and refills no page cache. Thread-safe; the
// connections go when the library unloads.
//
// The end of each library call is its hand-over point: every recordset still open then
// finishes its statement, so between calls no connection holds a lock or leaves anything
// beside its file.
#pragma once

#include <QString>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class PooledConnection;

class ConnectionPool
{
public:
    static ConnectionPool& instance();

    // The connection to `file` (resolved, known to exist): the pooled one while its path still
    // names the file it has open, else a new one (a file replaced or deleted is opened afresh).
    std::shared_ptr<PooledConnection> acquire(const QString& file, bool readOnly);

    // The end of a library call: the recordsets of every connection hand over (see
    // PooledConnection::handOver), and the next call checks each file again before use.
    void endOfCall();
    // The number of the running call; moves on at each endOfCall.
    static quint64 currentCall() { return sCall.load(std::memory_order_relaxed); }

    // Every connection alive, pooled or not, registers here for the hand-over.
    void enlist(PooledConnection* connection);
    void discharge(PooledConnection* connection);

    // Lets go of every pooled connection no Database uses.
    void releaseIdle();

private:
    ConnectionPool() = default;

    struct Entry
    {
        std::shared_ptr<PooledConnection> connection;
        quint64 lastUse = 0;
    };
    void evictIdle();

    static constexpr std::size_t idleKept = 16;
    static inline std::atomic<quint64> sCall{1};

    std::recursive_mutex mMutex;
    std::map<std::pair<QString, bool>, Entry> mEntries;
    std::vector<PooledConnection*> mAlive;
    quint64 mUses = 0;
};
