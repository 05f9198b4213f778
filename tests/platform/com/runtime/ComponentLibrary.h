// Test helper: the test component library opened as regsvr32 opens one, with its four
// exports, plus an IDispatch event sink that records what it receives.
#pragma once

#include "tests/support/StubDispatch.h"

#include <QString>
#include <QVariantList>
#include <vector>

class ComponentLibrary
{
public:
    explicit ComponentLibrary(const char* path = COMTEST_COMPONENT);

    HRESULT registerServer() const { return mRegister(); }
    HRESULT unregisterServer() const { return mUnregister(); }
    HRESULT canUnloadNow() const { return mCanUnloadNow(); }
    bool isOpen() const { return mRegister && mUnregister && mCanUnloadNow; }

private:
    DllRegisterServerFunction mRegister = nullptr;
    DllUnregisterServerFunction mUnregister = nullptr;
    DllCanUnloadNowFunction mCanUnloadNow = nullptr;
};

// A host's event sink: every call it receives, with its dispatch id and arguments.
class RecordingSink : public StubDispatch
{
public:
    struct Event
    {
        DISPID id;
        std::vector<VARIANT> arguments; // in natural order, owned
    };

    ~RecordingSink();

    HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                   VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

    const std::vector<Event>& events() const { return mEvents; }

private:
    std::vector<Event> mEvents;
};
