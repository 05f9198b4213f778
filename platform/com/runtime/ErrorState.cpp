// Each thread's current error object: SetErrorInfo replaces it, GetErrorInfo hands it
// over and leaves the thread without one. The slot holds the runtime's own copy of the
// object it is given: that one may be made by a component library, which its host may
// unload before the slot is emptied (at the latest when the thread ends), and releasing or
// reading it then would run code that is gone.
#include "platform/com/runtime/ErrorInfo.h"
#include "platform/com/runtime/RuntimeInternal.h"

#include <utility>

namespace {

struct ErrorSlot
{
    IErrorInfo* info = nullptr;
    ~ErrorSlot()
    {
        if (info)
            info->Release();
    }
};

thread_local ErrorSlot currentError;

IErrorInfo* runtimeCopy(IErrorInfo* given)
{
    GUID iid = GUID_NULL;
    BSTR source = nullptr;
    BSTR description = nullptr;
    given->GetGUID(&iid);
    given->GetSource(&source);
    given->GetDescription(&description);
    IErrorInfo* copy = new ErrorInfo(iid, comrt::fromBstr(source), comrt::fromBstr(description));
    SysFreeString(source);
    SysFreeString(description);
    return copy;
}

} // namespace

namespace comrt {

void setRuntimeError(const QString& source, const QString& description)
{
    ErrorInfo::set(GUID_NULL, source, description);
}

} // namespace comrt

HRESULT GetErrorInfo(ULONG, IErrorInfo** pperrinfo)
{
    if (!pperrinfo)
        return E_INVALIDARG;
    *pperrinfo = std::exchange(currentError.info, nullptr);
    return *pperrinfo ? S_OK : S_FALSE;
}

HRESULT SetErrorInfo(ULONG, IErrorInfo* perrinfo)
{
    IErrorInfo* kept = perrinfo ? runtimeCopy(perrinfo) : nullptr;
    if (IErrorInfo* old = std::exchange(currentError.info, kept))
        old->Release();
    return S_OK;
}
