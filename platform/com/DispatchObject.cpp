// IUnknown, IDispatch and ISupportErrorInfo for the library's classes. No exception leaves
// an interface method: a member's ComError becomes DISP_E_EXCEPTION with its error info.
#include "platform/com/DispatchObject.h"

#include "platform/com/ApartmentLock.h"
#include "platform/com/ComError.h"
#include "platform/com/ServerLock.h"
#include "platform/com/runtime/ErrorInfo.h"

#include <cstring>
#include <new>

namespace {

// An interface id only objects of this very library answer (the bytes of an address in
// it), so an object from another library with the same classes is never taken for ours.
const IID& thisLibraryIid()
{
    static const IID iid = [] {
        IID result = {0x5045564F, 0x4F42, 0x4A43, {}};
        const auto address = reinterpret_cast<std::uintptr_t>(&thisLibraryIid);
        std::memcpy(result.Data4, &address, sizeof result.Data4);
        return result;
    }();
    return iid;
}

void fillException(EXCEPINFO* info, HRESULT scode, const QString& source, const QString& description)
{
    if (!info)
        return;
    std::memset(info, 0, sizeof *info);
    info->scode = scode;
    info->bstrSource = toBstr(source);
    info->bstrDescription = toBstr(description);
}

} // namespace

DispatchObject::DispatchObject()
{
    ServerLock::objectCreated();
}

DispatchObject::~DispatchObject()
{
    ServerLock::objectDestroyed();
}

HRESULT DispatchObject::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    *ppvObject = nullptr;
    const IID& own = dispatchTable().interfaceId();
    if (riid == IID_IUnknown || riid == IID_IDispatch || (riid == own && own != GUID_NULL))
        *ppvObject = asDispatch();
    else if (riid == IID_ISupportErrorInfo)
        *ppvObject = static_cast<ISupportErrorInfo*>(this);
    else if (riid == thisLibraryIid())
        *ppvObject = this;
    else
        *ppvObject = queryMoreInterfaces(riid);
    if (!*ppvObject)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG DispatchObject::AddRef()
{
    return ++mRefs;
}

ULONG DispatchObject::Release()
{
    const ULONG left = --mRefs;
    if (left == 0) {
        // Going away releases what the object holds, which other objects may share.
        const ApartmentLock apartment;
        delete this;
    }
    return left;
}

HRESULT DispatchObject::GetTypeInfoCount(UINT* pctinfo)
{
    if (!pctinfo)
        return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

HRESULT DispatchObject::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    if (!ppTInfo)
        return E_POINTER;
    *ppTInfo = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT DispatchObject::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId)
{
    if (!rgszNames || !rgDispId || cNames == 0)
        return E_INVALIDARG;
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    try {
        const ApartmentLock apartment;
        // Only the member's own name is known; names of its parameters are not.
        HRESULT hr = S_OK;
        for (UINT i = 0; i < cNames; ++i) {
            rgDispId[i] = DISPID_UNKNOWN;
            if (i == 0 && rgszNames[0])
                rgDispId[0] = dispatchTable().idOf(QStringView(rgszNames[0]));
            if (rgDispId[i] == DISPID_UNKNOWN)
                hr = DISP_E_UNKNOWNNAME;
        }
        return hr;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT DispatchObject::Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags, DISPPARAMS* pDispParams,
                               VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr)
{
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (!pDispParams || (pDispParams->cArgs && !pDispParams->rgvarg)
        || (pDispParams->cNamedArgs && !pDispParams->rgdispidNamedArgs) || pDispParams->cNamedArgs > pDispParams->cArgs)
        return E_INVALIDARG;
    const bool isPut = wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    // The value of a property write is the one named argument there may be.
    if (pDispParams->cNamedArgs > 1
        || (pDispParams->cNamedArgs == 1 && (!isPut || pDispParams->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)))
        return DISP_E_NONAMEDARGS;
    if (isPut && pDispParams->cArgs == 0)
        return DISP_E_BADPARAMCOUNT;

    // One call at a time in the whole library; the object is released (if it must be) before
    // the next call comes in.
    const ApartmentLock apartment;
    // The member may drop the last outside reference to this object; it lives to the end.
    ComPtr<DispatchObject> keepAlive(this);
    try {
        const DispatchMember* member = dispatchTable().find(dispIdMember, wFlags);
        if (!member)
            return DISP_E_MEMBERNOTFOUND;
        // A property write returns nothing.
        DispatchCall call(*pDispParams, isPut ? nullptr : pVarResult, member->parameterCount, member->defaults);
        HRESULT hr = call.checkCount();
        if (SUCCEEDED(hr))
            hr = member->invoke(*this, call);
        if (FAILED(hr) && puArgErr
            && (hr == DISP_E_TYPEMISMATCH || hr == DISP_E_PARAMNOTFOUND || hr == DISP_E_OVERFLOW
                || hr == DISP_E_PARAMNOTOPTIONAL))
            *puArgErr = call.failedArgument();
        return hr;
    } catch (const ComError& error) {
        return raise(error, pExcepInfo);
    } catch (const std::bad_alloc&) {
        return raise(ComError::runtime(7), pExcepInfo);
    } catch (const std::exception& error) {
        return raise(ComError(E_FAIL, QString(), QString::fromLocal8Bit(error.what())), pExcepInfo);
    } catch (...) {
        return raise(ComError(E_UNEXPECTED, QString(), QStringLiteral("Unexpected error")), pExcepInfo);
    }
}

HRESULT DispatchObject::InterfaceSupportsErrorInfo(REFIID riid)
{
    const IID& own = dispatchTable().interfaceId();
    return riid == IID_IDispatch || (riid == own && own != GUID_NULL) ? S_OK : S_FALSE;
}

void* DispatchObject::queryMoreInterfaces(REFIID)
{
    return nullptr;
}

DispatchObject* DispatchObject::fromInterface(IUnknown* object)
{
    if (!object)
        return nullptr;
    void* found = nullptr;
    if (FAILED(object->QueryInterface(thisLibraryIid(), &found)) || !found)
        return nullptr;
    auto* self = static_cast<DispatchObject*>(found);
    // The caller's ComPtr takes its own reference.
    self->Release();
    return self;
}

HRESULT DispatchObject::raise(const ComError& error, EXCEPINFO* info)
{
    try {
        const QString source = error.source().isEmpty() ? dispatchTable().name() : error.source();
        const IID& own = dispatchTable().interfaceId();
        ErrorInfo::set(own == GUID_NULL ? IID_IDispatch : own, source, error.description());
        fillException(info, error.hresult(), source, error.description());
        return DISP_E_EXCEPTION;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}
