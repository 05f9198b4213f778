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

std::atomic<void (*)()> callEndHook{nullptr};

void callEnded()
{
    if (auto hook = callEndHook.load()) {
        try {
            hook();
        } catch (...) {
            // The call itself is finished: an error of the hand-over after it must not turn
            // it into a failure, and there is nobody left to report it to.
        }
    }
}

} // namespace

void ApartmentLock::setCallEndHook(void (*hook)())
{
    callEndHook.store(hook);
}

ApartmentLock::ApartmentLock()
{
    apartment().lock();
    ++depthHere;
}

ApartmentLock::~ApartmentLock()
{
    if (depthHere == 1)
        callEnded();
    --depthHere;
    apartment().unlock();
}

ApartmentLock::Released::Released() : mDepth(depthHere)
{
    if (mDepth > 0)
        callEnded();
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
