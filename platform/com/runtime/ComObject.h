// ComObject<I, Iid>: IUnknown for an object with one interface. References are counted,
// the last Release deletes the object, and QueryInterface answers IUnknown and I.
#pragma once

#include "platform/com/runtime/ComInterfaces.h"

#include <atomic>

template<class I, const IID& Iid>
class ComObject : public I
{
public:
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override
    {
        if (!ppvObject)
            return E_POINTER;
        *ppvObject = nullptr;
        if (riid != IID_IUnknown && riid != Iid)
            return E_NOINTERFACE;
        *ppvObject = static_cast<I*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++mRefs; }
    ULONG Release() override
    {
        const ULONG left = --mRefs;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    ComObject() = default;
    // Reached only through Release.
    virtual ~ComObject() = default;

private:
    std::atomic<ULONG> mRefs{1};
};
