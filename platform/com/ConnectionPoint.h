// ConnectionPoint: the one outgoing (event) interface of a library object. Sinks are
// IDispatch objects; an event calls each sink's member by dispatch id, one after another,
// and returns when all have run. A connection point is part of its owner: its references
// are the owner's.
#pragma once

#include "platform/com/runtime/ComPtr.h"

#include <QList>
#include <QVariantList>

class DispatchObject;

class ConnectionPoint : public IConnectionPoint
{
public:
    ConnectionPoint(DispatchObject& owner, IConnectionPointContainer& container);
    ~ConnectionPoint();
    ConnectionPoint(const ConnectionPoint&) = delete;
    ConnectionPoint& operator=(const ConnectionPoint&) = delete;

    // The event interface's id: the one the owner's class has in this build.
    const IID& interfaceId() const;

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetConnectionInterface(IID* pIID) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) override;
    HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) override;
    HRESULT Unadvise(DWORD dwCookie) override;
    HRESULT EnumConnections(IEnumConnections** ppEnum) override;

    // Raises event `id` with the arguments in their natural order. A sink's failure does not
    // stop the others, and a sink may unadvise itself (or others) while it runs.
    void fire(DISPID id, const QVariantList& arguments);
    int sinkCount() const { return int(mSinks.size()); }

private:
    struct Sink
    {
        DWORD cookie;
        ComPtr<IDispatch> dispatch;
    };

    DispatchObject& mOwner;
    IConnectionPointContainer& mContainer;
    QList<Sink> mSinks;
    DWORD mNextCookie = 1;
};
