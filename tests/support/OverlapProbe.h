// Notes how many runs are inside one stretch of code at the same moment, for tests that prove
// two threads never run in it together: each run stays a while, so an overlap would show.
#pragma once

#include <atomic>
#include <thread>

struct OverlapProbe
{
    void enter()
    {
        const int now = ++inside;
        int seen = most.load();
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        for (int i = 0; i < 200; ++i)
            std::this_thread::yield();
        --inside;
    }

    std::atomic<int> inside = 0;
    // The most runs that were inside at once.
    std::atomic<int> most = 0;
};
