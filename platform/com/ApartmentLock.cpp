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

} // namespace

ApartmentLock::ApartmentLock()
{
    apartment().lock();
}

ApartmentLock::~ApartmentLock()
{
    apartment().unlock();
}
