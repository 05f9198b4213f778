// A host's event sink for tests: an IDispatch that records every event it receives (dispatch
// id and arguments, first to last) and may run a test's action while the event is delivered,
// as a host's handler runs while the raising call is still in progress.
#pragma once

#include "platform/com/VariantConversion.h"
#include "tests/support/StubDispatch.h"

#include <QList>
#include <QVariantList>
#include <functional>

struct ReceivedEvent
{
    DISPID id = 0;
    QVariantList arguments;
    bool operator==(const ReceivedEvent&) const = default;
};

struct EventSink : StubDispatch
{
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override
    {
        ReceivedEvent event{id, {}};
        for (UINT i = params ? params->cArgs : 0; i > 0; --i) {
            QVariant value;
            fromComVariant(params->rgvarg[i - 1], value);
            event.arguments.append(value);
        }
        events.append(event);
        if (onEvent)
            onEvent(event);
        return S_OK;
    }

    // Connects to the event interface of `object`; returns the cookie, 0 on failure.
    DWORD adviseOn(IUnknown* object)
    {
        ComPtr<IConnectionPointContainer> container;
        if (FAILED(object->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container.put()))))
            return 0;
        ComPtr<IEnumConnectionPoints> points;
        if (FAILED(container->EnumConnectionPoints(points.put())))
            return 0;
        IConnectionPoint* point = nullptr;
        if (points->Next(1, &point, nullptr) != S_OK || !point)
            return 0;
        DWORD cookie = 0;
        point->Advise(static_cast<IDispatch*>(this), &cookie);
        point->Release();
        return cookie;
    }

    QList<ReceivedEvent> events;
    std::function<void(const ReceivedEvent&)> onEvent;
};
