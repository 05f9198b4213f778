// The runtime's "On Error Resume Next" for one step: where a rule says that a step which fails
// is skipped and the caller goes on with the next, the step runs through resumeNext, so the
// rule has a name at every place it applies.
#pragma once

#include <type_traits>
#include <utility>

// Runs `step`. Whatever it raises is dropped unreported; what it did before that stays done.
template<class Step>
void resumeNext(Step&& step)
{
    try {
        std::forward<Step>(step)();
    } catch (...) {
    }
}

// The same for a step that yields a result: what `step` returns, or `fallback` when it raises.
template<class Step, class Fallback>
std::invoke_result_t<Step> resumeNextOr(Fallback&& fallback, Step&& step)
{
    try {
        return std::forward<Step>(step)();
    } catch (...) {
    }
    return std::invoke_result_t<Step>(std::forward<Fallback>(fallback));
}
