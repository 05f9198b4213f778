// The connection point container part of an object with events.
#include "platform/com/ConnectionPointContainer.h"

#include "platform/com/ComEnumerator.h"
#include "platform/com/DispatchObject.h"

ConnectionPointContainer::ConnectionPointContainer(DispatchObject& owner) : mOwner(owner), mPoint(owner, *this)
{}

void* ConnectionPointContainer::query(REFIID riid)
{
    return riid == IID_IConnectionPointContainer ? static_cast<IConnectionPointContainer*>(this) : nullptr;
}

HRESULT ConnectionPointContainer::QueryInterface(REFIID riid, void** ppvObject)
{
    return mOwner.QueryInterface(riid, ppvObject);
}

ULONG ConnectionPointContainer::AddRef()
{
    return mOwner.AddRef();
}

ULONG ConnectionPointContainer::Release()
{
    return mOwner.Release();
}

HRESULT ConnectionPointContainer::EnumConnectionPoints(IEnumConnectionPoints** ppEnum)
{
    if (!ppEnum)
        return E_POINTER;
    try {
        *ppEnum = new ConnectionPointEnumerator({&mPoint});
        return S_OK;
    } catch (...) {
        *ppEnum = nullptr;
        return E_OUTOFMEMORY;
    }
}

HRESULT ConnectionPointContainer::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP)
{
    if (!ppCP)
        return E_POINTER;
    *ppCP = nullptr;
    if (riid == GUID_NULL || riid != mPoint.interfaceId())
        return CONNECT_E_NOCONNECTION;
    *ppCP = &mPoint;
    mPoint.AddRef();
    return S_OK;
}
