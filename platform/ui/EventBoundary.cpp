// Every error a handler may raise is taken as the library's one error type before it is
// logged, so the log and the window's own reaction see the same number and description.
#include "platform/ui/EventBoundary.h"

#include "platform/com/ApartmentLock.h"
#include "platform/com/ComError.h"
#include "platform/vb/ResumeNext.h"

#include <atomic>

namespace {

std::atomic<EventBoundary::FailureLog> failureLog = nullptr;

void writeFailure(const QString& name, const QString& description)
{
    if (const EventBoundary::FailureLog log = failureLog.load())
        log(name, description);
    else
        qWarning("%s: %s", qUtf8Printable(name), qUtf8Printable(description));
}

} // namespace

void EventBoundary::setFailureLog(FailureLog log)
{
    failureLog = log;
}

bool EventBoundary::run(const QString& name, const std::function<void()>& handler,
                        const std::function<void(const ComError&)>& afterFailure)
{
    const ApartmentLock apartment;
    const std::optional<ComError> error = ComError::raisedBy(handler);
    if (!error)
        return true;
    resumeNext([&] { writeFailure(name, error->description()); });
    if (afterFailure)
        resumeNext([&] { afterFailure(*error); });
    return false;
}
