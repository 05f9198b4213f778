// The handlers of one owner, each through EventBoundary under its logged name.
#include "platform/ui/WindowHandlers.h"

#include "platform/ui/EventBoundary.h"

WindowHandlers::WindowHandlers(QString owner, Reaction afterFailure)
    : mOwner(std::move(owner)), mAfterFailure(std::move(afterFailure))
{}

void WindowHandlers::run(QAnyStringView handler, const std::function<void()>& body, const Reaction& afterFailure) const
{
    EventBoundary::run(mOwner + u'.' + handler.toString(), body, afterFailure ? afterFailure : mAfterFailure);
}
