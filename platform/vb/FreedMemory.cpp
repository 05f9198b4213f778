// Releasing freed memory through glibc's malloc_trim; the resident set from /proc/self/statm.
#include "platform/vb/FreedMemory.h"

#include <cstdio>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

bool releaseFreedMemory()
{
#if defined(__GLIBC__)
    return malloc_trim(0) != 0;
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
