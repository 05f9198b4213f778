// The one lock of the library's automation boundary.
#include "platform/com/ApartmentLock.h"

#include <mutex>

namespace {

std::recursive_mutex& apartment()
{
    // Never destroyed: objects may be released by a host after this library's statics are gone.
    static auto* mutex = new std::recursive_mutex;
    return *mutex;
}

// How many holds this thread has on the lock; a recursive mutex keeps its count to itself.
thread_local int depthHere = 0;

} // namespace

ApartmentLock::ApartmentLock()
{
    apartment().lock();
    ++depthHere;
}

ApartmentLock::~ApartmentLock()
{
    --depthHere;
    apartment().unlock();
}

ApartmentLock::Released::Released()
    : mDepth(depthHere)
{
    for (int i = 0; i < mDepth; ++i)
        apartment().unlock();
    depthHere = 0;
}

ApartmentLock::Released::~Released()
{
    for (int i = 0; i < mDepth; ++i)
        apartment().lock();
    depthHere = mDepth;
}
