// The process's pool of SQLite connections: one per file and way of opening (read-write or
// read-only), kept open between the library's calls, so opening and closing a database as the
// data classes do at every call parses no schema and refills no page cache. Thread-safe; the
// connections go when the library unloads. A connection leaves the pool only when nothing
// else holds it: a Database's lease, and through it every list, keeps its connection alive.
//
// The pool also counts the library's calls: the end of a call (endOfCall, which the automation
// boundary runs when its outermost hold ends) only moves the count on, so that each file is
// checked again once before its first use in the next call.
#pragma once

#include <QString>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

class PooledConnection;

class ConnectionPool
{
public:
    static ConnectionPool& instance();

    // The connection to `file` (resolved, known to exist): the pooled one while its file check
    // finds the same file, else a new one (a file replaced or deleted is opened afresh).
    std::shared_ptr<PooledConnection> acquire(const QString& file, bool readOnly);

    // The end of a library call.
    static void endOfCall() { sCall.fetch_add(1, std::memory_order_relaxed); }
    // The number of the running call; moves on at each endOfCall.
    static quint64 currentCall() { return sCall.load(std::memory_order_relaxed); }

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

    std::mutex mMutex;
    std::map<std::pair<QString, bool>, Entry> mEntries;
    quint64 mUses = 0;
};
