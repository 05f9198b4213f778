// The error a call raises, for tests that check which error a member gives.
#pragma once

#include "platform/com/ComError.h"

#include <optional>

// The error number that `call` raises, or nothing when it returns.
template<class Call>
std::optional<int> errorOf(Call&& call)
{
    try {
        call();
    } catch (const ComError& e) {
        return e.number();
    }
    return std::nullopt;
}
