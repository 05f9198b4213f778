// ConnectionPointContainer: what a class with events adds to itself. It is a member of
// the object (its references are the object's) holding the one connection point of the
// class's event interface. The class answers QueryInterface through query() and raises
// its events with fire():
//
//     class UITrain : public DispatchObject {
//         ...
//     protected:
//         void* queryMoreInterfaces(REFIID riid) override { return mEvents.query(riid); }
//     private:
//         ConnectionPointContainer mEvents{*this};
//     };
//     mEvents.fire(1, {nTrainId, blnbs, blnre});   // event id 1, arguments first to last
#pragma once

#include "platform/com/ConnectionPoint.h"

class ConnectionPointContainer : public IConnectionPointContainer
{
public:
    explicit ConnectionPointContainer(DispatchObject& owner);
    ConnectionPointContainer(const ConnectionPointContainer&) = delete;
    ConnectionPointContainer& operator=(const ConnectionPointContainer&) = delete;

    // This container for IID_IConnectionPointContainer, else null.
    void* query(REFIID riid);
    void fire(DISPID id, const QVariantList& arguments = {}) { mPoint.fire(id, arguments); }
    ConnectionPoint& point() { return mPoint; }

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override;
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;

private:
    DispatchObject& mOwner;
    ConnectionPoint mPoint;
};
