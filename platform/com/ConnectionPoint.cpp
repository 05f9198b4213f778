// Advise, Unadvise and synchronous event delivery to IDispatch sinks.
#include "platform/com/ConnectionPoint.h"

#include "platform/com/ApartmentLock.h"
#include "platform/com/ComEnumerator.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/VariantConversion.h"

#include <vector>

ConnectionPoint::ConnectionPoint(DispatchObject& owner, IConnectionPointContainer& container)
    : mOwner(owner), mContainer(container)
{}

ConnectionPoint::~ConnectionPoint() = default;

const IID& ConnectionPoint::interfaceId() const
{
    return mOwner.dispatchTable().eventInterfaceId();
}

HRESULT ConnectionPoint::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return E_POINTER;
    *ppvObject = nullptr;
    if (riid != IID_IUnknown && riid != IID_IConnectionPoint)
        return E_NOINTERFACE;
    *ppvObject = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

ULONG ConnectionPoint::AddRef()
{
    return mOwner.AddRef();
}

ULONG ConnectionPoint::Release()
{
    return mOwner.Release();
}

HRESULT ConnectionPoint::GetConnectionInterface(IID* pIID)
{
    if (!pIID)
        return E_POINTER;
    *pIID = interfaceId();
    return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** ppCPC)
{
    if (!ppCPC)
        return E_POINTER;
    *ppCPC = &mContainer;
    mContainer.AddRef();
    return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* pUnkSink, DWORD* pdwCookie)
{
    if (!pUnkSink || !pdwCookie)
        return E_POINTER;
    *pdwCookie = 0;
    const ApartmentLock apartment;
    // A sink implements the event interface; any IDispatch serves, as calls go by id.
    ComPtr<IDispatch> sink;
    if (interfaceId() != GUID_NULL)
        pUnkSink->QueryInterface(interfaceId(), reinterpret_cast<void**>(sink.put()));
    if (!sink && FAILED(pUnkSink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(sink.put()))))
        return CONNECT_E_CANNOTCONNECT;
    try {
        mSinks.append({mNextCookie, sink});
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    *pdwCookie = mNextCookie++;
    return S_OK;
}

HRESULT ConnectionPoint::Unadvise(DWORD dwCookie)
{
    const ApartmentLock apartment;
    for (qsizetype i = 0; i < mSinks.size(); ++i) {
        if (mSinks[i].cookie == dwCookie) {
            // Released after it has left the list, in case the release calls back here.
            const Sink gone = mSinks.takeAt(i);
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections** ppEnum)
{
    if (!ppEnum)
        return E_POINTER;
    try {
        const ApartmentLock apartment;
        std::vector<CONNECTDATA> connections;
        for (const Sink& sink : mSinks)
            connections.push_back({sink.dispatch.get(), sink.cookie});
        *ppEnum = new ConnectionEnumerator(std::move(connections));
        return S_OK;
    } catch (...) {
        *ppEnum = nullptr;
        return E_OUTOFMEMORY;
    }
}

void ConnectionPoint::fire(DISPID id, const QVariantList& arguments)
{
    // The owner and the sinks of this moment stay alive until every sink has run.
    ComPtr<DispatchObject> keepOwner(&mOwner);
    const QList<Sink> sinks = mSinks;
    std::vector<VARIANT> reversed(size_t(arguments.size()));
    for (qsizetype i = 0; i < arguments.size(); ++i)
        toComVariant(arguments[i], &reversed[size_t(arguments.size() - 1 - i)]);
    for (const Sink& sink : sinks) {
        // A sink may change an argument it was given; the next sink gets the value the event gave.
        std::vector<VARIANT> copies(reversed.size());
        for (size_t i = 0; i < reversed.size(); ++i) {
            VariantInit(&copies[i]);
            VariantCopy(&copies[i], &reversed[i]);
        }
        DISPPARAMS params = {copies.data(), nullptr, UINT(copies.size()), 0};
        VARIANT result;
        VariantInit(&result);
        sink.dispatch->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
        VariantClear(&result);
        for (VARIANT& v : copies)
            VariantClear(&v);
    }
    for (VARIANT& v : reversed)
        VariantClear(&v);
}
