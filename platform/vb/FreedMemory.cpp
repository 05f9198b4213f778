// Releasing freed memory through glibc's malloc_trim; the resident set from /proc/self/statm.
#include "platform/vb/FreedMemory.h"

#include <atomic>
#include <cstdio>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Growth of the resident set since the last release below which nothing is given back: what a
// small window frees is taken again by the next one, and each page given back costs a fault when
// it is. The heaps' count of free bytes cannot decide this, since a trim leaves the free blocks
// in place and only drops their pages.
constexpr qint64 WorthReleasing = 8 * 1024 * 1024;

std::atomic<qint64> residentAfterRelease{0};

} // namespace

bool releaseFreedMemory()
{
#if defined(__GLIBC__)
    if (residentBytes() - residentAfterRelease.load() < WorthReleasing)
        return false;
    const bool released = malloc_trim(0) != 0;
    residentAfterRelease.store(residentBytes());
    return released;
#else
    return false;
#endif
}

qint64 residentBytes()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    long long total = 0;
    long long resident = 0;
    const bool read = std::fscanf(statm, "%lld %lld", &total, &resident) == 2;
    std::fclose(statm);
    return read ? qint64(resident) * sysconf(_SC_PAGESIZE) : 0;
}
