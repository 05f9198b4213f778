// ClassFactory: the IClassFactory of one class table row. Creation errors (a ComError
// raised while the object is built) become the HRESULT and the thread's error object.
#pragma once

#include "platform/com/ClassEntry.h"

#include <atomic>

class ClassFactory final : public IClassFactory
{
public:
    explicit ClassFactory(const ClassEntry& entry) : mEntry(entry) {}

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) override;
    HRESULT LockServer(BOOL fLock) override;

private:
    ~ClassFactory() = default;

    std::atomic<ULONG> mRefs{1};
    const ClassEntry& mEntry;
};
