// Making objects of one class for CoCreateInstance.
#include "platform/com/ClassFactory.h"

#include "platform/com/ApartmentLock.h"
#include "platform/com/ComError.h"
#include "platform/com/ServerLock.h"
#include "platform/com/runtime/ErrorInfo.h"

#include <new>

HRESULT ClassFactory::CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    *ppvObject = nullptr;
    if (pUnkOuter)
        return CLASS_E_NOAGGREGATION;
    try {
        const ApartmentLock apartment;
        const ComPtr<DispatchObject> object = mEntry.create();
        return object->QueryInterface(riid, ppvObject);
    } catch (const ComError& error) {
        ErrorInfo::set(IID_IClassFactory,
                       error.source().isEmpty() ? QString::fromLatin1(mEntry.progId) : error.source(),
                       error.description());
        return error.hresult();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT ClassFactory::LockServer(BOOL fLock)
{
    if (fLock)
        ServerLock::lock();
    else
        ServerLock::unlock();
    return S_OK;
}
