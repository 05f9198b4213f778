// The error object handed to hosts through GetErrorInfo.
#include "platform/com/runtime/ErrorInfo.h"

#include "platform/com/runtime/ComApi.h"

namespace {

HRESULT copyText(const QString& text, BSTR* out)
{
    if (!out)
        return E_POINTER;
    *out = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.utf16()), UINT(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

} // namespace

void ErrorInfo::set(const GUID& iid, const QString& source, const QString& description)
{
    auto* info = new ErrorInfo(iid, source, description);
    SetErrorInfo(0, info);
    info->Release();
}

ErrorInfo::ErrorInfo(const GUID& iid, QString source, QString description)
    : mIid(iid), mSource(std::move(source)), mDescription(std::move(description))
{}

HRESULT ErrorInfo::GetGUID(GUID* pGUID)
{
    if (!pGUID)
        return E_POINTER;
    *pGUID = mIid;
    return S_OK;
}

HRESULT ErrorInfo::GetSource(BSTR* pBstrSource)
{
    return copyText(mSource, pBstrSource);
}

HRESULT ErrorInfo::GetDescription(BSTR* pBstrDescription)
{
    return copyText(mDescription, pBstrDescription);
}

HRESULT ErrorInfo::GetHelpFile(BSTR* pBstrHelpFile)
{
    return copyText(QString(), pBstrHelpFile);
}

HRESULT ErrorInfo::GetHelpContext(DWORD* pdwHelpContext)
{
    if (!pdwHelpContext)
        return E_POINTER;
    *pdwHelpContext = 0;
    return S_OK;
}
