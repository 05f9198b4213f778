// The one lock of the library's automation boundary.
#include "platform/com/ApartmentLock.h"

#include <atomic>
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

std::atomic<void (*)()> endOfCallHook{nullptr};

void endOfCall()
{
    if (auto hook = endOfCallHook.load()) {
        try {
            hook();
        } catch (...) {
            // The call itself is finished: an error after it must not turn it into a failure,
            // and there is nobody left to report it to.
        }
    }
}

} // namespace

void ApartmentLock::setEndOfCallHook(void (*hook)())
{
    endOfCallHook.store(hook);
}

ApartmentLock::ApartmentLock()
{
    apartment().lock();
    ++depthHere;
}

ApartmentLock::~ApartmentLock()
{
    if (depthHere == 1)
        endOfCall();
    --depthHere;
    apartment().unlock();
}

ApartmentLock::Released::Released() : mDepth(depthHere)
{
    if (mDepth > 0)
        endOfCall();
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
