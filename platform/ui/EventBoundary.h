// EventBoundary: what every event handler of a window runs inside; the windows reach it through
// WindowHandlers, which names each handler. The handler holds the library's lock for its own
// run, so it never overlaps another thread's call, and whatever it raises is caught and written
// to the component log as type 4 under the handler's name: nothing reaches Qt's event loop. The
// component log lives above this folder; the library registers its writer when it starts (until
// then a failure goes to Qt's warning output).
#pragma once

#include <QString>
#include <functional>

class ComError;

namespace EventBoundary {

// Writes one handler failure: the handler's name and the error's description.
using FailureLog = void (*)(const QString& handler, const QString& description);
// Registers the writer (null goes back to Qt's warning output).
void setFailureLog(FailureLog log);

// Runs `handler` under the lock. When it raises, the failure is logged under `name` and then
// `afterFailure`, when given, runs with the error (a window that tells the candidate); a
// failure of that is dropped too. True when the handler ran to its end.
bool run(const QString& name, const std::function<void()>& handler,
         const std::function<void(const ComError&)>& afterFailure = {});

} // namespace EventBoundary
