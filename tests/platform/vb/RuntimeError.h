// The runtime error number a call raises, or 0 when it returns normally: lets tables of cases
// state the expected error beside the input.
#pragma once

#include "platform/com/ComError.h"

#include <functional>

inline int runtimeError(const std::function<void()>& call)
{
    try {
        call();
    } catch (const ComError& e) {
        return e.number();
    }
    return 0;
}
