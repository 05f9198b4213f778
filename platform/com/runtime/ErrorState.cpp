// Each thread's current error object: SetErrorInfo replaces it, GetErrorInfo hands it
// over and leaves the thread without one.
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
    if (perrinfo)
        perrinfo->AddRef();
    if (IErrorInfo* old = std::exchange(currentError.info, perrinfo))
        old->Release();
    return S_OK;
}
