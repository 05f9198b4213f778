// The registry of the practice-log window's show function.
#include "records/ShowDlgHook.h"

namespace {
ShowDlgHook registered = nullptr;
} // namespace

void setShowDlgHook(ShowDlgHook hook)
{
    registered = hook;
}

ShowDlgHook showDlgHook()
{
    return registered;
}
