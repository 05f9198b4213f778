// The counts behind DllCanUnloadNow: live objects of this library and outstanding
// LockServer calls. Each component library has its own counts.
#pragma once

#include <atomic>

class ServerLock
{
public:
    static void objectCreated() { sObjects.fetch_add(1); }
    static void objectDestroyed() { sObjects.fetch_sub(1); }
    static void lock() { sLocks.fetch_add(1); }
    // An unlock without a lock is ignored rather than letting the count go negative.
    static void unlock()
    {
        long n = sLocks.load();
        while (n > 0 && !sLocks.compare_exchange_weak(n, n - 1)) {
        }
    }

    static long objectCount() { return sObjects.load(); }
    static long lockCount() { return sLocks.load(); }
    static bool canUnload() { return objectCount() == 0 && lockCount() == 0; }

private:
    static inline std::atomic<long> sObjects{0};
    static inline std::atomic<long> sLocks{0};
};
