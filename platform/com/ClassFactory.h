// ClassFactory: the IClassFactory of one class table row. Creation errors (a ComError
// raised while the object is built) become the HRESULT and the thread's error object.
#pragma once

#include "platform/com/ClassEntry.h"
#include "platform/com/runtime/ComObject.h"

class ClassFactory final : public ComObject<IClassFactory, IID_IClassFactory>
{
public:
    explicit ClassFactory(const ClassEntry& entry) : mEntry(entry) {}

    HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) override;
    HRESULT LockServer(BOOL fLock) override;

private:
    const ClassEntry& mEntry;
};
